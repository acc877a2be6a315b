#pragma once
// The move field with the carrying effects known, and a fixed pair of records: a level-50
// tower with 100 in both attack stats and a level-50 enemy with 100 in both defences, both
// typeless, so a move of power P deals int(22 P / 50) + 2 before any rule.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "effects/register_carriers.h"
#include "moves/moves_damaging.h"
#include "moves/move_carriers.h"
#include "moves_fixture.h"

namespace moves_test {

inline std::string class_Name(const void* p, const std::type_info& t) {
  (void)p;
  int status = 0;
  char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : t.name();
  std::free(name);
  return out;
}
template <class X>
std::string class_Of(const X& x) {
  return class_Name(&x, typeid(x));
}

class DamagingField : public MoveField {
 protected:
  void SetUp() override {
    MoveField::SetUp();
    fx::register_carriers();
    no_Crits();
  }

  // Every draw from here on misses a critical hit (and every roll of 99% or less).
  void no_Crits(std::initializer_list<double> first = {}) {
    std::vector<double> v(first);
    v.resize(v.size() + 200, 0.995);
    draws_ = std::make_shared<std::deque<double>>(v.begin(), v.end());
    plat::random().set_source([q = draws_] {
      if (q->empty()) return 0.995;
      double d = q->front();
      q->pop_front();
      return d;
    });
  }

  std::shared_ptr<zorv_Tower> fixed_Tower(int moveId, std::size_t spot = 0) {
    auto t = tower(moveId, spot);
    auto& r = *t->myProfile;
    r.level = 50;
    r.base_Attack = r.base_Special_Attack = 100;
    r.types.clear();
    return t;
  }

  // A still enemy on the tower, with a deep life and the given types.
  std::shared_ptr<zorv> fixed_Enemy(const std::shared_ptr<zorv>& at, std::vector<int> types = {}) {
    auto e = still_enemy();
    auto& r = *e->myProfile;
    r.level = 50;
    r.base_Defense = r.base_Special_Defense = 100;
    r.types = std::move(types);
    e->life = e->totalLife = 100000;
    e->x = at->x;
    e->y = at->y;
    e->disabled = true;
    return e;
  }

  // One use by the tower, as its attack step makes it.
  void use(const std::shared_ptr<zorv_Tower>& t) {
    t->currentCoolDown = 0;
    t->checkEnemy(level_->enemyList);
  }

  void clear_Enemies() {
    while (!level_->enemyList.empty()) level_->remove_Enemy(level_->enemyList.front());
  }
};

}  // namespace moves_test
