// Fuzzes the creature record of a trade, in the three forms it reaches the game:
//   first byte % 3 == 0: an offer as the trading service answers it, read as shown (even
//                        first byte) or as it arrives, evolved (odd);
//                     1: the receiver's two answers (preview, then security) on the screen;
//                     2: a pending-trade record from the store, as a killed run left it.
// What is accepted is a creature the game could have made; an arrival adds at most one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/pending_trade.h"
#include "fuzz_support.h"
#include "online/fuzz/screen_world.h"
#include "online/screen_Trading.h"
#include "platform/http.h"
#include "platform/lifetime.h"
#include "platform/store.h"
#include "platform/value.h"

namespace {

constexpr const char* WHO = "trade record";
using fuzz_world::World;

void check_offer(const screen_Trading::offer& o) {
  if (find_species_row(o.num) == nullptr) fuzz_support::fail(WHO, "an offer without a species row");
  if (o.level < 1 || o.level > MAX_RECORD_LEVEL) fuzz_support::fail(WHO, "an offer's level outside 1..100");
  if (o.numMoves < 1 || o.numMoves > 4) fuzz_support::fail(WHO, "an offer's move count outside 1..4");
  for (int k = 0; k < 4; ++k) {
    const int m = o.moves[static_cast<size_t>(k)];
    if (k < o.numMoves && (m < 1 || m > finder_Attacks::TOTAL_MOVES)) fuzz_support::fail(WHO, "an offer's move unknown");
    if (k >= o.numMoves && m != 0) fuzz_support::fail(WHO, "an offer's move behind a gap");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static World world;
  const fuzz_world::RunEnd end{world};
  const int mode = data[0] % 3;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode == 0 || mode == 1) {
    const std::optional<plat::Form> form = plat::decode_form(body);
    if (!form) return 0;
    const plat::Answer answer{*form};
    if (mode == 0) {
      if (auto o = screen_Trading::read_Offer(answer, (data[0] / 3) % 2 == 1)) check_offer(*o);
      return 0;
    }
    const size_t before = world.slot->zorvList.size();
    world.trading->received_Response_Preview(answer);
    world.trading->received_Response_Security(answer);
    fuzz_support::check_sound(WHO, *world.slot);
    const size_t after = world.slot->zorvList.size();
    if (after != before && after != before + 1) fuzz_support::fail(WHO, "an arrival changed the collection by more than one");
    if (after == before + 1 && world.slot->zorvList.back()->id != world.slot->latestID)
      fuzz_support::fail(WHO, "an arrival without the newest id");
  } else {
    const std::optional<plat::Value> record = plat::decode_value(body);
    if (!record) return 0;
    if (auto rec = pending_trade::decode(*record, 1)) fuzz_support::check_record(WHO, *rec);
    // The load that finds it brings the creature back, once.
    plat::store().set(pending_trade::key(1), *record);
    plat::store().flush();
    auto loaded = make_obj<profile>(world.root, 1);
    fuzz_support::check_sound(WHO, *loaded);
    if (loaded->zorvList.size() > world.records.size() + 1) fuzz_support::fail(WHO, "a left trade came back twice");
    if (!plat::store().get(pending_trade::key(1)).is_none()) fuzz_support::fail(WHO, "a left trade's record stayed after the load");
  }
  return 0;
}
