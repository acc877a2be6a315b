// Enemies on their paths: the legs and facings, the ends of the path, candies, broken paths.
#include <utility>

#include "battle/effects/effects_timed_markers.h"
#include "field_fixture.h"

namespace field_test {
namespace {

class Walk : public FieldTest {
 protected:
  // The facing after each change, with the frame it changed in; frame 0 is the placement.
  std::vector<std::pair<int, std::string>> walk(const std::shared_ptr<zorv>& z, int frames) {
    std::vector<std::pair<int, std::string>> turns{{0, z->dir}};
    for (int f = 1; f <= frames && listed(z); ++f) {
      host_.tick();
      if (listed(z) && z->dir != turns.back().second) turns.emplace_back(f, z->dir);
    }
    return turns;
  }
};

TEST_F(Walk, TwoLegsOutAndBackWithTheOvershootKeptThenEscapesAtTheStart) {
  auto z = send();
  EXPECT_EQ(z->x, 0);
  EXPECT_EQ(z->y, 100);
  EXPECT_EQ(z->target->name, "wp_1_front_left");
  using P = std::pair<int, std::string>;
  auto turns = walk(z, 200);
  // 10 px a frame: right to x 200, front to y 300, right for one frame past the end (x 210),
  // back up to y 100, left to x 0.
  EXPECT_EQ(turns, (std::vector<P>{{0, "right"}, {20, "front"}, {40, "right"}, {41, "back"}, {61, "left"}}));
  EXPECT_FALSE(listed(z));
  EXPECT_TRUE(z->offField);
  EXPECT_EQ(z->parent(), nullptr) << "an escaped creature leaves the map";
  EXPECT_EQ(host_.frames(), 82u) << "back at x 0 in frame 82";
  EXPECT_EQ(profile_->money, 0) << "an escape pays nothing";
  EXPECT_FALSE(level_->candyCaptured());
}

TEST_F(Walk, WithoutRunAwayItWalksThePathAgain) {
  auto rec = record();
  rec->runAway = false;
  auto z = send(rec);
  host_.ticks(82);
  EXPECT_TRUE(listed(z));
  EXPECT_FALSE(z->turnedAround);
  EXPECT_EQ(z->dir, "right");
  EXPECT_EQ(z->target->name, "wp_1_front_left");
}

TEST_F(Walk, TakesACandyTurnsAroundAndCarriesItOff) {
  auto& c = level_->candyList[0];
  c->gfx->x = 200;
  c->gfx->y = 200;
  auto z = send();
  ASSERT_TRUE(host_.run_until(40, [&] { return z->myCandy != nullptr; }));
  EXPECT_TRUE(c->taken);
  EXPECT_EQ(c->gfx->parent(), z.get());
  EXPECT_TRUE(z->turnedAround);
  EXPECT_EQ(z->dir, "back") << "it heads back to the point it last left";
  host_.tick();
  EXPECT_EQ(z->myCandy, c) << "one carried candy, the second is not taken";
  ASSERT_TRUE(host_.run_until(200, [&] { return !listed(z); }));
  EXPECT_TRUE(c->captured);
  EXPECT_EQ(c->gfx->parent(), nullptr);
  EXPECT_FALSE(level_->candyList[1]->taken);
  EXPECT_FALSE(level_->candyCaptured());
  level_->candyList[1]->captured = true;
  EXPECT_TRUE(level_->candyCaptured());
}

TEST_F(Walk, AFreeRoamerTakesItsCandyWithoutTurningAndEscapesAtTheEnd) {
  auto& c = level_->candyList[0];
  c->gfx->x = 200;
  c->gfx->y = 200;
  auto rec = record();
  rec->freeRoam = true;
  rec->runAway = false;
  auto z = send(rec);
  ASSERT_TRUE(host_.run_until(40, [&] { return z->myCandy != nullptr; }));
  EXPECT_FALSE(z->turnedAround);
  EXPECT_EQ(z->dir, "front");
  ASSERT_TRUE(host_.run_until(60, [&] { return !listed(z); }));
  EXPECT_EQ(host_.frames(), 41u) << "one frame past the last point";
  EXPECT_TRUE(c->captured);
}

TEST_F(Walk, ALoweredAttackDropsTheCandyWhereItStandsAndTakesNoneWhileLowered) {
  auto& c = level_->candyList[0];
  c->gfx->x = 200;
  c->gfx->y = 200;
  auto z = send();
  ASSERT_TRUE(host_.run_until(40, [&] { return z->myCandy != nullptr; }));
  host_.ticks(3);
  z->myProfile->mod_Attack = 0.5;
  host_.tick();
  EXPECT_EQ(z->myCandy, nullptr);
  EXPECT_FALSE(c->taken);
  EXPECT_EQ(c->gfx->parent(), level_->gfx_BG.get());
  EXPECT_EQ(c->gfx->x, z->x);
  EXPECT_EQ(c->gfx->y, z->y);
  EXPECT_EQ(z->dir, "back") << "it keeps walking the way it was going";
  // Walking back and forth over the candy, it never takes it while lowered.
  auto again = record();
  again->runAway = false;
  again->mod_Special_Attack = 0.9;
  auto other = send(again);
  host_.ticks(150);
  EXPECT_EQ(other->myCandy, nullptr);
}

// An effect that lays a candy under its host in its first step, then ends.
class lay_Candy : public effects {
 public:
  lay_Candy(const std::shared_ptr<zorv>& host, std::shared_ptr<candy> c) : effects(host), what(std::move(c)) {}
  void init() override {}
  void run() override {
    if (auto h = host()) {
      what->gfx->x = h->x;
      what->gfx->y = h->y;
    }
    remove_Me();
  }
  void remove_Me() override {
    if (auto h = host()) h->remove_Effect(this);
  }
  std::shared_ptr<candy> what;
};

// Candies are measured afresh whenever a creature looks for one: a candy that lands under a
// walker during the frame, after a creature ahead of it in the list looked at it where it lay
// before, is taken by the walker in that very frame.
TEST_F(Walk, ACandyThatLandsUnderAWalkerDuringTheFrameIsTakenInThatFrame) {
  struct Case {
    const char* what;
    bool dropped;  // by a carrier ahead of the walker; else laid by the walker's own effect
  } cases[] = {{"laid by the walker's effect", false}, {"dropped by a carrier", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    build_Level();
    auto c = level_->candyList[0];
    std::shared_ptr<zorv> ahead;
    if (k.dropped) {
      c->gfx->x = 200;
      c->gfx->y = 200;
      ahead = send();
      ASSERT_TRUE(host_.run_until(40, [&] { return ahead->myCandy != nullptr; }));
    } else {
      ahead = send(nullptr, "1");  // standing still on its broken path, far from the candy
    }
    auto rec = record();
    rec->runAway = false;
    auto walker = send(rec);
    host_.ticks(3);
    ASSERT_EQ(walker->myCandy, nullptr);
    if (k.dropped) {
      walker->x = ahead->x;
      walker->y = ahead->y;
      ahead->myProfile->mod_Attack = 0.5;
    } else {
      walker->add_Effect(make_effect<lay_Candy>(walker, c));
    }
    host_.tick();
    EXPECT_EQ(walker->myCandy, c);
    EXPECT_EQ(ahead->myCandy, nullptr);
  }
}

// On the frame a creature stands past the last point, before it turns there, a candy laid
// under it is taken: it turns then, with the candy, and walks the path back as usual.
TEST_F(Walk, ACandyTakenPastTheLastPointTurnsItThereQuietly) {
  plat::LogCapture log;
  auto c = level_->candyList[0];
  auto z = send();
  host_.ticks(40);
  ASSERT_EQ(z->dir, "right") << "past the last point in frame 41";
  z->add_Effect(make_effect<lay_Candy>(z, c));
  host_.tick();
  EXPECT_EQ(z->myCandy, c);
  EXPECT_TRUE(z->turnedAround);
  EXPECT_EQ(z->dir, "back");
  EXPECT_EQ(z->target->name, "wp_1_front_left");
  EXPECT_FALSE(log.contains("no walk point"));
  ASSERT_TRUE(host_.run_until(200, [&] { return !listed(z); }));
  EXPECT_TRUE(c->captured);
}

TEST_F(Walk, BrokenPathsLeaveTheCreatureStandingAndListed) {
  struct Case {
    const char* path;
    int start;
    const char* line;
  } cases[] = {
      {"1", 0, "gap"},
      {"p", 7, "not on the path"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.path);
    plat::LogCapture log;
    auto z = send(nullptr, k.path, k.start);
    double x = z->x, y = z->y;
    host_.ticks(30);
    EXPECT_TRUE(log.contains(k.line));
    EXPECT_TRUE(listed(z));
    EXPECT_EQ(z->x, x);
    EXPECT_EQ(z->y, y);
    z->turnAround();
    host_.tick();
    EXPECT_EQ(z->y, y);
    level_->remove_Enemy(z);
  }
}

TEST_F(Walk, APathWithNoWalkPointsSendsNobody) {
  plat::LogCapture log;
  const size_t children = level_->gfx_BG->num_children();
  EXPECT_EQ(send(nullptr, "q"), nullptr);
  EXPECT_TRUE(log.contains("no walk points for the path 'q'"));
  EXPECT_TRUE(level_->enemyList.empty());
  EXPECT_FALSE(level_->enemyListMade) << "nobody has entered the field yet";
  EXPECT_EQ(level_->gfx_BG->num_children(), children) << "nothing stands on the map";
}

TEST_F(Walk, SpeedFromTheRecordAndItsMultiplier) {
  struct Case {
    int speed;
    double mod, expected;
  } cases[] = {{90, 1, 9}, {90, 0.5, 4.5}, {90, -1, 0}};
  for (const auto& k : cases) {
    auto rec = record();
    rec->speed = k.speed;
    rec->mod_Speed = k.mod;
    auto z = send(rec);
    EXPECT_DOUBLE_EQ(z->speed, k.expected);
    EXPECT_DOUBLE_EQ(z->xSpeed, k.expected) << "facing right";
    EXPECT_EQ(z->ySpeed, 0);
  }
}

TEST_F(Walk, AQuarterTurnEitherWayAlsoTurnsTheWalk) {
  struct Case {
    const char* way;
    const char* turns[4];
  } cases[] = {{"cw", {"back", "right", "front", "left"}}, {"ccw", {"front", "right", "back", "left"}}};
  for (const auto& k : cases) {
    auto rec = record();
    rec->speed = 90;
    auto z = send(rec);
    z->set_Direction("left");
    for (const char* facing : k.turns) {
      z->rotate_Me(k.way);
      EXPECT_EQ(z->dir, facing) << k.way;
      EXPECT_EQ(z->gfx->current_label(), facing) << k.way;
      const double dx = z->dir == "right" ? 9 : z->dir == "left" ? -9 : 0;
      const double dy = z->dir == "front" ? 9 : z->dir == "back" ? -9 : 0;
      EXPECT_DOUBLE_EQ(z->xSpeed, dx) << k.way << " " << facing;
      EXPECT_DOUBLE_EQ(z->ySpeed, dy) << k.way << " " << facing;
    }
  }
  EXPECT_EQ(zorv::get_Opposite_Dir("left"), "right");
  EXPECT_EQ(zorv::get_Opposite_Dir("front"), "back");
  EXPECT_EQ(zorv::get_Opposite_Dir("up"), "") << "no opposite for a facing that is none of the four";
}

TEST_F(Walk, TheLifeBarShowsWhetherItCanBeCaught) {
  struct Case {
    bool canCapture, shiny;
    int frame;
    bool weakened;
  } cases[] = {{true, false, 1, false}, {false, false, 4, false}, {false, true, 3, true}};
  for (const auto& k : cases) {
    auto rec = record();
    rec->canCapture = k.canCapture;
    rec->shiny = k.shiny;
    auto z = send(rec);
    EXPECT_EQ(z->lifeBar->current_frame(), k.frame);
    EXPECT_EQ(z->weakened, k.weakened);
    EXPECT_EQ(z->life, 19) << "species 1 at level 5: 2 x 45 x 5 / 100 truncated to 4, + 10 + 5";
    EXPECT_EQ(z->lifeBar->y, -(z->gfx->height() / 2 + 10)) << "centred above the sprite";
    EXPECT_DOUBLE_EQ(z->lifeBar->x, -20);
  }
}

TEST_F(Walk, AnAlertTurnsTheWalkerAroundOnceAsItIsLaid) {
  auto z = send();
  host_.ticks(5);
  ASSERT_EQ(z->dir, "right");
  z->add_Effect(make_effect<effects_alerted>(z, 54));
  EXPECT_TRUE(z->turnedAround);
  EXPECT_EQ(z->dir, "left") << "it heads back the way it came";
  host_.ticks(60);
  EXPECT_FALSE(listed(z)) << "and escapes at the start, with the marker still on or not";
}

}  // namespace
}  // namespace field_test
