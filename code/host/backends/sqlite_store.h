#pragma once
// The local store "vantrel" on one SQLite database file (WAL mode, full sync).
// A database that cannot be opened or is corrupt is moved aside under a timestamped name
// and a fresh one is started; if even that fails the store runs in memory and every flush
// reports failure, so nothing pretends to be saved. Changes still unflushed when the store
// closes are flushed then, with a log line. A file deleted or moved while the store is open
// is written anew at the next flush from what the store holds.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/store.h"

struct sqlite3;

namespace host {

// ZORVEL_STORE (the database file itself) when set, else vantrel.db in the data folder.
std::filesystem::path default_store_path();

class SqliteStore final : public plat::Store {
 public:
  explicit SqliteStore(std::filesystem::path path, int busy_timeout_ms = 2000);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  plat::Value get(std::string_view key) const override;
  bool has(std::string_view key) const override;
  void set(std::string_view key, plat::Value value) override;
  void remove(std::string_view key) override;
  void clear() override;
  bool flush() override;
  std::vector<std::string> keys() const override;

  const std::filesystem::path& path() const { return path_; }
  // False when no database could be opened and changes live in memory only.
  bool persistent() const { return db_ != nullptr; }
  // Where a bad database was moved this run.
  const std::optional<std::filesystem::path>& moved_aside() const { return moved_aside_; }

 private:
  enum class Open { ok, busy, bad };
  Open open_db(std::string& why);
  bool load(std::string& why);
  void close_db();
  void move_aside();
  // The file was deleted or renamed behind the open connection.
  bool file_gone() const;
  bool recreate();

  std::filesystem::path path_;
  int busy_timeout_ms_;
  sqlite3* db_ = nullptr;
  std::map<std::string, plat::Value, std::less<>> data_;
  // Rows whose value does not decode: read as none, kept on disk until written over.
  std::set<std::string, std::less<>> undecodable_;
  std::map<std::string, std::optional<plat::Value>, std::less<>> pending_;
  bool cleared_ = false;
  std::optional<std::filesystem::path> moved_aside_;
};

}  // namespace host
