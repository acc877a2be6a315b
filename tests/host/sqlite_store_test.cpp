/*
 * Tests the key-value store kept in a SQLite file: where the file goes, what a flush puts into it,
 * and what happens when it is damaged, locked, gone or cannot be created. Several tests write
 * through one SqliteStore, flush, and open another on the same path, because only the second shows
 * what reached the disk. Raw is a separate SQLite connection used to inspect rows, hold a lock or
 * do damage the store itself would not do. Tests that touch the disk use their own TempDir, so
 * they share no files.
 */
#include "host/backends/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "platform/log.h"
#include "scratch.h"

namespace {

using host::SqliteStore;
using plat::Value;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// One value with text, numbers, a bool, a nested object, a list and a none inside, so a single
// comparison covers all these kinds on their way through the file.
Value slot() {
  return Value::Object{{"name", "Trainer"},
                       {"hmp", 2},
                       {"zv1_shiny", false},
                       {"CLevel1CodeUsed", "011"},
                       {"Inv", Value::Object{{"Inv1", 6}}},
                       {"list", Value::List{1.5, "x", Value()}}};
}

// A second, plain connection to look at the file behind the store's back.
class Raw {
 public:
  // SQLite creates a missing database on the first write, which the cases that build a foreign
  // database rely on. The handle has to be closed even if opening failed.
  explicit Raw(const std::filesystem::path& p) { sqlite3_open(p.c_str(), &db_); }
  ~Raw() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::string text(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const void* b = sqlite3_column_blob(s, 0);
      // SQLite returns a null pointer for an empty blob, hence the length 0. The bytes belong to
      // the statement and must be copied before it is finalized.
      out.assign(static_cast<const char*>(b), b ? static_cast<size_t>(sqlite3_column_bytes(s, 0)) : 0);
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(SqliteStorePath, FollowsTheEnvironment) {
  struct Case {
    const char *store, *data_dir, *xdg, *home;
    const char* expected;
  };
  // From strongest to weakest: the store's own path, the data folder, XDG_DATA_HOME, HOME. The
  // third row shows that an empty variable counts as unset, the fourth that a relative
  // XDG_DATA_HOME is passed over.
  const std::vector<Case> cases = {
      {"/x/my.db", "/d", "/xdg", "/home/u", "/x/my.db"},
      {nullptr, "/d", "/xdg", "/home/u", "/d/vantrel.db"},
      {"", nullptr, "/xdg", "/home/u", "/xdg/zorvel/vantrel.db"},
      {nullptr, nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/zorvel/vantrel.db"},
      {nullptr, nullptr, nullptr, "/home/u", "/home/u/.local/share/zorvel/vantrel.db"},
  };
  for (const auto& c : cases) {
    ScopedEnv a("ZORVEL_STORE", c.store), b("ZORVEL_DATA_DIR", c.data_dir), x("XDG_DATA_HOME", c.xdg),
        h("HOME", c.home);
    EXPECT_EQ(host::default_store_path(), c.expected);
  }
}

TEST(SqliteStore, ValuesSurviveAReopenExactly) {
  TempDir dir;
  // The folder "sub" does not exist yet; the store has to create it.
  auto path = dir / "sub" / "vantrel.db";
  // The length is given because the string would otherwise end at the zero byte.
  const std::string odd_key("k\0\xff", 3);  // keys are bytes too
  {
    SqliteStore s(path);
    ASSERT_TRUE(s.persistent());
    s.set("p1", slot());
    s.set("gameVersion", 2.5);
    s.set("musicSetting", "off");
    s.set("onlineProfile", Value());
    s.set("gone", 1);
    s.set(odd_key, 4);
    ASSERT_TRUE(s.flush());
    // The key was flushed before, so this removal must delete a row from the file and not just
    // drop a waiting change.
    s.remove("gone");
    ASSERT_TRUE(s.flush());
  }
  SqliteStore s(path);
  EXPECT_EQ(s.get("p1"), slot());
  EXPECT_EQ(s.get("gameVersion"), Value(2.5));
  EXPECT_EQ(s.get(odd_key), Value(4));
  // Keys come back sorted, not in the order they were set.
  EXPECT_EQ(s.keys(), (std::vector<std::string>{"gameVersion", odd_key, "musicSetting", "onlineProfile", "p1"}));
  // A stored none is still a key, unlike one that was removed.
  EXPECT_TRUE(s.has("onlineProfile"));
  EXPECT_FALSE(s.has("gone"));
  s.clear();
  s.set("after", true);
  ASSERT_TRUE(s.flush());
  SqliteStore again(path);
  EXPECT_EQ(again.keys(), std::vector<std::string>{"after"});
}

TEST(SqliteStore, TheFileHoldsOnlyFlushedStateInWalMode) {
  TempDir dir;
  auto path = dir / "vantrel.db";
  SqliteStore s(path);
  s.set("a", 1);
  ASSERT_TRUE(s.flush());
  // These two changes stay unflushed, so the second connection must still see one row, with a = 1.
  s.set("a", 2);
  s.set("b", 3);
  Raw raw(path);
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.text("SELECT count(*) FROM vantrel"), "1");
  EXPECT_EQ(plat::decode_value(raw.text("SELECT value FROM vantrel WHERE key='a'")), Value(1));
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(raw.text("SELECT count(*) FROM vantrel"), "2");
}

TEST(SqliteStore, ABadDatabaseIsMovedAsideKeptAndReplaced) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const auto& p) { testing_support::write_file(p, std::string(5000, '\x5a')); }},
      {"another program's database",
       [](const auto& p) {
         Raw r(p);
         r.exec("CREATE TABLE scores (n INTEGER)");
       }},
      {"a newer schema",
       [](const auto& p) {
         Raw r(p);
         r.exec("CREATE TABLE vantrel (key TEXT PRIMARY KEY, value BLOB)");
         r.exec("PRAGMA user_version=7");
       }},
      {"cut short",
       [](const auto& p) {
         {
           // The inner scope closes the store before its file is cut.
           SqliteStore s(p);
           for (int i = 0; i < 200; ++i) s.set("k" + std::to_string(i), std::string(300, 'v'));
           s.flush();
         }
         // Moves everything from the write-ahead log into the main file and empties the log;
         // otherwise the cut could miss data that the log still holds.
         Raw(p).exec("PRAGMA wal_checkpoint(TRUNCATE)");
         // The 200 values of 300 characters take at least 60,000 bytes, so cutting to 12,388 loses
         // most of them and ends in the middle of a page.
         std::filesystem::resize_file(p, 4096 * 3 + 100);
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto path = dir / "vantrel.db";
    c.make(path);
    // Read before the store opens the file, to prove later that the file moved aside is unchanged
    // to the byte.
    std::string before = testing_support::read_file(path);
    plat::LogCapture cap;
    {
      SqliteStore s(path);
      ASSERT_TRUE(s.persistent()) << c.what;
      ASSERT_TRUE(s.moved_aside()) << c.what;
      EXPECT_TRUE(cap.contains("moved the old database aside")) << c.what;
      EXPECT_NE(s.moved_aside()->filename().string().find("vantrel.db.broken-"), std::string::npos) << c.what;
      EXPECT_TRUE(testing_support::read_file(*s.moved_aside()) == before) << c.what << ": not kept as it was";
      EXPECT_TRUE(s.keys().empty()) << c.what;
      s.set("fresh", 1);
      EXPECT_TRUE(s.flush()) << c.what;
    }
    // The replacement must be a sound database itself: a second opening moves nothing aside and
    // finds the new key.
    SqliteStore reopened(path);
    EXPECT_FALSE(reopened.moved_aside()) << c.what;
    EXPECT_EQ(reopened.get("fresh"), Value(1)) << c.what;
  }
}

TEST(SqliteStore, AnUndecodableValueReadsAsNoneAndIsKeptUntilWrittenOver) {
  TempDir dir;
  auto path = dir / "vantrel.db";
  {
    SqliteStore s(path);
    s.set("p1", slot());
    s.set("p2", slot());
    s.flush();
  }
  // Swaps the stored bytes for three that do not decode, while no store has the file open.
  Raw(path).exec("UPDATE vantrel SET value = x'6c393a' WHERE key = 'p2'");
  plat::LogCapture cap;
  {
    SqliteStore s(path);
    EXPECT_TRUE(cap.contains("value under 'p2' cannot be decoded"));
    EXPECT_EQ(s.get("p1"), slot());
    // Clears the message from opening, so the next one found must come from get() itself.
    cap.clear();
    EXPECT_TRUE(s.get("p2").is_none());
    EXPECT_TRUE(cap.contains("'p2' cannot be decoded"));
    EXPECT_FALSE(s.has("p2"));
    // Flushing another key must leave the damaged row alone; the raw query below finds its bytes
    // unchanged.
    s.set("p3", 3);
    ASSERT_TRUE(s.flush());
  }
  EXPECT_EQ(Raw(path).text("SELECT hex(value) FROM vantrel WHERE key = 'p2'"), "6C393A");
  {
    SqliteStore s(path);
    s.set("p2", "new");
    ASSERT_TRUE(s.flush());
  }
  EXPECT_EQ(SqliteStore(path).get("p2"), Value("new"));
}

TEST(SqliteStore, AFailedFlushIsReportedLoggedAndKeptForTheNext) {
  TempDir dir;
  auto path = dir / "vantrel.db";
  SqliteStore s(path, 50);
  s.set("a", 1);
  ASSERT_TRUE(s.flush());
  Raw other(path);
  // Takes the write lock without changing anything, so the store cannot write until the COMMIT
  // below.
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  s.set("a", 2);
  s.remove("missing");
  plat::LogCapture cap;
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(cap.contains("store: flush failed"));
  // A failed flush does not undo the change in memory.
  EXPECT_EQ(s.get("a"), Value(2));
  ASSERT_TRUE(other.exec("COMMIT"));
  // No set() in between: the flush must still remember the change that failed to go out.
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(plat::decode_value(other.text("SELECT value FROM vantrel WHERE key='a'")), Value(2));
}

// A file deleted or moved behind the store's back is written anew from what the store holds;
// where that cannot be done the flush fails, never claiming data that is not on disk.
TEST(SqliteStore, AFileGoneWhileOpenIsWrittenAnewOrTheFlushFails) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // Runs while the store has the file open. On POSIX systems an open file can still be written
    // after its name is gone, so SQLite alone could report success for data nobody can find again.
    std::function<void(const fs::path& folder, const fs::path& file)> take;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"deleted", [](auto&, const fs::path& f) { fs::remove(f); }, true},
      {"renamed", [](auto&, const fs::path& f) { fs::rename(f, f.string() + ".old"); }, true},
      {"folder deleted", [](const fs::path& d, auto&) { fs::remove_all(d); }, true},
      {"folder replaced by a file", [](const fs::path& d, auto&) {
         // With a plain file where the folder was, the path cannot be created again, so this is
         // the one case that must fail.
         fs::remove_all(d);
         testing_support::write_file(d, "x");
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    auto folder = dir / "data";
    auto path = folder / "vantrel.db";
    {
      SqliteStore s(path);
      s.set("before", 1);
      ASSERT_TRUE(s.flush());
      c.take(folder, path);
      s.set("after", 2);
      plat::LogCapture cap;
      EXPECT_EQ(s.flush(), c.saved);
      EXPECT_TRUE(cap.contains("deleted or moved")) << c.what;
      if (!c.saved) {
        EXPECT_TRUE(cap.contains("flush failed"));
      }
      EXPECT_EQ(s.get("before"), Value(1));
      // Nothing new was set, yet a store that could not save must not report success just because
      // no change is waiting.
      EXPECT_EQ(s.flush(), c.saved) << "and the next flush says the same";
    }
    if (!c.saved) continue;
    SqliteStore again(path);
    EXPECT_EQ(again.get("before"), Value(1));
    // Both keys must be there: the new file gets the whole content, not only what changed since
    // the last flush.
    EXPECT_EQ(again.get("after"), Value(2));
  }
}

