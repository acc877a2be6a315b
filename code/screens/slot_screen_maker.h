#pragma once
// Registering a screen of a loaded slot, built as S(profile, parent), in the screen factory.
#include <memory>
#include <string>
#include <utility>

#include "data/profile.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

// Without a loaded slot the maker builds nothing and logs the screen's name.
template <class S>
void add_Slot_Screen(std::string name) {
  screen_factory::add(name, [name](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) -> std::shared_ptr<_obj> {
    auto p = std::dynamic_pointer_cast<profile>(std::move(slot));
    if (!p) {
      plat::log(name + " needs a loaded slot; none given");
      return nullptr;
    }
    return make_obj<S>(std::move(p), std::move(parent));
  });
}
