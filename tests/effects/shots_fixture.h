#pragma once
// The headless field for the effects that leave a tower: a tower on spot 1 that never
// attacks by itself, targets that stand still at a chosen offset from it, a scripted random
// source that counts its draws, and a record of what each frame brought (shots fired, hit
// sounds, damage, the frame the effect left the tower). Each effect is built as its move
// builds it: made, the move's attackType copied in, then added to the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field_fixture.h"
#include "effects/trails_beam.h"
#include "effects/volleys_streams.h"
#include "moves/move_conventions.h"

namespace shots_test {

class ShotField : public field_test::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    plat::random().set_source([this] {
      ++draws_;
      if (!queue_.empty()) {
        double u = queue_.front();
        queue_.erase(queue_.begin());
        return u;
      }
      return u_;
    });
    tower_ = place(1);
    tower_->disabled = true;
    move_ = std::make_shared<field_test::strike>(tower_);
    move_->attackType = 1;
  }

 public:
  // A creature standing still at (dx, dy) from the tower, with life to spare.
  std::shared_ptr<zorv> enemy(double dx, double dy, std::string name = "target", int life = 1000) {
    auto z = stand(record());
    z->name = std::move(name);
    z->x = tower_->x + dx;
    z->y = tower_->y + dy;
    z->life = z->totalLife = life;
    return z;
  }

  template <class E, class... A>
  std::shared_ptr<E> fire(const std::shared_ptr<zorv>& target, A... args) {
    return moves::deliver_From_User<E>(*move_, std::static_pointer_cast<zorv>(tower_), target, args...);
  }

  bool on_Tower(const effects* e) const {
    return std::any_of(tower_->effect_List.begin(), tower_->effect_List.end(),
                       [e](const auto& x) { return x.get() == e; });
  }

  int count_Sound(const std::string& name) const {
    int n = 0;
    for (const auto& c : sound_->calls_of(plat::SoundCall::Kind::play))
      if (c.name == name) ++n;
    return n;
  }
  int hit_Sounds() const {
    return count_Sound("regularHitSound") + count_Sound("superEffectiveSound") + count_Sound("ineffectiveHitSound");
  }

  // What one effect did, frame by frame.
  struct trace {
    std::vector<int> fired, hits;
    int endFrame = 0;
    int damage = 0;
  };
  // Runs frames until the effect has left the tower (at most `bound`), noting the frames in
  // which a shot left (`fired` reads the count of shots so far) and in which hits sounded.
  trace run_Out(const effects* e, const std::shared_ptr<zorv>& target, std::function<int()> fired = {},
                int bound = 200) {
    trace t;
    int life0 = target->life;
    for (int f = 1; f <= bound && on_Tower(e); ++f) {
      int before = fired ? fired() : 0, sounds = hit_Sounds();
      host_.tick();
      if (fired && fired() > before) t.fired.push_back(f);
      for (int k = sounds; k < hit_Sounds(); ++k) t.hits.push_back(f);
      if (!on_Tower(e)) t.endFrame = f;
    }
    t.damage = life0 - target->life;
    return t;
  }
  template <class E>
  trace run_Shots(const std::shared_ptr<E>& e, const std::shared_ptr<zorv>& target) {
    const E* raw = e.get();
    return run_Out(raw, target, [raw] { return raw->currentParticle; });
  }

  // Runs to the effect's end; the draws of its last frame come from `last` and are counted.
  struct ending {
    int frames = 0;
    int draws = 0;
  };
  ending finish(const effects* e, double last, const std::function<bool()>& lastFrameNext, int bound = 200) {
    ending out;
    while (on_Tower(e) && out.frames < bound) {
      if (lastFrameNext()) {
        u_ = last;
        int d = draws_;
        host_.tick();
        ++out.frames;
        out.draws = draws_ - d;
        break;
      }
      host_.tick();
      ++out.frames;
    }
    return out;
  }
  // Streams and volleys end in the frame after their last shot arrived.
  ending finish_Shots(const effects_shots& e, double last) {
    return finish(&e, last, [&e] { return e.gfx_List.empty() && e.currentParticle == e.maxParticles; });
  }
  ending finish_Trail(const effects_trail& e, double last) {
    return finish(&e, last, [&e] {
      return e.currentPoint.x == e.targetPoint.x && e.currentPoint.y == e.targetPoint.y;
    });
  }

  // What escaping does to a creature: off the field, its effects ended, out of the level.
  void escape(const std::shared_ptr<zorv>& z) {
    z->offField = true;
    z->end_All_Effects();
    level_->send_Msg(Msg("escape", msg_Value(z)));
  }

  std::shared_ptr<zorv_Tower> tower_;
  std::shared_ptr<field_test::strike> move_;
  std::vector<double> queue_;
  double u_ = 0.99;
  int draws_ = 0;
};

}  // namespace shots_test
