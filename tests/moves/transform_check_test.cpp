// A tower that took another creature's form through Transform, opened in the in-level check
// overlay: the page shows and changes the copied moves, and once the form ends the tower is
// back on its own set, untouched by the change.
#include <gtest/gtest.h>

#include "battle/check_fixture.h"
#include "effects/register_carriers.h"
#include "moves/register_moves.h"

namespace check_test {
namespace {

using A = finder_Attacks;

int frame_Of(plat::DisplayObject* o) {
  auto* c = dynamic_cast<plat::Clip*>(o);
  return c ? c->current_frame() : -1;
}

class TransformCheck : public CheckTest {
 protected:
  TransformCheck() {
    move_registry::clear();
    moves::register_moves();
    fx::register_carriers();
  }

  // The page's move pictures, the highlight and the description, as frames.
  struct shown_Moves {
    int m1, m2, hl, description;
    bool operator==(const shown_Moves&) const = default;
  };
  shown_Moves shown() const {
    return {frame_Of(page("attacks.attack_1")), frame_Of(page("attacks.attack_2")), frame_Of(page("attacks.hl")),
            frame_Of(page("attacks.attack_description"))};
  }
};

TEST_F(TransformCheck, TheOverlayChangesTheCopiedMovesAndTheOwnSetComesBackAfterTheForm) {
  auto l = playing_Level([](script_Level& s) {
    s.map = "test_check_map";
    s.withWave = false;
  });
  auto r = creature(10, false);
  r->move1 = A::TRANSFORM;
  r->move2 = A::TACKLE;
  r->moveSelected = 1;
  auto tower = place_In(0, 2, r);

  auto model = record(10);
  model->num = finder_Name_Cost::WENKAK;
  finder_Name_Cost::getNameAndCost(*model);
  model->move1 = A::SCRATCH;
  model->move2 = A::GUST;
  model->speed = 0;
  auto e = l->add_Enemy_Zorv(model, 1, "p", 0);
  e->x = tower->x;
  e->y = tower->y;
  e->life = e->totalLife = 100000;
  e->disabled = true;

  ASSERT_TRUE(host_.run_until(30, [&] { return r->transformed; }));
  ASSERT_EQ(tower->myAttack->myName, "Scratch");

  press_Block(0);
  ASSERT_TRUE(overlay());
  EXPECT_EQ(shown(), (shown_Moves{A::SCRATCH, A::GUST, 1, A::SCRATCH})) << "the copied slots";
  press_Page("attacks.attack_2");
  EXPECT_EQ(shown(), (shown_Moves{A::SCRATCH, A::GUST, 2, A::GUST}));
  EXPECT_EQ(r->tmoveSelected, 2);
  EXPECT_EQ(r->moveSelected, 1) << "the own choice is left alone";
  EXPECT_EQ(tower->myAttack->myName, "Gust");
  EXPECT_EQ(tower->coolDown, 18);
  EXPECT_EQ(tower->currentCoolDown, 18);
  overlay()->pressed_Done();
  ASSERT_FALSE(overlay());

  // The form runs out: the own selected move, Transform, with its own cooldowns.
  ASSERT_TRUE(host_.run_until(800, [&] { return !r->transformed; }));
  EXPECT_EQ(tower->myAttack->myName, "Transform");
  EXPECT_EQ(tower->coolDown, 756);
  EXPECT_EQ(tower->currentCoolDown, 18);
  EXPECT_EQ(r->num, 1);
  EXPECT_EQ((std::vector<int>{r->move1, r->move2, r->moveSelected}), (std::vector<int>{A::TRANSFORM, A::TACKLE, 1}));

  // The overlay now shows and changes the own set.
  press_Block(0);
  ASSERT_TRUE(overlay());
  EXPECT_EQ(shown(), (shown_Moves{A::TRANSFORM, A::TACKLE, 1, A::TRANSFORM}));
  press_Page("attacks.attack_2");
  EXPECT_EQ(r->moveSelected, 2);
  EXPECT_EQ(tower->myAttack->myName, "Tackle");
  overlay()->pressed_Done();
}

}  // namespace
}  // namespace check_test
