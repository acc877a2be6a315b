/*
 * Keeps the whole key-value store in memory and uses SQLite only to load it at the start and to
 * write changes back. Reads are answered from `data_`; set and remove change it at once and note
 * the change in `pending_`, where an empty optional means a deletion, while clear raises
 * `cleared_`. flush applies the wipe and the pending changes in one transaction and forgets them
 * only after the commit. If no database can be opened, the store works on in memory and flush
 * returns false.
 */
#include "host/backends/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "host/backends/data_dir.h"
#include "platform/log.h"

namespace host {
namespace {

constexpr int kSchemaVersion = 1;

// One statement, reset on scope exit.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
  ~Stmt() { sqlite3_finalize(s_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && s_; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
  int rc_;
};

bool exec(sqlite3* db, const char* sql, std::string* why = nullptr) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK && why) *why = std::string(sql) + ": " + (err ? err : sqlite3_errstr(rc));
  sqlite3_free(err);
  return rc == SQLITE_OK;
}

// The low byte is the primary code. With extended codes on, SQLITE_BUSY_SNAPSHOT arrives as 517,
// and 517 & 0xff = 5, which is SQLITE_BUSY.
bool is_busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string stamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

std::filesystem::path default_store_path() {
  if (const char* p = std::getenv("ZORVEL_STORE"); p && *p) return p;
  return data_dir() / "vantrel.db";
}

SqliteStore::SqliteStore(std::filesystem::path path, int busy_timeout_ms)
    : path_(std::move(path)), busy_timeout_ms_(busy_timeout_ms) {
  if (path_.has_parent_path()) ensure_dir(path_.parent_path());
  std::string why;
  Open r = open_db(why);
  // Only a file judged bad is moved aside, and the open is retried once. A busy one is in use by
  // another process, so it stays where it is and this run goes without a database.
  if (r == Open::bad) {
    plat::log("store: database " + path_.string() + " cannot be used (" + why + ")");
    move_aside();
    r = open_db(why);
    if (r == Open::bad) plat::log("store: a fresh database cannot be made either (" + why + ")");
  }
  if (r == Open::busy) plat::log("store: database " + path_.string() + " is held by another process (" + why + ")");
  if (r != Open::ok) {
    plat::log("store: running in memory; nothing will be saved this run");
    return;
  }
  plat::log("store: using " + path_.string());
}

SqliteStore::~SqliteStore() {
  if (db_ && (cleared_ || !pending_.empty())) {
    plat::log("store: closing with unflushed changes; flushing them");
    flush();
  }
  close_db();
}

void SqliteStore::close_db() {
  // open_db can get here while a Stmt is still in scope. sqlite3_close_v2 then puts off the real
  // close until that statement is finalized, where sqlite3_close would refuse and leave the
  // connection open.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqliteStore::Open SqliteStore::open_db(std::string& why) {
  close_db();
  data_.clear();
  undecodable_.clear();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close_db();
    return Open::bad;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busy_timeout_ms_);
  {
    // SQLite reads the file lazily, so content that is not a database tends to show up here and
    // not in sqlite3_open_v2.
    Stmt check(db_, "PRAGMA quick_check");
    if (!check.ok()) {
      why = sqlite3_errmsg(db_);
      bool busy = is_busy(check.rc());
      close_db();
      return busy ? Open::busy : Open::bad;
    }
    int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      close_db();
      return is_busy(step) ? Open::busy : Open::bad;
    }
    const unsigned char* first = sqlite3_column_text(check.get(), 0);
    std::string verdict = first ? reinterpret_cast<const char*>(first) : "";
    if (verdict != "ok") {
      why = "integrity check: " + verdict;
      close_db();
      return Open::bad;
    }
  }
  int version = -1;
  {
    Stmt v(db_, "PRAGMA user_version");
    if (v.ok() && sqlite3_step(v.get()) == SQLITE_ROW) version = sqlite3_column_int(v.get(), 0);
  }
  // Counts everything in the schema, indexes and views included. A new file has version 0 and
  // count 0 and passes; version 0 with 3 entries is taken for another program's file. A count that
  // cannot be read stays -1 and fails the same test.
  int tables = -1;
  {
    Stmt t(db_, "SELECT count(*) FROM sqlite_master");
    if (t.ok() && sqlite3_step(t.get()) == SQLITE_ROW) tables = sqlite3_column_int(t.get(), 0);
  }
  // Judged before anything is written, so a file that is not ours is moved aside untouched.
  if (version == 0 && tables != 0) {
    why = "not a vantrel database";
    close_db();
    return Open::bad;
  }
  if (version != 0 && version != kSchemaVersion) {
    why = "unknown schema version " + std::to_string(version);
    close_db();
    return Open::bad;
  }
  {
    Stmt wal(db_, "PRAGMA journal_mode=WAL");
    int step = wal.ok() ? sqlite3_step(wal.get()) : wal.rc();
    if (step != SQLITE_ROW) {
      why = sqlite3_errmsg(db_);
      close_db();
      return is_busy(step) ? Open::busy : Open::bad;
    }
    const unsigned char* mode = sqlite3_column_text(wal.get(), 0);
    if (!mode || std::string(reinterpret_cast<const char*>(mode)) != "wal")
      plat::log("store: WAL mode unavailable; using the rollback journal");
  }
  if (!exec(db_, "PRAGMA synchronous=FULL", &why)) {
    close_db();
    return Open::bad;
  }
  if (version == 0) {
    // Table and version are set in one transaction; a crash between separate steps could leave
    // version 0 with one table, which the check above rejects as foreign.
    if (!exec(db_,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS vantrel (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID;"
              "PRAGMA user_version=1;"
              "COMMIT;",
              &why)) {
      exec(db_, "ROLLBACK");
      int code = sqlite3_extended_errcode(db_);
      close_db();
      return is_busy(code) ? Open::busy : Open::bad;
    }
  }
  if (!load(why)) {
    int code = sqlite3_extended_errcode(db_);
    close_db();
    return is_busy(code) ? Open::busy : Open::bad;
  }
  return Open::ok;
}

