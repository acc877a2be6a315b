#pragma once
// A small field for the battle tests: a level that drops fainted creatures from its enemy
// list at once (as the real level does), creatures built on the real asset pack, a scripted
// random source and a move whose type, power and class the test chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/attack.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "platform/lifetime.h"
#include "platform/random.h"
#include "test_support.h"

namespace battle_test {

using T = finder_Name_Cost;

class fixture_Level : public screen_Level {
 public:
  using screen_Level::screen_Level;
  std::vector<std::string> fainted;

  Answer send_Msg(const Msg& message) override {
    if (message.name() == "fainted") {
      auto z = message.arg().as_object<zorv>();
      auto it = std::find(enemyList.begin(), enemyList.end(), z);
      if (it != enemyList.end()) {
        plat::keep_alive(*it);
        enemyList.erase(it);
      }
      fainted.push_back(z ? z->name : "?");
      return true;
    }
    return screen_Level::send_Msg(message);
  }
};

// A damaging move of the test's choosing.
class test_Move : public attack_physical {
 public:
  test_Move(const std::shared_ptr<zorv>& user, int type, int power = 50, bool physical = true)
      : attack_physical(user), type_(type), power_(power), physical_(physical) {}
  int get_Move_Type() override { return type_; }
  int get_Move_Power() override { return power_; }
  bool is_Physical() override { return physical_; }

 private:
  int type_, power_;
  bool physical_;
};

inline std::shared_ptr<profile_zorv> record(int level, int attackStat, int defenceStat,
                                            std::initializer_list<int> types) {
  auto r = std::make_shared<profile_zorv>();
  r->num = 1;
  r->level = level;
  r->base_Attack = r->base_Special_Attack = attackStat;
  r->base_Defense = r->base_Special_Defense = defenceStat;
  r->types = types;
  return r;
}

class Field : public testing_support::HostTest {
 protected:
  void SetUp() override {
    move_registry::clear();
    // u = 0.99 rolls 100: never a critical hit unless crit_Chance is 100.
    plat::random().set_source([this] { return u_; });
  }
  void TearDown() override {
    plat::random().seed(1);
    move_registry::clear();
  }

  std::shared_ptr<zorv> creature(std::shared_ptr<profile_zorv> rec, double x = 0, double y = 0,
                                 bool enemy = true, std::string name = "") {
    auto z = make_obj<zorv>(level_, std::move(rec));
    z->x = x;
    z->y = y;
    z->name = std::move(name);
    level_->add_child(z);
    if (enemy) level_->enemyList.push_back(z);
    return z;
  }
  std::shared_ptr<zorv> creature(double x = 0, double y = 0, bool enemy = true, std::string name = "") {
    return creature(record(10, 49, 49, {T::WATER}), x, y, enemy, std::move(name));
  }

  double u_ = 0.99;
  std::shared_ptr<fixture_Level> level_ = make_obj<fixture_Level>();
};

}  // namespace battle_test
