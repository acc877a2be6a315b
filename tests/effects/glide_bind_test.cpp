// Glides and binds on the field: the glide's course and its end frame for every member, the
// faded attacker, Tospem's turn, the whirlwind's turn-around; the binds' tick counts from fed
// rolls, the frames of their blows, Brolkask's blow at once, and the ends that cut them short.
#include <cmath>
#include <functional>
#include <optional>

#include "battle/effects/effects_status.h"
#include "battle/field_fixture.h"
#include "battle/field/candy.h"
#include "dash_fixture.h"
#include "effects/binds.h"
#include "effects/glides.h"
#include "platform/text_field.h"

namespace effects_test {
namespace {

// The colour of the newest damage number on a creature, if one shows.
std::optional<uint32_t> number_Colour(const zorv& z) {
  for (auto it = z.effect_List.rbegin(); it != z.effect_List.rend(); ++it) {
    auto a = std::dynamic_pointer_cast<effects_simple_ani>(*it);
    if (!a || !a->gfx || a->gfx->asset_name() != "do_damageText") continue;
    auto* outer = a->gfx->child("actual");
    auto* field = outer ? dynamic_cast<plat::TextField*>(outer->child("actual")) : nullptr;
    if (field) return field->text_color;
  }
  return std::nullopt;
}

// --- glides

struct glide_Case {
  const char* name;
  std::function<std::shared_ptr<effects_glide>(DashField&)> make;
  const char* clip;
  double scale;
  int endFrame;                // from 45 px on both axes
  std::vector<double> course;  // the clip's x and y after each frame before the end, when given
  bool fades;
  bool hits;
};

void PrintTo(const glide_Case& c, std::ostream* os) { *os << c.name; }

class Glides : public DashField, public testing::WithParamInterface<glide_Case> {};

template <class E>
std::shared_ptr<effects_glide> glide(DashField& f) {
  return static_cast<Glides&>(f).dash<E>(9);
}
std::shared_ptr<effects_glide> whirlwind(DashField& f) {
  auto& g = static_cast<Glides&>(f);
  auto e = make_effect<effects_hit_whirlwind>(g.target_, std::static_pointer_cast<zorv>(g.attacker_));
  e->attackType = 1;
  g.target_->add_Effect(e);
  return e;
}

TEST_P(Glides, TravelToTheTargetAndEndInTheirFrame) {
  const glide_Case& c = GetParam();
  stage_Up(345, 245);  // 45 px right of and below the target
  auto g = c.make(*this);
  ASSERT_NE(g->gfx, nullptr);
  EXPECT_EQ(g->gfx->asset_name(), c.clip);
  EXPECT_EQ(g->gfx->parent(), target_.get()) << "rides on the target";
  EXPECT_EQ(g->gfx->scale_x, c.scale);
  EXPECT_EQ(g->gfx->scale_y, c.scale);
  EXPECT_EQ(g->gfx->x, 45);
  EXPECT_EQ(g->gfx->y, 45);
  const double faded = c.fades ? 0.2 : 1;
  EXPECT_EQ(attacker_->alpha, faded) << "the attacker's whole object";
  EXPECT_EQ(attacker_->gfx->alpha, 1);
  for (int f = 1; f < c.endFrame; ++f) {
    frame();
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_TRUE(listed(g.get()));
    if (static_cast<size_t>(f) <= c.course.size()) {
      EXPECT_EQ(g->gfx->x, c.course[f - 1]);
      EXPECT_EQ(g->gfx->y, c.course[f - 1]);
    }
    EXPECT_EQ(attacker_->alpha, faded);
    EXPECT_EQ(damage_Taken(), 0);
  }
  EXPECT_EQ(g->gfx->x, 0) << "on the origin the frame before the end";
  frame();
  EXPECT_FALSE(listed(g.get()));
  EXPECT_EQ(g->gfx->parent(), nullptr);
  EXPECT_EQ(attacker_->alpha, 1);
  EXPECT_EQ(damage_Taken(), c.hits ? 9 : 0);
  EXPECT_EQ(hit_Sounds(), c.hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMember, Glides,
    testing::Values(glide_Case{"rollout", glide<effects_hit_rollout>, "do_rollout", 0.5, 4, {25, 5, 0}, true, true},
                    glide_Case{"payback", glide<effects_hit_payback>, "hit_payback", 0.5, 4, {}, true, true},
                    glide_Case{"konteden", glide<effects_hit_konteden>, "do_konteden", 0.5, 4, {}, true, true},
                    glide_Case{"Tospem", glide<effects_hit_Tospem>, "do_Tospem", 1, 4, {}, false, true},
                    glide_Case{"whirlwind", whirlwind, "do_gust", 1, 6, {35, 25, 15, 5, 0}, false, false},
                    glide_Case{"gust", glide<effects_hit_gust>, "do_gust", 1, 8, {38, 31, 24, 17, 10, 3, 0}, false,
                               true},
                    glide_Case{"pralmir", glide<effects_hit_pralmir>, "do_pralmir", 1, 7, {}, false, true},
                    glide_Case{"twister", glide<effects_hit_twister>, "do_twister", 1, 7, {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class GlideEnds : public DashField {};

TEST_F(GlideEnds, TospemPointsAtTheTargetAfterEveryStep) {
  stage_Up(360, 180);  // (60, -20) from the target
  auto t = dash<effects_hit_Tospem>(3);
  auto deg = [](double y, double x) { return std::atan2(y, x) * 180 / std::acos(-1.0); };
  EXPECT_DOUBLE_EQ(t->gfx->rotation, deg(20, -60));
  // (40, 0), (20, 0), (0, 0): straight along -x, and it keeps that on the origin.
  for (int f = 1; f <= 3; ++f) {
    frame();
    EXPECT_DOUBLE_EQ(t->gfx->rotation, 180) << "frame " << f;
  }
  EXPECT_EQ(t->gfx->y, 0);
  frame();
  EXPECT_EQ(damage_Taken(), 3);
}

TEST_F(GlideEnds, TheTwistersFlinchIsTestedThenDrawnAndComesBeforeItsHit) {
  struct {
    bool flinching;
    double u;  // the roll: 0.19 is r = 20
    bool felled;
    int draws, flinches;
  } cases[] = {{false, 0.19, false, 1, 1}, {false, 0.2, false, 1, 0}, {true, 0.0, false, 0, 1},
               // Laid before the hit that fells the target, so it ends with the target's effects.
               {false, 0.0, true, 1, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "flinching " << c.flinching << " u " << c.u << " felled " << c.felled);
    stage_Up(300, 200);  // on the target: the end comes in the first frame
    if (c.felled) target_->life = 4;
    if (c.flinching) target_->add_Effect(make_effect<effects_Flinch>(target_, 18));
    auto t = dash<effects_hit_twister>(4);
    draws_ = 0;
    u_ = c.u;
    frame();
    EXPECT_FALSE(listed(t.get()));
    EXPECT_EQ(draws_, c.draws);
    EXPECT_EQ(carried<effects_Flinch>(), c.flinches);
    EXPECT_EQ(target_->alive, !c.felled);
    if (c.felled) {
      EXPECT_TRUE(target_->effect_List.empty());
    }
  }
}

TEST_F(GlideEnds, AnEarlyEndRunsTheWholeEndWhereverTheClipIs) {
  stage_Up(345, 245);
  auto g = dash<effects_hit_rollout>(9);
  frame();
  target_->end_All_Effects();
  EXPECT_EQ(damage_Taken(), 9) << "the target is still alive: the hit lands";
  EXPECT_EQ(attacker_->alpha, 1);
  EXPECT_EQ(g->gfx->parent(), nullptr);
  target_->life = 0;
  target_->alive = false;
  auto h = dash<effects_hit_rollout>(9);
  target_->end_All_Effects();
  EXPECT_EQ(attacker_->alpha, 1) << "a fainted target takes nothing, the attacker is restored";
  h->remove_Me();
  EXPECT_EQ(hit_Sounds(), 1);
}

// A walking target carries the clip; the glide's length comes from where it started.
class WalkingGlide : public field_test::FieldTest {};

TEST_F(WalkingGlide, TheClipRidesOnTheTargetAndTheLengthStays) {
  auto tower = place(1, record(10, 0));  // (100, 200), with no move of its own
  auto enemy = send();                   // from (0, 100), walking right
  enemy->life = enemy->totalLife = 1000;
  std::shared_ptr<effects_glide> g;
  plat::stage().on_frame = [&] {
    if (!g) {
      g = make_effect<effects_hit_rollout>(enemy, std::static_pointer_cast<zorv>(tower), 7);
      g->attackType = 1;
      enemy->add_Effect(g);
    }
    level_->run();
  };
  host_.tick();
  EXPECT_EQ(g->gfx->x, 80) << "stepped in the frame it was made";
  EXPECT_EQ(g->gfx->y, 80);
  // From (100, 100) at 20 px: five steps, the hit in the sixth frame.
  for (int i = 0; i < 4; ++i) host_.tick();
  EXPECT_EQ(enemy->life, 1000);
  EXPECT_EQ(g->gfx->x, 0);
  EXPECT_EQ(g->gfx->parent(), enemy.get());
  host_.tick();
  EXPECT_EQ(enemy->life, 993);
  EXPECT_GT(enemy->x, 50) << "the target walked meanwhile";
}

TEST_F(WalkingGlide, TheWhirlwindSendsACandyThiefForwardAgain) {
  auto tower = place(1, record(10, 0));  // (100, 200): 10 steps from the thief at (150, 100)
  auto enemy = send();
  ASSERT_TRUE(host_.run_until(30, [&] { return enemy->x >= 150; }));
  auto sweet = level_->candyList.at(0);
  sweet->taken = true;
  enemy->myCandy = sweet;
  enemy->turnAround();
  ASSERT_TRUE(enemy->turnedAround);
  int life = enemy->life;
  auto w = make_effect<effects_hit_whirlwind>(enemy, std::static_pointer_cast<zorv>(tower));
  enemy->add_Effect(w);
  ASSERT_TRUE(host_.run_until(40, [&] { return w->ended(); }));
  EXPECT_FALSE(enemy->turnedAround);
  EXPECT_EQ(enemy->myCandy, sweet);
  EXPECT_EQ(enemy->life, life);
  double x = enemy->x;
  host_.tick();
  host_.tick();
  EXPECT_GT(enemy->x, x) << "forward again, toward the candies";
  EXPECT_TRUE(listed(enemy));
}

// --- binds

class Binds : public DashField {
 public:
  template <class E>
  std::shared_ptr<effects_bind> dash_Bind(int damage = 6) {
    auto e = make_effect<E>(target_, damage);
    e->attackType = attackType_;
    target_->add_Effect(e);
    return e;
  }
  // The frames (from 1) in which a blow landed, up to the end; the frame of the end.
  std::vector<int> blows_Until_End(const effects* b, int& endFrame, int bound = 400) {
    std::vector<int> out;
    endFrame = 0;
    for (int f = 1; f <= bound; ++f) {
      int before = target_->life;
      frame();
      if (target_->life != before) out.push_back(f);
      if (!listed(b)) {
        endFrame = f;
        break;
      }
    }
    return out;
  }
  static std::vector<int> every36(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(36 * i);
    return v;
  }
};

TEST_F(Binds, TheTickCountFollowsTheFedRoll) {
  struct {
    const char* what;
    std::function<std::shared_ptr<effects_bind>(Binds&)> make;
    double r;
    int blows;
  } cases[] = {
      {"wrap at 50", [](Binds& f) { return f.dash_Bind<effects_hit_wrap>(); }, 50, 5},
      {"wrap above 50", [](Binds& f) { return f.dash_Bind<effects_hit_wrap>(); }, 50.01, 4},
      {"bekamuth at 37.5", [](Binds& f) { return f.dash_Bind<effects_hit_bekamuth>(); }, 37.5, 2},
      {"bekamuth at 75", [](Binds& f) { return f.dash_Bind<effects_hit_bekamuth>(); }, 75, 3},
      {"bekamuth at 87.5", [](Binds& f) { return f.dash_Bind<effects_hit_bekamuth>(); }, 87.5, 4},
      {"bekamuth above", [](Binds& f) { return f.dash_Bind<effects_hit_bekamuth>(); }, 87.51, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage_Up(300, 200);
    sound_->clear_calls();
    queue_ = {(c.r - 1) / 100};
    draws_ = 0;
    auto b = c.make(*this);
    EXPECT_EQ(draws_, 1) << "the tick count is drawn in the set-up";
    EXPECT_EQ(b->myEndStep, 36 * c.blows);
    EXPECT_EQ(b->intervalStep, 36);
    EXPECT_EQ(b->gfx->parent(), target_.get());
    int end = 0;
    EXPECT_EQ(blows_Until_End(b.get(), end), every36(c.blows));
    EXPECT_EQ(end, 36 * c.blows + 1);
    EXPECT_EQ(hit_Sounds(), c.blows) << "every blow is loud";
    EXPECT_EQ(damage_Taken(), 6 * c.blows) << "the whole damage each time";
    EXPECT_EQ(b->gfx->parent(), nullptr);
    EXPECT_EQ(draws_, 1);
  }
}

TEST_F(Binds, BrolkaskStrikesAtOnceWithTheMovesEffectiveness) {
  stage_Up(300, 200);
  u_ = 0.99;  // r = 100: 3 ticks
  auto b = make_effect<effects_hit_brolkask>(target_, 6, 2.0);
  EXPECT_EQ(damage_Taken(), 6) << "before it is listed";
  EXPECT_EQ(count_Sound("superEffectiveSound"), 1);
  EXPECT_EQ(number_Colour(*target_), 0xFF3300u);
  target_->add_Effect(b);
  // Counted on the bind's own steps: the first blow's hit clip and number stand ahead of it
  // in the list, and when they end the bind waits a frame, as every effect behind one does.
  std::vector<int> blows;
  for (int f = 0; f < 200 && listed(b.get()); ++f) {
    int before = target_->life;
    frame();
    if (target_->life != before) blows.push_back(b->step);
  }
  EXPECT_EQ(blows, every36(3));
  EXPECT_EQ(b->step, 108) << "ended on its 109th step, without counting it";
  EXPECT_FALSE(listed(b.get()));
  EXPECT_EQ(count_Sound("superEffectiveSound"), 4);
  EXPECT_EQ(damage_Taken(), 24);
}

TEST_F(Binds, ABlowThatFellsTheHostEndsTheBind) {
  stage_Up(300, 200, "front", 300, 200, 10);
  queue_ = {0.49};  // 5 ticks
  auto b = dash_Bind<effects_hit_wrap>();
  int end = 0;
  EXPECT_EQ(blows_Until_End(b.get(), end), (std::vector<int>{36, 72}));
  EXPECT_EQ(end, 72) << "felled by its second blow, it is ended with the host's effects";
  EXPECT_TRUE(b->ended());
  EXPECT_FALSE(target_->alive);
  EXPECT_EQ(b->gfx->parent(), nullptr);

  // Felled by Brolkask's first blow, before it is listed: never stepped, its clip gone.
  stage_Up(300, 200, "front", 300, 200, 6);
  auto c = make_effect<effects_hit_brolkask>(target_, 6, 1.0);
  EXPECT_FALSE(target_->alive);
  EXPECT_EQ(c->gfx->parent(), nullptr);
  EXPECT_EQ(c->step, 0);
}

TEST_F(Binds, ABoundTargetThatLeavesLosesTheClipAndTakesNoMoreBlows) {
  stage_Up(300, 200);
  queue_ = {0.49};
  auto b = dash_Bind<effects_hit_wrap>();
  for (int f = 0; f < 40; ++f) frame();
  EXPECT_EQ(damage_Taken(), 6);
  // What a capture or an escape does, in the engine's order.
  target_->offField = true;
  target_->end_All_Effects();
  level_->remove_Enemy(target_);
  EXPECT_EQ(b->gfx->parent(), nullptr);
  EXPECT_TRUE(target_->effect_List.empty());
  for (int f = 0; f < 80; ++f) frame();
  EXPECT_EQ(damage_Taken(), 6);
  EXPECT_EQ(hit_Sounds(), 1);
}

}  // namespace
}  // namespace effects_test