bool SqliteStore::load(std::string& why) {
  Stmt rows(db_, "SELECT key, value FROM vantrel");
  if (!rows.ok()) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    // Keys are bytes (a NUL inside one included), as they were bound.
    const unsigned char* k = sqlite3_column_text(rows.get(), 0);
    size_t key_size = static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0));
    std::string key = k ? std::string(reinterpret_cast<const char*>(k), key_size) : std::string();
    const void* blob = sqlite3_column_blob(rows.get(), 1);
    int size = sqlite3_column_bytes(rows.get(), 1);
    std::string_view bytes(static_cast<const char*>(blob), blob ? static_cast<size_t>(size) : 0);
    if (auto v = plat::decode_value(bytes)) {
      data_.insert_or_assign(std::move(key), std::move(*v));
    } else {
      plat::log("store: value under '" + key + "' cannot be decoded (" + std::to_string(size) +
                " bytes); it reads as none and is kept until written over");
      undecodable_.insert(std::move(key));
    }
  }
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void SqliteStore::move_aside() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::string base = path_.string() + ".broken-" + stamp();
  std::string target = base;
  for (int i = 2; std::filesystem::exists(target, ec); ++i) target = base + "-" + std::to_string(i);
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    plat::log("store: cannot move " + path_.string() + " aside: " + ec.message());
    return;
  }
  // The journal files belong with it: a WAL may hold the newest committed state.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    // The suffix goes after the new name, because SQLite looks for a database's journal at the
    // database's own path plus that suffix.
    std::filesystem::path side = path_.string() + suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, target + suffix, ec);
  }
  moved_aside_ = target;
  plat::log("store: moved the old database aside to " + target + "; starting a fresh store");
}

plat::Value SqliteStore::get(std::string_view key) const {
  if (auto it = data_.find(key); it != data_.end()) return it->second;
  if (undecodable_.count(key)) plat::log("store: value under '" + std::string(key) + "' cannot be decoded; reads as none");
  return {};
}

// False for an undecodable entry too, although its row is still in the file.
bool SqliteStore::has(std::string_view key) const { return data_.find(key) != data_.end(); }

