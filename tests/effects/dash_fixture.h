#pragma once
// A field for the dashes: a level on the stage (so clips advance), an attacking tower and a
// target that stands still, a recording sound, a scripted random source that counts its
// draws, and one frame of play that steps the target's effects. Each dash is built as its
// move builds it: make_effect, the attackType copied in, then add_Effect on the target.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/field/zorv_Tower.h"
#include "effects/dashes.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "shell/audio_control.h"

namespace effects_test {

using battle_test::record;
using T = finder_Name_Cost;

class DashField : public battle_test::Field {
 protected:
  void SetUp() override {
    Field::SetUp();
    plat::random().set_source([this] {
      ++draws_;
      if (!queue_.empty()) {
        double u = queue_.front();
        queue_.erase(queue_.begin());
        return u;
      }
      return u_;
    });
    plat::set_sound(sound_);
    audio_control::SOUND_FX_VOL_SETTING = 1;
    audio_control::DAMAGE_TEXT = 1;
    plat::stage().root().add_child(level_);
    plat::stage().on_frame = [this] {
      // A copy: a creature that faints leaves the list.
      auto enemies = level_->enemyList;
      for (auto& e : enemies) e->run_Effects();
      if (attacker_) attacker_->run_Effects(false);
    };
  }
  void TearDown() override {
    plat::stage().on_frame = nullptr;
    level_->remove_from_parent();
    Field::TearDown();
  }

 public:

  // The attacker at (x, y) facing `dir`, the target at (tx, ty) with plenty of life.
  void stage_Up(double x, double y, std::string dir = "front", double tx = 300, double ty = 200, int life = 1000) {
    auto rec = record(10, 49, 49, {T::NORMAL});
    attacker_ = make_obj<zorv_Tower>(level_, rec);
    attacker_->x = x;
    attacker_->y = y;
    attacker_->name = "tower";
    level_->add_child(attacker_);
    attacker_->set_Direction(dir);
    target_ = creature(tx, ty, true, "target");
    target_->life = target_->totalLife = life;
  }

  template <class E, class... A>
  std::shared_ptr<E> dash(int damage = 1, A... extra) {
    auto e = make_effect<E>(target_, std::static_pointer_cast<zorv>(attacker_), damage, extra...);
    e->attackType = attackType_;
    target_->add_Effect(e);
    return e;
  }

  void frame() { host_.tick(); }

  bool listed(const effects* e) const {
    for (const auto& x : target_->effect_List)
      if (x.get() == e) return true;
    return false;
  }
  // Frames until the effect has left the target's list, at most `bound`; the frames run.
  int run_Out(const effects* e, int bound = 200) {
    int n = 0;
    while (listed(e) && n < bound) {
      frame();
      ++n;
    }
    return n;
  }

  int count_Sound(const std::string& name) const {
    int n = 0;
    for (const auto& c : sound_->calls_of(plat::SoundCall::Kind::play))
      if (c.name == name) ++n;
    return n;
  }
  int hit_Sounds() const { return count_Sound("regularHitSound"); }
  int damage_Taken() const { return 1000 - target_->life; }

  template <class K>
  int carried() const {
    int n = 0;
    for (const auto& e : target_->effect_List)
      if (kind_of<K>().is(*e)) ++n;
    return n;
  }

  std::shared_ptr<plat::RecordingSound> sound_ = std::make_shared<plat::RecordingSound>();
  std::shared_ptr<zorv_Tower> attacker_;
  std::shared_ptr<zorv> target_;
  std::vector<double> queue_;
  int draws_ = 0;
  double attackType_ = 1;
};

}  // namespace effects_test
