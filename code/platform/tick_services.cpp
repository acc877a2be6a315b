#include "platform/tick_services.h"

#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace {

struct Service {
  std::string name;
  std::function<void()> step;
};

std::vector<Service>& services() {
  static std::vector<Service> list;
  return list;
}

}  // namespace

void add_tick_service(std::string_view name, std::function<void()> step) {
  if (!step || has_tick_service(name)) return;
  services().push_back({std::string(name), std::move(step)});
}

bool has_tick_service(std::string_view name) {
  for (const auto& s : services())
    if (s.name == name) return true;
  return false;
}

void remove_tick_service(std::string_view name) {
  std::erase_if(services(), [&](const Service& s) { return s.name == name; });
}

void run_tick_services() {
  // A snapshot: a service may register or remove one while it runs; that counts from the next tick.
  auto list = services();
  for (const auto& s : list) s.step();
}

}  // namespace plat
