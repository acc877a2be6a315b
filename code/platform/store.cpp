/*
 * Keeps the live values in one map and the last flushed state in another. Writes change the live
 * map and mark it dirty; a successful flush copies the map of pointers and clears the mark, while
 * a failed one leaves both states and the mark as they were.
 */
#include "platform/store.h"

#include "platform/log.h"
#include "platform/service_slot.h"

namespace plat {

bool storable(std::string_view key, const Value& value) {
  if (within_value_depth(value)) return true;
  log("store: value under '" + std::string(key) + "' is nested deeper than " + std::to_string(kMaxValueDepth) +
      " levels and could not be read back; not stored");
  return false;
}

Value MemoryStore::get(std::string_view key) const {
  auto it = live_.find(key);
  return it == live_.end() ? Value() : *it->second;
}

std::shared_ptr<const Value> MemoryStore::snapshot(std::string_view key) const {
  // One shared empty value stands for every absent key, so the result is never null.
  static const std::shared_ptr<const Value> none = std::make_shared<const Value>();
  auto it = live_.find(key);
  return it == live_.end() ? none : it->second;
}

bool MemoryStore::has(std::string_view key) const { return live_.find(key) != live_.end(); }

void MemoryStore::set(std::string_view key, Value value) {
  // The check has to come before the value is moved from.
  if (!storable(key, value)) return;
  live_.insert_or_assign(std::string(key), std::make_shared<const Value>(std::move(value)));
  dirty_ = true;
}

void MemoryStore::remove(std::string_view key) {
  // Removing an absent key leaves dirty_ alone, whereas clear() sets it even on an empty store.
  if (auto it = live_.find(key); it != live_.end()) {
    live_.erase(it);
    dirty_ = true;
  }
}

void MemoryStore::clear() {
  live_.clear();
  dirty_ = true;
}

bool MemoryStore::flush() {
  if (fail_) {
    log("store: flush failed (memory store told to fail); changes kept");
    return false;
  }
  flushed_ = live_;
  flushed_values_stale_ = true;
  dirty_ = false;
  ++flushes_;
  return true;
}

const std::map<std::string, Value, std::less<>>& MemoryStore::flushed() const {
  if (flushed_values_stale_) {
    flushed_values_.clear();
    // flushed_ is walked in key order, so each entry belongs at the end and the hint saves the
    // search.
    for (const auto& [k, v] : flushed_) flushed_values_.emplace_hint(flushed_values_.end(), k, *v);
    flushed_values_stale_ = false;
  }
  return flushed_values_;
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  out.reserve(live_.size());
  for (const auto& [k, v] : live_) out.push_back(k);
  return out;
}

using Store_slot = ServiceSlot<Store, MemoryStore>;
Store& store() { return Store_slot::get(); }
void set_store(std::shared_ptr<Store> s) { Store_slot::set(std::move(s)); }

}  // namespace plat
