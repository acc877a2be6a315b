// The party selection on a 500-creature collection: one storage drop (reorder, two
// redraws, save_Profile with the SQLite commit) and one move of a dragged creature.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/species_table.h"
#include "host/backends/sqlite_store.h"
#include "host/headless.h"
#include "platform/log.h"
#include "platform/store.h"
#include "screens/screen_Level_Select_Chapter.h"
#include "screens/screen_Main.h"
#include "screens/screen_Party_Select.h"
#include "shell/main.h"

namespace {

constexpr int kCreatures = 500;

// Seeds a minimal slot 1, loads it as a profile, then adds the creatures in memory and saves once.
// The store argument must be the current global store, because the profile constructor is not
// given one. Ids come from latestID, so they rise in collection order.
std::shared_ptr<profile> big_slot(const std::shared_ptr<_obj>& root, plat::Store& store) {
  store.set("p1", plat::Value(plat::Value::Object{{"hmp", plat::Value(0)}, {"name", plat::Value("Bench")}}));
  store.set("timePlayed1", plat::Value("Bench|0|0|0|0|0|0|0"));
  auto p = make_obj<profile>(root, 1);
  const auto rows = species_rows();
  for (int k = 0; k < kCreatures; ++k) {
    auto z = std::make_shared<profile_zorv>();
    // The species number is set before the name and cost lookup, which receives nothing but this
    // record.
    z->num = rows[static_cast<size_t>(k) % rows.size()].num;
    finder_Name_Cost::getNameAndCost(*z);
    // Levels cycle from 1 to 40: k = 39 gives 40 and k = 40 gives 1 again.
    z->level = 1 + k % 40;
    z->move1 = 1;
    z->numMoves = 1;
    z->moveSelected = 1;
    z->id = ++p->latestID;
    p->zorvList.push_back(z);
  }
  p->save_Profile();
  return p;
}

// The middle of the object's bounds in stage coordinates, the point the host's press and move are
// given. Bounds from x = 100 with width 40 give x = 120.
plat::Point centre(const plat::DisplayObject& o) {
  const plat::Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// The same drop on the in-memory store: what the reorder and the two redraws cost alone.
void BM_StorageDropMemory(benchmark::State& state) {
  plat::LogCapture quiet;
  host::Headless host;
  auto root = create_main(&screen_Main::make);
  auto slot = big_slot(root, plat::store());
  auto screen = make_obj<screen_Party_Select>(2, slot, root, false);
  root->send_Msg(Msg("change_Screen", screen));
  for (auto _ : state) {
    // Both blocks are looked up anew on each pass, because the previous drop redrew the page.
    const plat::Point from = centre(*screen->page_Blocks()[3].clip);
    const plat::Point to = centre(*screen->page_Blocks()[0].clip);
    host.press(from.x, from.y);
    // The pointer goes PHONE_LIFT past the block's centre in y, to allow for the offset at which
    // the screen carries the dragged creature.
    host.move(to.x, to.y + screen_Party_Select::PHONE_LIFT);
    host.release(to.x, to.y + screen_Party_Select::PHONE_LIFT);
    quiet.clear();
  }
  // Takes this root out of its parent, so the next benchmark does not start with the old screen
  // still attached.
  root->remove_from_parent();
}
BENCHMARK(BM_StorageDropMemory)->Unit(benchmark::kMillisecond);

void BM_StorageDropSqlite(benchmark::State& state) {
  plat::LogCapture quiet;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zv_selection_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // The host, store and screens are confined to this block, so they are destroyed before the
    // directory is deleted.
    host::Headless host;
    auto store = std::make_shared<host::SqliteStore>(dir / "vantrel.db");
    if (!store->persistent()) {
      state.SkipWithError("no SQLite database could be opened");
      return;
    }
    // Set before the root and slot are made, so that the profile loads from and saves to SQLite.
    plat::set_store(store);
    auto root = create_main(&screen_Main::make);
    auto slot = big_slot(root, *store);
    auto screen = make_obj<screen_Party_Select>(2, slot, root, false);
    root->send_Msg(Msg("change_Screen", screen));
    for (auto _ : state) {
      // The fourth stored creature goes before the first: a real reorder every time.
      const plat::Point from = centre(*screen->page_Blocks()[3].clip);
      const plat::Point to = centre(*screen->page_Blocks()[0].clip);
      host.press(from.x, from.y);
      host.move(to.x, to.y + screen_Party_Select::PHONE_LIFT);
      host.release(to.x, to.y + screen_Party_Select::PHONE_LIFT);
      quiet.clear();
    }
    // Each drop rotates the first four creatures: 1 2 3 4 becomes 4 1 2 3, then 3 4 1 2, then 2 3
    // 4 1, and the fourth drop restores the start. Id 1 in front therefore proves a failure only
    // when the iteration count is not a multiple of four.
    if (slot->zorvList[0]->id == 1 && state.iterations() % 4 != 0) state.SkipWithError("the drop reordered nothing");
    root->remove_from_parent();
    plat::set_store(std::make_shared<plat::MemoryStore>());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StorageDropSqlite)->Unit(benchmark::kMillisecond);

// One redraw of the party and a full storage page.
void BM_Redraw(benchmark::State& state) {
  plat::LogCapture quiet;
  host::Headless host;
  auto root = create_main(&screen_Main::make);
  auto slot = big_slot(root, plat::store());
  auto screen = make_obj<screen_Party_Select>(2, slot, root, false);
  root->send_Msg(Msg("change_Screen", screen));
  // Calls the redraw directly, with no input and no save in the timing.
  for (auto _ : state) screen->reset_All();
  root->remove_from_parent();
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond);

// One move of the copy that follows the finger.
void BM_DragMove(benchmark::State& state) {
  plat::LogCapture quiet;
  host::Headless host;
  auto root = create_main(&screen_Main::make);
  auto slot = big_slot(root, plat::store());
  auto screen = make_obj<screen_Party_Select>(2, slot, root, false);
  root->send_Msg(Msg("change_Screen", screen));
  const plat::Point from = centre(*screen->page_Blocks()[0].clip);
  host.press(from.x, from.y);
  // This first move gets the drag under way before timing starts.
  host.move(from.x + 50, from.y);
  double x = 0;
  for (auto _ : state) {
    // x climbs to 601 and then returns to 0, so the pointer sweeps from 100 to 701 and each move
    // lands on a new position.
    x = x > 600 ? 0 : x + 1;
    host.move(100 + x, 300);
  }
  // Checked before the release, which ends the drag. Without a drag the loop would have timed bare
  // pointer moves.
  if (!screen->draggingZorv) state.SkipWithError("nothing was dragged");
  host.release(0, 0);
  root->remove_from_parent();
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

// One move of a card strip being dragged.
void BM_StripDragMove(benchmark::State& state) {
  plat::LogCapture quiet;
  host::Headless host;
  auto root = create_main(&screen_Main::make);
  auto slot = big_slot(root, plat::store());
  // Raised before the screen is constructed, so that the screen is built for a slot with these
  // levels open.
  slot->levelUnlocked = 14;
  auto screen = make_obj<screen_Level_Select_Chapter_2>(slot, root);
  root->send_Msg(Msg("change_Screen", screen));
  host.press(300, 250);
  // A pull of 100 to the left starts the strip's drag ahead of the timed moves.
  host.move(200, 250);
  double x = 0;
  for (auto _ : state) {
    x = x > 600 ? 0 : x + 1;
    host.move(100 + x, 250);
  }
  // This screen reports a dragged strip through the same flag that the party screen uses for a
  // creature.
  if (!screen->draggingZorv) state.SkipWithError("the strip was not dragged");
  host.release(0, 0);
  root->remove_from_parent();
}
BENCHMARK(BM_StripDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace
