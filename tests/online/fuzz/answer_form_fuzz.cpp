// Fuzzes the answer forms of the maker's services and every online screen's reading of them:
//   first byte % 6 == 0: the form decoder and the field reader alone;
//                     1: the account screen's answer;  2: the import's (the three slots);
//                     3: the gift screen's;            4: the catalogue's;
//                     5: the trading service's answer to a sent creature, through the client.
// The rest is the answer body as the server sends it. A body that does not decode reaches a
// screen as the connection error it is. After every answer the slot is sound, the screen
// shows a page, and a traded creature is either back, on its way, or confirmed — never two.
#include <cstddef>
#include <cstdint>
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
#include "online/fuzz/screen_world.h"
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
#include "shell/main.h"
#include "shell/online_form.h"
#include "shell/screen_factory.h"

namespace {

constexpr const char* WHO = "answer";
using fuzz_world::World;

void check_fields(plat::Form form) {
  // The decoder reads back what the encoder writes of it, field for field.
  const std::optional<plat::Form> again = plat::decode_form(plat::encode_form(form));
  if (!again || *again != form)
    fuzz_support::fail(WHO, "an encoded form does not decode to itself");
  const plat::Answer answer{std::move(form)};
  const online_form::answer_Fields a(answer);
  for (const auto& [name, value] : answer.fields) {
    if (a.text(name) != answer.get(name)) fuzz_support::fail(WHO, "the field reader and the answer disagree");
    a.whole_Number(name);
    const std::string shown = online_form::log_Text(value);
    if (shown.size() > online_form::LOG_TEXT_LIMIT * 4 + 3) fuzz_support::fail(WHO, "a log text is not cut");
    for (unsigned char c : shown)
      if (c < 0x20 || c == 0x7f) fuzz_support::fail(WHO, "a control character in a log text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static World world;
  const fuzz_world::RunEnd end{world};
  const int mode = data[0] % 6;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode == 0) {
    if (std::optional<plat::Form> form = plat::decode_form(body)) check_fields(std::move(*form));
    return 0;
  }

  online_Screen* screen = nullptr;
  if (mode == 5) {
    // The sender's side: the creature leaves, the service answers with this body.
    screen = world.trading.get();
    world.trading->zorvProfile = world.slot->zorvList.front();
    world.trading->create_Code();
    const plat::ScriptedHttp::Sent* sent = world.http->last();
    if (!sent || !world.http->live(sent->id)) fuzz_support::fail(WHO, "the trade was not sent");
    world.http->answer_body(sent->id, body);
    world.http->poll();
    const size_t kept = world.slot->zorvList.size();
    const bool out = pending_trade::waiting(1);
    if (kept == world.records.size()) {
      if (out) fuzz_support::fail(WHO, "a creature both back and on its way");
    } else if (kept + 1 == world.records.size()) {
      if (!out && world.trading->page() != "trade_step_3") fuzz_support::fail(WHO, "a creature lost in a trade");
    } else {
      fuzz_support::fail(WHO, "a trade changed the collection by more than one");
    }
  } else {
    switch (mode) {
      case 1: screen = world.save.get(); break;
      case 2: screen = world.import.get(); break;
      case 3: screen = world.gift.get(); break;
      default: screen = world.catalox.get(); break;
    }
    if (std::optional<plat::Form> form = plat::decode_form(body)) {
      screen->received_Response(plat::Answer{std::move(*form)});
    } else {
      screen->no_Internet("malformed answer");
    }
  }
  if (screen->page().empty()) fuzz_support::fail(WHO, "a screen shows no page");
  fuzz_support::check_sound(WHO, *world.slot);
  if (mode == 2 && screen->page() == "imported") {
    // What the import wrote loads as sound slots. A load reads all three strings back into
    // their slot objects before it decodes its own, so after the first load every other slot
    // loads as its object decodes: one profile decodes them in turn, where three loads would
    // read the same strings three times.
    std::shared_ptr<profile> loaded;
    for (int n = 1; n <= 3; ++n) {
      const plat::Value* object = world.store->find(slot_string::object_key(n));
      if (!object || !object->is_object()) continue;
      if (!loaded)
        loaded = make_obj<profile>(world.root, n);
      else
        loaded->decode_Shared_Object_Into_Zorv_List(*object);
      fuzz_support::check_sound(WHO, *loaded);
    }
  }
  return 0;
}
