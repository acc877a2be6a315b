#include "battle/screen_Level.h"

#include <algorithm>

#include "battle/zorv.h"

screen_Level::screen_Level(std::shared_ptr<_obj> parent) : _obj(std::move(parent)) {}

screen_Level::~screen_Level() = default;

bool screen_Level::is_On_Field(const zorv& creature) const {
  return std::any_of(enemyList.begin(), enemyList.end(), [&](const auto& e) { return e.get() == &creature; });
}
