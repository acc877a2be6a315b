#pragma once
// The online screens' world for the fuzz targets, built once: the pack, the root, a slot of
// two creatures and one of each screen. reset() puts the slot back as it was after every
// run, so no run sees another's grants, trades or imports, and a run frees what it made:
// libFuzzer looks for a leak after any run that does not, which is slow.
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/live_profile.h"
#include "data/pending_trade.h"
#include "data/profile.h"
#include "data/slot_strings.h"
#include "fuzz_support.h"
#include "online/online_screens.h"
#include "online/screen_Catalox.h"
#include "online/screen_Mystery_Gift.h"
#include "online/screen_Profile_Import.h"
#include "online/screen_Profile_Save.h"
#include "online/screen_Trading.h"
#include "platform/assets.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/game_settings.h"
#include "shell/main.h"
#include "shell/screen_factory.h"

namespace fuzz_world {

inline constexpr const char* WHO = "screen world";

// The store of the runs: reads and writes like the memory store, but a flush copies
// nothing (no check reads what a flush kept), and each change keeps the value it replaced,
// so that the end of a run moves back only what the run touched instead of copying the
// whole slot in again.
class RunStore final : public plat::Store {
 public:
  plat::Value get(std::string_view key) const override {
    auto it = live_.find(key);
    return it == live_.end() ? plat::Value() : it->second;
  }
  bool has(std::string_view key) const override { return live_.find(key) != live_.end(); }
  // The value under `key` without a copy of it; null when absent.
  const plat::Value* find(std::string_view key) const {
    auto it = live_.find(key);
    return it == live_.end() ? nullptr : &it->second;
  }
  void set(std::string_view key, plat::Value value) override {
    if (!plat::storable(key, value)) return;
    auto it = live_.find(key);
    if (it == live_.end()) {
      journal_.push_back({std::string(key), std::nullopt});
      live_.emplace(std::string(key), std::move(value));
    } else {
      journal_.push_back({it->first, std::move(it->second)});
      it->second = std::move(value);
    }
  }
  void remove(std::string_view key) override {
    auto it = live_.find(key);
    if (it == live_.end()) return;
    journal_.push_back({it->first, std::move(it->second)});
    live_.erase(it);
  }
  void clear() override {
    for (auto& [key, value] : live_) journal_.push_back({key, std::move(value)});
    live_.clear();
  }
  bool flush() override { return true; }
  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    out.reserve(live_.size());
    for (const auto& [k, v] : live_) out.push_back(k);
    return out;
  }

  // From here on, undo() comes back to the store as it is now.
  void keep() { journal_.clear(); }
  // Back to the store as it was at keep(), newest change first.
  void undo() {
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
      if (it->old)
        live_.insert_or_assign(std::move(it->key), std::move(*it->old));
      else
        live_.erase(it->key);
    }
    journal_.clear();
  }

 private:
  struct change {
    std::string key;
    std::optional<plat::Value> old;  // none: the key was absent
  };
  std::map<std::string, plat::Value, std::less<>> live_;
  std::vector<change> journal_;
};

// Two creatures, no items, challenges and prize flags.
inline const std::string SLOT = "Ren|2|321|4|5|1|2|1|1|5|0|1|0|1|1|2|4|12|0|2|0|1|33|2|0|2|011";

template <class S>
std::shared_ptr<S> made(const char* name, const std::shared_ptr<_obj>& slot, const std::shared_ptr<_obj>& root) {
  auto s = std::dynamic_pointer_cast<S>(screen_factory::make(name, slot, root));
  if (!s || !s->gfx_BG) fuzz_support::fail(WHO, "a screen could not be made");
  return s;
}

struct World {
  plat::LogCapture quiet;
  std::shared_ptr<RunStore> store = std::make_shared<RunStore>();
  std::shared_ptr<plat::ScriptedHttp> http;
  std::shared_ptr<main> root;
  std::shared_ptr<profile> slot;
  std::vector<profile_zorv> records;
  plat::Value slot_object = slot_string::read(SLOT, 1).object;
  std::shared_ptr<screen_Profile_Save> save;
  std::shared_ptr<screen_Profile_Import> import;
  std::shared_ptr<screen_Mystery_Gift> gift;
  std::shared_ptr<screen_Catalox> catalox;
  std::shared_ptr<screen_Trading> trading;