// What the store takes it can read back after a restart; a value nested deeper than that is
// refused when set, and the key keeps what it held.
TEST(SqliteStore, AValueTooDeepToReadBackIsRefusedWhenSet) {
  // Wraps a text in depth containers, in turn an object and a list: nested(2) is a list holding an
  // object holding "bottom".
  auto nested = [](int depth) {
    Value v = "bottom";
    for (int i = 0; i < depth; ++i) v = i % 2 ? Value(Value::List{v}) : Value(Value::Object{{"in", v}});
    return v;
  };
  TempDir dir;
  auto path = dir / "vantrel.db";
  {
    SqliteStore s(path);
    s.set("deepest", nested(plat::kMaxValueDepth));
    s.set("too_deep", "old");
    plat::LogCapture cap;
    // One level past the limit. The refusal has to come here and not at the flush, so that the old
    // value stays in place and is the one saved.
    s.set("too_deep", nested(plat::kMaxValueDepth + 1));
    EXPECT_TRUE(cap.contains("nested deeper than 200 levels"));
    EXPECT_EQ(s.get("too_deep"), Value("old"));
    ASSERT_TRUE(s.flush());
  }
  plat::LogCapture cap;
  SqliteStore again(path);
  EXPECT_EQ(again.get("deepest"), nested(plat::kMaxValueDepth));
  EXPECT_EQ(again.get("too_deep"), Value("old"));
  EXPECT_FALSE(cap.contains("cannot be decoded"));
  plat::MemoryStore memory;
  memory.set("too_deep", nested(plat::kMaxValueDepth + 1));
  // This key was never set before, so a refused value leaves no key at all.
  EXPECT_FALSE(memory.has("too_deep")) << "the memory store refuses it too";
}

TEST(SqliteStore, WithNoUsablePlaceItRunsInMemoryAndEveryFlushFails) {
  TempDir dir;
  // A plain file where a folder is needed stops every user, even root, whom folder permissions
  // would not hold back.
  testing_support::write_file(dir / "not-a-folder", "x");
  plat::LogCapture cap;
  SqliteStore s(dir / "not-a-folder" / "vantrel.db");
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(cap.contains("running in memory"));
  s.set("k", "v");
  EXPECT_EQ(s.get("k"), Value("v"));
  // Reading and writing work in memory, but flush() must keep failing so that the caller does not
  // take the data for saved.
  EXPECT_FALSE(s.flush());
  EXPECT_TRUE(cap.contains("flush failed"));
}

}  // namespace
