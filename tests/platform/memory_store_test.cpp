#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/store.h"

namespace {

using plat::Value;

TEST(MemoryStore, ValuesAreCopiedInAndOut) {
  plat::MemoryStore s;
  Value slot = Value::Object{{"name", "Ash"}, {"hmp", 0}};
  s.set("p1", slot);
  slot.member("name") = "changed";
  Value out = s.get("p1");
  out.member("hmp") = 99;
  EXPECT_EQ(*s.get("p1")["name"].as_text(), "Ash");
  EXPECT_EQ(*s.get("p1")["hmp"].as_number(), 0);
}

TEST(MemoryStore, ASnapshotKeepsWhatTheKeyHeldWhenItWasTaken) {
  plat::MemoryStore s;
  s.set("p1", Value::Object{{"name", "Ash"}});
  const auto before = s.snapshot("p1");
  s.set("p1", Value::Object{{"name", "Bea"}});
  ASSERT_TRUE(s.flush());
  s.clear();
  EXPECT_EQ(*(*before)["name"].as_text(), "Ash");
  EXPECT_TRUE(s.snapshot("p1")->is_none());
  EXPECT_EQ(*s.flushed().at("p1")["name"].as_text(), "Bea");
}

TEST(MemoryStore, FlushKeepsTheStateOfThatMoment) {
  plat::MemoryStore s;
  s.set("musicSetting", "off");
  s.set("gameVersion", 2.5);
  EXPECT_TRUE(s.dirty());
  EXPECT_TRUE(s.flushed().empty());
  ASSERT_TRUE(s.flush());
  s.remove("gameVersion");
  s.set("soundSetting", "on");
  EXPECT_TRUE(s.flushed().count("gameVersion"));
  EXPECT_FALSE(s.flushed().count("soundSetting"));
  EXPECT_FALSE(s.has("gameVersion"));
  EXPECT_TRUE(s.get("gameVersion").is_none());
  s.clear();
  EXPECT_TRUE(s.keys().empty());
  ASSERT_TRUE(s.flush());
  EXPECT_TRUE(s.flushed().empty());
  EXPECT_EQ(s.flush_count(), 2);
}

TEST(MemoryStore, AFailedFlushIsReportedLoggedAndKeepsTheChanges) {
  plat::MemoryStore s;
  s.fail_flushes(true);
  s.set("k", 1);
  plat::LogCapture cap;
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(cap.contains("flush failed"));
  EXPECT_TRUE(s.dirty());
  s.fail_flushes(false);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(*s.flushed().at("k").as_number(), 1);
}

TEST(StoreService, InstalledStoreIsTheOneUsed) {
  auto mine = std::make_shared<plat::MemoryStore>();
  plat::set_store(mine);
  plat::store().set("x", true);
  EXPECT_TRUE(mine->has("x"));
  plat::set_store(nullptr);  // ignored: there is always a store
  EXPECT_EQ(&plat::store(), mine.get());
  plat::set_store(std::make_shared<plat::MemoryStore>());
}

}  // namespace