  World() {
    // ZORVEL_FUZZ_ECHO=1 shows the debug log of a run that is being looked into.
    quiet.echo = std::getenv("ZORVEL_FUZZ_ECHO") != nullptr;
    // No check reads the log; a run need not keep a copy of every line.
    quiet.keep = false;
    plat::set_store(store);
    // Never reached: the scripted client only keeps what is sent to it.
    game_settings::set(game_settings::SERVER, "http://127.0.0.1:9");
    // The screens use a few of the pack's clips: each is read at its first use, the same clip
    // as one read at once, instead of reading the whole pack before the first run.
    if (!plat::assets().load_folder(ZV_SOURCE_ASSETS, plat::Assets::Reading::on_use))
      fuzz_support::fail(WHO, "the pack does not load");
    register_online_screens();
    root = create_main([](const std::shared_ptr<_obj>& r) { return std::make_shared<_obj>(r); });
    reset();
    slot = make_obj<profile>(root, 1);
    for (const auto& r : slot->zorvList) records.push_back(*r);
    if (records.size() != 2) fuzz_support::fail(WHO, "the slot does not load its two creatures");
    keep_fields();
    save = made<screen_Profile_Save>("screen_Profile_Save", nullptr, root);
    import = made<screen_Profile_Import>("screen_Profile_Import", nullptr, root);
    gift = made<screen_Mystery_Gift>("screen_Mystery_Gift", slot, root);
    catalox = made<screen_Catalox>("screen_Catalox", slot, root);
    trading = made<screen_Trading>("screen_Trading", slot, root);
    for (online_Screen* s : std::initializer_list<online_Screen*>{save.get(), import.get(), gift.get(), catalox.get(),
                                                                  trading.get()}) {
      s->email = "player@example.org";
      s->pass = "pw";
    }
    reset();
  }

  // The store as the slot was: written once, then every run's changes are undone.
  bool store_kept = false;
  void reset_store() {
    if (store_kept) {
      store->undo();
      return;
    }
    store->clear();
    store->set("gameVersion", plat::Value(2.5));
    store->set(slot_string::string_key(1), plat::Value(SLOT));
    store->set(slot_string::object_key(1), slot_object);
    store->keep();
    store_kept = true;
  }

  // What a run may change of the slot besides its collection, as it loaded.
  struct slot_fields {
    int money = 0, levelUnlocked = 0, lastLevelVisited = 0, currentVersion = 0, badges = 0, clevelCompleted = 0;
    std::string myName, clevel1CodeUsed;
    std::vector<int> inventory;
  };
  slot_fields fields;
  void keep_fields() {
    fields = {slot->money,       slot->levelUnlocked, slot->lastLevelVisited, slot->currentVersion,
              slot->badges,      slot->clevelCompleted, slot->myName,         slot->clevel1CodeUsed,
              slot->inventory};
  }
  void restore_fields() {
    slot->money = fields.money;
    slot->levelUnlocked = fields.levelUnlocked;
    slot->lastLevelVisited = fields.lastLevelVisited;
    slot->currentVersion = fields.currentVersion;
    slot->badges = fields.badges;
    slot->clevelCompleted = fields.clevelCompleted;
    slot->myName = fields.myName;
    slot->clevel1CodeUsed = fields.clevel1CodeUsed;
    slot->inventory = fields.inventory;
    slot->reset_Party_List();
    slot->reset_Fight_List();
  }

  std::shared_ptr<plat::MemoryCredentials> credentials;
  void reset() {
    // A fresh client after a run that sent through it: the old one keeps every request.
    if (!http || !http->sent().empty() || http->pending() != 0) {
      http = std::make_shared<plat::ScriptedHttp>();
      plat::set_http(http);
    }
    // A fresh credential store after a run that kept a login in it.
    if (!credentials || credentials->read()) {
      credentials = std::make_shared<plat::MemoryCredentials>();
      plat::set_credentials(credentials);
    }
    reset_store();
    if (!slot) return;
    trading->zorvProfile = nullptr;
    gift->starterZorv = nullptr;
    restore_collection();
    // A gift's prize flag would otherwise stay in the slot for every later run.
    restore_fields();
    pending_trade::forget_All();
    forget_Live_Profiles();
    mark_Live_Profile(slot);
    quiet.clear();
  }

  // The records of the collection, written back as they loaded. One that something of the
  // run still holds is made anew instead, so that nothing a run kept sees a later run's slot.
  std::vector<std::shared_ptr<profile_zorv>> kept;
  void restore_collection() {
    slot->zorvList.clear();
    kept.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      if (kept[i] && kept[i].use_count() == 1)
        *kept[i] = records[i];
      else
        kept[i] = std::make_shared<profile_zorv>(records[i]);
    }
    slot->zorvList.assign(kept.begin(), kept.end());
    slot->latestID = slot->zorvList.back()->id;
  }
};

// Held for one run: whatever the run made goes with it.
struct RunEnd {
  World& world;
  ~RunEnd() {
    plat::release_deferred();
    world.reset();
  }
};

}  // namespace fuzz_world
