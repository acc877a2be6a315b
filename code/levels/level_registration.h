#pragma once
// How the level files register their screens with the screen factory: a level screen is
// made from the slot's profile and its parent, by class name.
#include <memory>
#include <utility>

#include "data/profile.h"
#include "shell/_obj.h"
#include "shell/screen_factory.h"

namespace levels {

template <class L>
void add_Level(const char* name) {
  screen_factory::add(name, [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) -> std::shared_ptr<_obj> {
    return make_obj<L>(std::dynamic_pointer_cast<profile>(slot), std::move(parent));
  });
}

}  // namespace levels
