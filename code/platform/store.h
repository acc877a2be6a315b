#pragma once
// The local store "vantrel": a key-value store of structured values that survives runs.
// Reads see every set, remove and clear at once; flush() makes them durable together, so a
// crash keeps either the state of the previous flush or that of this one, never a mix.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace plat {

class Store {
 public:
  virtual ~Store() = default;
  // A copy of the value under `key`; none when absent (or when the stored value is
  // unreadable, which the back end logs).
  virtual Value get(std::string_view key) const = 0;
  virtual bool has(std::string_view key) const = 0;
  // The value under `key` to read in place, as get() would copy it: a snapshot that later
  // changes of the store leave as it is. For a reader of a whole slot that keeps nothing of
  // it; the default copies.
  virtual std::shared_ptr<const Value> snapshot(std::string_view key) const {
    return std::make_shared<const Value>(get(key));
  }
  // A value nested deeper than a stored value can be read back is refused with a log line;
  // the key keeps what it held.
  virtual void set(std::string_view key, Value value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual void clear() = 0;
  // Writes everything changed since the last successful flush in one transaction.
  // False (and a log line) when that failed; the changes are kept for the next flush.
  virtual bool flush() = 0;
  virtual std::vector<std::string> keys() const = 0;
};

// A store that lives in memory only; "durable" means surviving until it is destroyed.
// It keeps the last flushed state apart so tests can see what a flush would have kept.
class MemoryStore final : public Store {
 public:
  Value get(std::string_view key) const override;
  bool has(std::string_view key) const override;
  std::shared_ptr<const Value> snapshot(std::string_view key) const override;
  void set(std::string_view key, Value value) override;
  void remove(std::string_view key) override;
  void clear() override;
  bool flush() override;
  std::vector<std::string> keys() const override;

  // The state as of the last flush.
  const std::map<std::string, Value, std::less<>>& flushed() const;
  int flush_count() const { return flushes_; }
  bool dirty() const { return dirty_; }
  // Makes every following flush fail (as a full disk would), for tests of the callers.
  void fail_flushes(bool fail) { fail_ = fail; }

 private:
  // A stored value is only ever replaced, never changed, so the flushed state and the
  // snapshots share it with the live state and a flush copies no value.
  std::map<std::string, std::shared_ptr<const Value>, std::less<>> live_, flushed_;
  // flushed() as plain values, made again on the first call after a flush.
  mutable std::map<std::string, Value, std::less<>> flushed_values_;
  mutable bool flushed_values_stale_ = false;
  int flushes_ = 0;
  bool dirty_ = false;
  bool fail_ = false;
};

// For set(): false, with the log line, when `value` is too deep to be stored.
bool storable(std::string_view key, const Value& value);

// The installed store (a MemoryStore until a host installs another).
Store& store();
void set_store(std::shared_ptr<Store> store);

}  // namespace plat
