#include "platform/lifetime.h"

#include <vector>

namespace plat {
namespace {

int g_depth = 0;

std::vector<std::shared_ptr<void>>& parked() {
  static std::vector<std::shared_ptr<void>> v;
  return v;
}

}  // namespace

DispatchScope::DispatchScope() { ++g_depth; }

DispatchScope::~DispatchScope() {
  if (--g_depth == 0) release_deferred();
}

void keep_alive(std::shared_ptr<void> obj) {
  if (obj) parked().push_back(std::move(obj));
}

void release_deferred() {
  // The two lists trade places and keep their storage, so parking in a steady frame
  // allocates nothing. A release asked for from a destructor during this one is this one's.
  static std::vector<std::shared_ptr<void>> batch;
  static bool releasing = false;
  if (releasing) return;
  releasing = true;
  // Releasing may park more (a destructor dropping its own children): loop until empty.
  while (!parked().empty()) {
    batch.swap(parked());
    batch.clear();
  }
  releasing = false;
}

bool in_dispatch() { return g_depth > 0; }
size_t deferred_count() { return parked().size(); }

}  // namespace plat