void SqliteStore::set(std::string_view key, plat::Value value) {
  if (!plat::storable(key, value)) return;
  // Copied here and moved into `pending_` below; the other way round `data_` would store a
  // moved-from value.
  data_.insert_or_assign(std::string(key), value);
  if (auto it = undecodable_.find(key); it != undecodable_.end()) undecodable_.erase(it);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteStore::remove(std::string_view key) {
  bool present = false;
  if (auto it = data_.find(key); it != data_.end()) {
    data_.erase(it);
    present = true;
  }
  if (auto it = undecodable_.find(key); it != undecodable_.end()) {
    undecodable_.erase(it);
    present = true;
  }
  if (present || pending_.count(key)) pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteStore::clear() {
  data_.clear();
  undecodable_.clear();
  // Earlier changes are moot once the table is emptied. Set a, clear, set b leaves only b pending,
  // and flush deletes all rows before it inserts b.
  pending_.clear();
  cleared_ = true;
}

bool SqliteStore::file_gone() const {
  int moved = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
  return moved != 0;
}

bool SqliteStore::recreate() {
  plat::log("store: the database " + path_.string() +
            " was deleted or moved while the game ran; writing a new one from what the store holds");
  // Set apart first, because open_db empties `data_` and fills it from whatever lies at the path
  // now.
  auto held = std::move(data_);
  // Closing writes what the old file's journal holds into the old file, wherever it went.
  close_db();
  std::string why;
  if (path_.has_parent_path()) ensure_dir(path_.parent_path());
  bool opened = open_db(why) == Open::ok;
  data_ = std::move(held);
  undecodable_.clear();
  if (!opened) {
    close_db();
    plat::log("store: a new database cannot be made (" + why + "); running in memory, nothing more will be saved");
    return false;
  }
  // `pending_` held just the changes since the last flush, but the new file needs everything: with
  // 5 keys held and 1 changed, it grows from 1 entry to 5. `cleared_` makes flush drop rows that a
  // file already at that path may have.
  cleared_ = true;
  pending_.clear();
  for (const auto& [key, value] : data_) pending_.insert_or_assign(key, value);
  return true;
}

bool SqliteStore::flush() {
  if (!db_) {
    plat::log("store: flush failed: no database is open");
    return false;
  }
  // Checked even when nothing is pending: a connection to a deleted file can go on committing
  // without an error, and the data would vanish with the file.
  if (file_gone() && !recreate()) {
    plat::log("store: flush failed: the database file is gone");
    return false;
  }
  if (!cleared_ && pending_.empty()) return true;
  std::string why;
  auto fail = [&]() {
    // Read before the ROLLBACK, which can replace the message. `pending_` and `cleared_` stay as
    // they are, so the next flush tries the same work again.
    if (why.empty()) why = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    plat::log("store: flush failed (" + why + "); " + std::to_string(pending_.size()) +
              " changes kept for the next flush");
    return false;
  };
  // IMMEDIATE takes the write lock up front, so another writer is met here, after the busy
  // timeout, and not halfway through the changes.
  if (!exec(db_, "BEGIN IMMEDIATE", &why)) return fail();
  if (cleared_ && !exec(db_, "DELETE FROM vantrel", &why)) return fail();
  {
    Stmt put(db_, "INSERT OR REPLACE INTO vantrel (key, value) VALUES (?1, ?2)");
    Stmt del(db_, "DELETE FROM vantrel WHERE key = ?1");
    if (!put.ok() || !del.ok()) return fail();
    for (const auto& [key, value] : pending_) {
      Stmt& s = value ? put : del;
      // Each statement may serve many keys, and SQLite refuses to bind to one that has been
      // stepped and not reset.
      sqlite3_reset(s.get());
      sqlite3_clear_bindings(s.get());
      sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (value) {
        std::string bytes = plat::encode_value(*value);
        // SQLITE_TRANSIENT makes SQLite copy the data, needed because `bytes` is gone before
        // sqlite3_step runs.
        sqlite3_bind_blob(s.get(), 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(s.get()) != SQLITE_DONE) return fail();
    }
  }
  if (!exec(db_, "COMMIT", &why)) return fail();
  pending_.clear();
  cleared_ = false;
  return true;
}

// Leaves out undecodable entries, in step with has.
std::vector<std::string> SqliteStore::keys() const {
  std::vector<std::string> out;
  out.reserve(data_.size());
  for (const auto& [k, v] : data_) out.push_back(k);
  return out;
}

}  // namespace host
