#pragma once
// The test field with the game's own move classes registered: towers and enemies built with a
// real move id, draws of plat::random() fed by the test, and counts of a creature's effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/effects_animations.h"
#include "battle/field_fixture.h"
#include "moves/finder_Attacks.h"
#include "moves/register_moves.h"

namespace moves_test {

class MoveField : public field_test::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    move_registry::clear();
    moves::register_moves();
  }

  // The next draws of plat::random(), in order; once they run out every draw is 0.
  void feed(std::initializer_list<double> draws) {
    draws_ = std::make_shared<std::deque<double>>(draws);
    plat::random().set_source([q = draws_] {
      if (q->empty()) return 0.0;
      double v = q->front();
      q->pop_front();
      return v;
    });
  }
  std::size_t draws_left() const { return draws_ ? draws_->size() : 0; }

  static std::shared_ptr<profile_zorv> with_move(int moveId, int level = 10) { return record(level, moveId); }

  // A party tower with the move on the spot at that index of the level's spot list (map
  // order: spot_1, spot_2, spot_3_rock, spot_9_moss).
  std::shared_ptr<zorv_Tower> tower(int moveId, std::size_t spotIndex) {
    return place(level_->spotList.at(spotIndex), with_move(moveId));
  }

  // An enemy that stands where it was sent.
  std::shared_ptr<zorv> still_enemy(int moveId = finder_Attacks::TACKLE) {
    auto r = with_move(moveId);
    r->speed = 0;
    auto e = send(r);
    return e;
  }

  // A computer-placed tower with the move on "spot_<n>" (1 or 2 on the test map).
  std::shared_ptr<zorv_Tower> npc_tower(int moveId, int spotNumber) {
    auto r = with_move(moveId);
    r->id = -1;
    auto t = make_obj<zorv_Tower>(level_, r);
    level_->add_Tower_At_Spot(t, spotNumber);
    return t;
  }

  template <class T>
  static int count(const zorv& z) {
    return static_cast<int>(std::count_if(z.effect_List.begin(), z.effect_List.end(),
                                          [](const auto& e) { return e && dynamic_cast<T*>(e.get()); }));
  }

  // Clips on the creature (its display children) made from that asset.
  static int clips_named(const zorv& z, std::string_view asset) {
    int n = 0;
    for (const auto& e : z.effect_List)
      if (auto* a = dynamic_cast<effects_simple_ani*>(e.get()); a && a->gfx && a->gfx->asset_name() == asset) ++n;
    return n;
  }

  int played(const std::string& sound) const {
    auto all = sounds();
    return static_cast<int>(std::count(all.begin(), all.end(), sound));
  }
  int raise_cues() const { return played("increase_Stat_Sound"); }
  int lower_cues() const { return played("lower_Stat_Sound"); }

  std::shared_ptr<std::deque<double>> draws_;
};

}  // namespace moves_test
