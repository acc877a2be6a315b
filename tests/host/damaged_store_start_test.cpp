// A store file that is not a database when the game starts: the game starts on a fresh
// store, keeps the damaged file aside untouched under a new name, tells the player once on
// screen, and saves as usual from then on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/profile.h"
#include "data/slot_strings.h"
#include "host/backends/sqlite_store.h"
#include "host/window/services.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/text_field.h"
#include "scratch.h"
#include "screens/screen_Main.h"
#include "shell/main.h"
#include "shell/store_notice.h"
#include "test_support.h"

namespace {

using plat::Value;
using testing_support::TempDir;

// Stored below as text under the string key and, parsed by slot_string::read, under the object
// key, so both entries of slot 1 agree.
const std::string SLOT = "Idrel|1|500|3|4|1|1|1|25|12|30|2|0|22|5|1|1|3|2|011";

class DamagedStoreStart : public testing_support::HostTest {
 protected:
  DamagedStoreStart() { store_notice::forget(); }
  ~DamagedStoreStart() override {
    // root_ is still set here only when a failed ASSERT left the test early; a finished case has
    // already cleared it.
    if (root_) root_->remove_from_parent();
    root_.reset();
    plat::release_deferred();
    plat::set_store(std::make_shared<plat::MemoryStore>());
    store_notice::forget();
  }

  // The notice on screen now, "" when none is shown.
  std::string notice_shown() {
    // A field that exists but is hidden counts as no notice.
    const auto* field = host_.stage().root().find_as<plat::TextField>(store_notice::FIELD);
    return field && field->visible ? field->text : std::string();
  }

  plat::LogCapture log_;
  std::shared_ptr<main> root_;
};

TEST_F(DamagedStoreStart, TheGameStartsFreshKeepsTheFileAsideAndSaysSoOnce) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const auto& p) {
         // The fixed seed gives the same 9000 bytes on each run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(9000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         testing_support::write_file(p, bytes);
       }},
      {"a save cut in half",
       [](const auto& p) {
         {
           // The inner scope closes the store before the file is cut. The 300 values of 400
           // characters come to 120,000 bytes, so the half that remains still begins like a real
           // database but has lost its later pages.
           host::SqliteStore s(p);
           for (int i = 0; i < 300; ++i) s.set("k" + std::to_string(i), std::string(400, 'v'));
           s.set(slot_string::string_key(1), Value(SLOT));
           ASSERT_TRUE(s.flush());
         }
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto path = dir / "vantrel.db";
    c.make(path);
    // Read before install_store, which leaves a different file at this path.
    const std::string damaged = testing_support::read_file(path);

    host::install_store(path);
    root_ = create_main(&screen_Main::make);
    host_.ticks(2);

    // Kept aside, byte for byte, under a new name beside the store.
    std::vector<std::filesystem::path> others;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("vantrel.db.broken-", 0) == 0) others.push_back(e.path());
    // A wrong count has to end the test here, because others[0] is used from the next line on.
    ASSERT_EQ(others.size(), 1u);
    EXPECT_TRUE(testing_support::read_file(others[0]) == damaged) << "the damaged file was changed";

    // Built from the name found on disk, so the notice has to name the actual file.
    const std::string text = store_notice::store_Set_Aside(others[0].filename().string());
    EXPECT_EQ(notice_shown(), text);
    host_.ticks(store_notice::SHOW_FRAMES + 5);
    EXPECT_EQ(notice_shown(), "") << "the notice stays up";
    EXPECT_EQ(std::count(store_notice::told().begin(), store_notice::told().end(), text), 1);

    // A fresh store that keeps what the game saves.
    EXPECT_TRUE(plat::store().keys().empty());
    plat::store().set(slot_string::string_key(1), Value(SLOT));
    plat::store().set(slot_string::object_key(1), slot_string::read(SLOT, 1).object);
    ASSERT_TRUE(plat::store().flush());
    auto slot = make_obj<profile>(root_, 1);
    // SLOT contains no 1234, so finding it after reopening shows that save_Profile wrote it, not
    // the set calls above.
    slot->money = 1234;
    ASSERT_TRUE(slot->save_Profile());
    host_.ticks(2);
    EXPECT_EQ(notice_shown(), "") << "a save that worked was reported";

    // The game and its store are let go before the file is opened again, so the values below come
    // from disk.
    root_->remove_from_parent();
    root_.reset();
    plat::release_deferred();
    plat::set_store(std::make_shared<plat::MemoryStore>());
    host::SqliteStore reopened(path);
    EXPECT_FALSE(reopened.moved_aside());
    EXPECT_EQ(slot_string::to_int(reopened.get(slot_string::object_key(1))["money"]), 1234);
    // Empties told() for the next case, whose count must again be 1.
    store_notice::forget();
  }
}

}  // namespace
