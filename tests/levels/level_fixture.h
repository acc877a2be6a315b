#pragma once
// Any level of the catalogue on the real pack under the real root, on the headless host:
// stand-ins for every screen a level goes back to, a memory store, a fixed seed, the game's
// own moves, and scripted draws of the random source for the enemy factories.
#include <gtest/gtest.h>

#include <numeric>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "service_doubles.h"
#include "../battle/field_fixture.h"
#include "battle/level/screen_Level.h"
#include "battle/level/wave.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "levels/level_catalogue.h"
#include "levels/register_levels.h"
#include "moves/finder_Attacks.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "moves/register_moves.h"
#include "platform/clip.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "screens/selection_screens.h"
#include "shell/audio_control.h"
#include "shell/game_settings.h"
#include "shell/main.h"
#include "shell/screen_factory.h"
#include "test_support.h"

namespace level_test {

// A screen the level goes back to; it only has a name.
class stand_In : public _obj {
 public:
  stand_In(std::shared_ptr<_obj> parent, std::string tag) : _obj(std::move(parent)) { name = std::move(tag); }
};

class LevelTest : public testing_support::ServiceDoublesTest {
 protected:
  explicit LevelTest(uint64_t seed = 19) { set_Up_World(seed); }
  ~LevelTest() override {
    tear_Down_World();
    plat::random().set_source(nullptr);
  }

  // The world a level lives in: services, settings, moves, the levels and a stand-in for
  // each back screen of the catalogue, the root, and slot 1 with six empty party slots.
  void set_Up_World(uint64_t seed) {
    install_Doubles();
    audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = audio_control::DAMAGE_TEXT = 1;
    game_settings::reload();
    game_settings::set(game_settings::SERVER, "http://127.0.0.1:9");
    plat::random().set_source(nullptr);
    plat::random().seed(seed);
    move_registry::clear();
    moves::register_moves();
    fx::register_carriers();
    fx::register_status_carriers();
    screen_factory::clear();
    std::set<std::string> backs = {"screen_Main"};
    for (const auto& e : levels::catalogue()) backs.insert(std::string(e.backScreen));
    for (const auto& back : backs)
      screen_factory::add(back, [back](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
        return std::shared_ptr<_obj>(make_obj<stand_In>(parent, back));
      });
    levels::register_levels();
    root_ = create_main([](const std::shared_ptr<_obj>& root) { return make_obj<stand_In>(root, "title"); });
    profile_ = make_obj<profile>(root_, 1);
    profile_->partyList.resize(6);
  }
  void tear_Down_World() {
    level_.reset();
    if (root_) root_->remove_from_parent();
    root_.reset();
    profile_.reset();
    plat::release_deferred();
    screen_factory::clear();
    move_registry::clear();
    game_settings::reload();
    plat::set_http(std::make_shared<plat::ScriptedHttp>());
    plat::random().set_source(nullptr);
    plat::random().seed(1);
  }
  // Ticks until the clock stands where it stood at frame `like` in its pattern of whole
  // milliseconds (at 30 frames a second, 33, 33 and 34 ms), so that a replay's timers fall
  // on the same frames as in the run it repeats.
  void same_Clock_Phase(uint64_t like) {
    const uint64_t cycle = static_cast<uint64_t>(host_.fps() / std::gcd(host_.fps(), 1000));
    while ((host_.frames() + cycle - like % cycle) % cycle != 0) host_.tick();
  }
  // A fresh world on the seed, with fresh service doubles (a new store and sound record).
  void renew_World(uint64_t seed = 19) {
    tear_Down_World();
    store_ = std::make_shared<plat::MemoryStore>();
    sound_ = std::make_shared<plat::RecordingSound>();
    set_Up_World(seed);
  }
  // The real selection screens in place of the stand-ins, for the way in from a chapter card.
  void use_Real_Selection() { register_selection_screens(); }

  // A party creature of the player: a strike user at the level, in the collection and the slot.
  std::shared_ptr<profile_zorv> party_Member(int slot, int species, int level, int move = finder_Attacks::TACKLE) {
    auto r = std::make_shared<profile_zorv>();
    r->num = species;
    r->level = level;
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = move;
    r->numMoves = 1;
    r->moveSelected = 1;
    r->id = ++profile_->latestID;
    profile_->zorvList.push_back(r);
    profile_->partyList[static_cast<size_t>(slot)] = r;
    return r;
  }

  // The catalogue's level built as the selection screens build it (build_Level) and shown.
  std::shared_ptr<screen_Level> open(levels::level_Kind kind, int number) {
    auto made = levels::build_Level(kind, number, profile_, root_);
    level_ = std::dynamic_pointer_cast<screen_Level>(made);
    if (!level_) {
      ADD_FAILURE() << "level " << number << " is not built";
      return nullptr;
    }
    root_->send_Msg(Msg("change_Screen", made));
    return level_;
  }
  // A story level, as its own class.
  template <class L = screen_Level>
  std::shared_ptr<L> open_Story(int number) {
    auto l = std::dynamic_pointer_cast<L>(open(levels::level_Kind::story, number));
    if (level_ && !l) ADD_FAILURE() << "story level " << number << " is not of the class asked for";
    return l;
  }

  // The next draws of the random source, in order, then 0.5 for every later draw.
  void draws(std::deque<double> values) {
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    plat::random().set_source([queue] {
      if (queue->empty()) return 0.5;
      double v = queue->front();
      queue->pop_front();
      return v;
    });
  }

  // The HUD's wave label ("Wave 1 of 5").
  std::string wave_Label() const {
    auto* t = level_ && level_->gfx_UI ? level_->gfx_UI->child_as<plat::TextField>("waveInfo") : nullptr;
    return t ? t->text : "";
  }
  // How often the sound was played.
  int count_Plays(std::string_view name) const {
    int n = 0;
    for (const auto& p : plays()) n += p.name == name;
    return n;
  }
  // The names of the sounds played and "stop_all" for each stop of every sound, in order.
  std::vector<std::string> sound_Trace() const {
    std::vector<std::string> out;
    for (const auto& c : sound_->calls())
      if (c.kind == plat::SoundCall::Kind::play) out.push_back(c.name);
      else if (c.kind == plat::SoundCall::Kind::stop_all) out.push_back("stop_all");
    return out;
  }

  std::shared_ptr<_obj> current() const { return root_->currentFocus; }
  std::string current_Name() const { return current() ? current()->name : ""; }
  int64_t now() { return host_.clock().now_ms(); }

  plat::LogCapture log_;
  std::shared_ptr<main> root_;
  std::shared_ptr<profile> profile_;
  std::shared_ptr<screen_Level> level_;
};

}  // namespace level_test
