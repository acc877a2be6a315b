#pragma once
// The one installed instance of a platform service, with the default it starts with.
// Replaced during a dispatch, the old one is parked until the dispatch returns, so a service
// swapped from inside its own callback is not destroyed under its own feet; outside a
// dispatch it goes at once (a store closes its file).
#include <memory>

#include "platform/lifetime.h"

namespace plat {

template <class Service, class Default>
class ServiceSlot {
 public:
  static Service& get() { return *slot(); }
  // A null service is ignored.
  static void set(std::shared_ptr<Service> s) {
    if (!s) return;
    std::shared_ptr<Service> old = std::move(slot());
    slot() = std::move(s);
    if (in_dispatch()) keep_alive(std::move(old));
  }

 private:
  static std::shared_ptr<Service>& slot() {
    static std::shared_ptr<Service> s = std::make_shared<Default>();
    return s;
  }
};

}  // namespace plat
