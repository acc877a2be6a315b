/*
 * Exercises the display tree through a headless host: where objects lie on the stage, which points
 * and boxes they meet, who receives the pointer, how colours mix and how children are ordered. The
 * fixture loads a small set of clips before each test, and the tests build trees from them, change
 * properties or parents and ask again. Several tests rely on answers being asked between changes,
 * so that kept matrices and bounds are already filled when the next change must invalidate them.
 * The last test compares such kept answers with separately computed ones over thousands of random
 * edits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/display_object.h"
#include "platform/random.h"
#include "platform/text_field.h"
#include "platform/stage.h"
#include "fresh_geometry.h"
#include "test_support.h"

using plat::DisplayObject;
using plat::Point;
using testing_support::load_manifest;

namespace {

class DisplayTest : public ::testing::Test {
 protected:
  // In "button" the half-size label is listed after the face, so it lies on top and covers only 50
  // by 25 of the 100 by 50 face. In "grower" frames 1 and 2 share one look and frame 3 has a
  // larger one, which lets a test change frame with or without changing the bounds.
  void SetUp() override {
    load_manifest(R"({ "clips": {
      "box":  { "look": { "shapes": [ { "shape": "rect", "x": 0, "y": 0, "w": 100, "h": 50, "fill": "#ff0000" } ] } },
      "disc": { "look": { "shapes": [ { "shape": "circle", "cx": 0, "cy": 0, "r": 50, "fill": "#00ff00" } ] } },
      "button": { "children": [ { "name": "face", "clip": "box" }, { "name": "label", "clip": "box", "scale": 0.5 } ] },
      "grower": { "frames": 3, "actions": { "1": "stop" }, "looks": [
        { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10, "fill": "#ffffff" } ] },
        { "from": 3, "to": 3, "shapes": [ { "shape": "rect", "x": 0, "y": 0, "w": 20, "h": 30, "fill": "#ffffff" } ] } ] }
    } })");
  }
  plat::ClipPtr make(const char* n) { return plat::assets().make_clip(n); }
  // GoogleTest builds a new fixture object for each test, and members are constructed before SetUp
  // runs, so the host already exists when the manifest is loaded and no stage content is carried
  // over through it.
  host::Headless host_{host::HostOptions{30, "", false}};
};

TEST_F(DisplayTest, BoundsFollowRotationScaleAndIncludeHiddenChildren) {
  struct Case { double x, y, sx, sy, rot; plat::Rect want; };
  // The turned case by hand: the corner (100, 0) goes to (0, 100) and (0, 50) goes to (-50, 0),
  // giving x from -50 to 0 and y from 0 to 100. Mirroring with scale -1 must still give a positive
  // width, so x becomes the new left edge, -100.
  const Case cases[] = {
      {10, 20, 1, 1, 0, {10, 20, 100, 50}},
      {10, 20, 2, 3, 0, {10, 20, 200, 150}},
      {0, 0, 1, 1, 90, {-50, 0, 50, 100}},  // clockwise: +x turns to +y
      {0, 0, -1, 1, 0, {-100, 0, 100, 50}},
  };
  for (const auto& c : cases) {
    auto b = make("box");
    b->x = c.x; b->y = c.y; b->scale_x = c.sx; b->scale_y = c.sy; b->rotation = c.rot;
    auto r = b->stage_bounds();
    EXPECT_NEAR(r.x, c.want.x, 1e-9); EXPECT_NEAR(r.y, c.want.y, 1e-9);
    EXPECT_NEAR(r.w, c.want.w, 1e-9); EXPECT_NEAR(r.h, c.want.h, 1e-9);
  }
  // Hidden objects still count for bounds and for point tests: the box starts at 5 + 300 = 305 and
  // ends at 405, so the point at x 350 is a hit.
  auto holder = std::make_shared<DisplayObject>();
  auto hidden = make("box");
  hidden->visible = false;
  hidden->x = 300;
  holder->add_child(hidden);
  holder->x = 5;
  EXPECT_NEAR(holder->stage_bounds().x, 305, 1e-9);
  EXPECT_TRUE(holder->hit_test_point({350, 25}));
}

TEST_F(DisplayTest, ShapeHitTestsDifferFromBoundsForRoundShapes) {
  auto d = make("disc");
  d->x = 100; d->y = 100; d->scale_x = 2;
  struct Case { Point p; bool bounds, shape; };
  // The disc spans x 0 to 200 and y 50 to 150. For (195, 145) the offset in the disc's own space
  // is (95 / 2, 45) = (47.5, 45), about 65 from the centre and beyond the radius of 50, while
  // still within the bounds.
  const Case cases[] = {
      {{100, 100}, true, true}, {{195, 100}, true, true}, {{195, 145}, true, false}, {{205, 100}, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(d->hit_test_point(c.p, false), c.bounds) << c.p.x << "," << c.p.y;
    EXPECT_EQ(d->hit_test_point(c.p, true), c.shape) << c.p.x << "," << c.p.y;
  }
  auto a = make("box"), b = make("box");
  b->x = 99;
  EXPECT_TRUE(a->hit_test_object(*b));
  // The turn is about b's own origin, so b also moves up to y -50 to 0 and the boxes meet along y
  // = 0 rather than over an area.
  b->rotation = 180;  // now spans -1..99 leftwards of x=99: still overlaps
  EXPECT_TRUE(a->hit_test_object(*b));
  b->x = 300;
  EXPECT_FALSE(a->hit_test_object(*b));
}

// A turned child under an unevenly scaled, turned parent gives a skewed combined matrix, so the
// way back needs a true matrix inverse; undoing a single angle and two scales would not return the
// point.
TEST_F(DisplayTest, LocalAndStageCoordinatesRoundTrip) {
  auto outer = make("box"), inner = make("box");
  outer->x = 50; outer->rotation = 30; outer->scale_x = 2;
  inner->x = 10; inner->y = 5; inner->rotation = -45;
  outer->add_child(inner);
  Point p{12.5, -7};
  Point back = inner->stage_to_local(inner->local_to_stage(p));
  EXPECT_NEAR(back.x, p.x, 1e-9);
  EXPECT_NEAR(back.y, p.y, 1e-9);
}

// Stage positions are kept between tests of the same tree; any change above an object, a
// move to another parent included, shows in the next one.
TEST_F(DisplayTest, StagePositionsFollowEveryChangeAboveTheObject) {
  auto top = make("box"), mid = make("box"), other = make("box"), leaf = make("box");
  top->add_child(mid);
  mid->add_child(leaf);
  top->add_child(other);
  leaf->x = 5;
  auto at = [&] { return leaf->local_to_stage({0, 0}); };
  struct Step {
    const char* what;
    std::function<void()> change;
    Point want;
  };
  // Steps build on each other, so their order matters. After the turn by 90, a point (x, y) inside
  // top lands at (100 - y, x): the leaf's (10, 0) shows at (100, 10), and under the new parent its
  // (5, 7) shows at (93, 5).
  const std::vector<Step> steps = {
      {"as built", [] {}, {5, 0}},
      {"top moved", [&] { top->x = 100; }, {105, 0}},
      {"middle scaled", [&] { mid->scale_x = 2; }, {110, 0}},
      {"top turned", [&] { top->rotation = 90; }, {100, 10}},
      {"leaf moved to another parent", [&] { other->y = 7, other->add_child(leaf); }, {93, 5}},
      {"the old parent moved", [&] { mid->x = 1000; }, {93, 5}},
  };
  for (const auto& s : steps) {
    s.change();
    Point p = at();
    EXPECT_NEAR(p.x, s.want.x, 1e-9) << s.what;
    EXPECT_NEAR(p.y, s.want.y, 1e-9) << s.what;
    // The leaf's origin is a corner of its box, so a point on the edge of the bounds has to count
    // as inside.
    EXPECT_TRUE(leaf->hit_test_point(at())) << s.what;
  }
}

// Bounds are kept between questions and batches trust what they checked: every change in or
// above an object shows in the next answer, asked alone or in a batch opened after it.
TEST_F(DisplayTest, StageBoundsFollowEveryChangeInAndAboveTheObject) {
  auto top = make("box"), mid = make("box"), other = make("box");
  auto leaf = plat::assets().make_clip("grower");
  auto child = make("box");
  top->add_child(mid);
  mid->add_child(leaf);
  top->add_child(other);
  leaf->x = 5;
  struct Step {
    const char* what;
    std::function<void()> change;
    plat::Rect want;
  };
  // Each step keeps the changes before it. With the child added, the leaf's own 20 by 30 and a 100
  // by 50 box at x 50 join to 150 by 50, and the middle's vertical scale of 2 makes that 150 by
  // 100. Under the other parent that scale is gone: y is 7 + 3 = 10 and the height is 30 again.
  const std::vector<Step> steps = {
      {"as built", [] {}, {5, 0, 10, 10}},
      {"asked again", [] {}, {5, 0, 10, 10}},
      {"moved", [&] { leaf->y = 3; }, {5, 3, 10, 10}},
      {"the top moved", [&] { top->x = 100; }, {105, 3, 10, 10}},
      {"the middle scaled", [&] { mid->scale_y = 2; }, {105, 6, 10, 20}},
      {"a frame of the same look", [&] { leaf->goto_and_stop(2); }, {105, 6, 10, 20}},
      {"a frame of another look", [&] { leaf->goto_and_stop(3); }, {105, 6, 20, 60}},
      {"a child added", [&] { child->x = 50, leaf->add_child(child); }, {105, 6, 150, 100}},
      {"the child moved", [&] { child->x = 0; }, {105, 6, 100, 100}},
      {"the child taken off", [&] { leaf->remove_child(child.get()); }, {105, 6, 20, 60}},
      {"moved to another parent", [&] { other->y = 7, other->add_child(leaf); }, {105, 10, 20, 30}},
      {"the old parent moved", [&] { mid->x = 1000; }, {105, 10, 20, 30}},
  };
  // Exact comparison works here because nothing is turned and the values are small whole numbers,
  // which doubles hold without rounding.
  auto same = [](const plat::Rect& r, const plat::Rect& want) {
    return r.x == want.x && r.y == want.y && r.w == want.w && r.h == want.h;
  };
  for (const auto& s : steps) {
    s.change();
    EXPECT_TRUE(same(leaf->stage_bounds(), s.want)) << s.what;
    // The batch lives for one round of the loop and ends before the next change, because it may
    // rely on what it has already checked. A sibling, the leaf and their common ancestor are asked
    // from the same batch, so an answer for one must not spoil another.
    const plat::BoundsBatch batch;
    EXPECT_TRUE(same(batch.stage_bounds(*other), other->stage_bounds())) << s.what;
    EXPECT_TRUE(same(batch.stage_bounds(*leaf), s.want)) << s.what;
    EXPECT_TRUE(same(batch.stage_bounds(*top), top->stage_bounds())) << s.what;
  }
}

TEST_F(DisplayTest, PickFindsDeepestVisibleEnabledObject) {
  auto& root = host_.stage().root();
  auto under = make("box");
  auto button = make("button");
  root.add_child(under);
  root.add_child(button);
  auto* label = button->child("label");
  auto* face = button->child("face");
  // The point (10, 10) lies in both label and face, while (80, 40) is beyond the label's 50 by 25
  // and reaches the face below it.
  EXPECT_EQ(root.pick({10, 10}), label);  // topmost child of the top object
  EXPECT_EQ(root.pick({80, 40}), face);
  label->visible = false;
  EXPECT_EQ(root.pick({10, 10}), face);
  face->mouse_enabled = false;  // a hit on a disabled child makes its parent the target
  EXPECT_EQ(root.pick({10, 10}), button.get());
  // With mouse_children off, the button itself becomes the target even though the face under the
  // point is enabled again.
  button->mouse_children = false;
  face->mouse_enabled = true;
  EXPECT_EQ(root.pick({10, 10}), button.get());
  button->visible = false;
  EXPECT_EQ(root.pick({10, 10}), under.get());
  EXPECT_EQ(root.pick({500, 400}), nullptr);
  // scaled to nothing (a pop-in about to grow): no point is on it
  auto collapsed = make("disc");
  collapsed->x = 700;
  // A zero scale leaves the matrix without an inverse, so a stage point has no single local point
  // to test against the shape. Both a far point and the object's own origin must miss.
  collapsed->scale_x = collapsed->scale_y = 0;
  root.add_child(collapsed);
  EXPECT_EQ(root.pick({500, 400}), nullptr);
  EXPECT_EQ(root.pick({700, 0}), nullptr);
  EXPECT_FALSE(collapsed->hit_test_point({500, 400}, true));
  // Containment follows the tree alone: it holds although the button is hidden by now, and an
  // object contains itself.
  EXPECT_TRUE(button->contains(face));
  EXPECT_TRUE(button->contains(button.get()));
  EXPECT_FALSE(face->contains(button.get()));
}

TEST_F(DisplayTest, PressCarriesTargetAndDragStaysWithinBounds) {
  auto& stage = host_.stage();
  auto b = make("box");
  stage.root().add_child(b);
  std::shared_ptr<DisplayObject> pressed;
  stage.on_press = [&](const plat::PointerEvent& e) { pressed = e.target; };
  host_.press(20, 20);
  EXPECT_EQ(pressed.get(), b.get());
  // The rectangle limits the object's x and y, not its drawn box, which may reach past it. The
  // pointer at (900, -50) less the kept offset of 20 asks for (880, -70), which is held to (200,
  // 0).
  stage.start_drag(b, false, plat::Rect{0, 0, 200, 100});
  host_.move(120, 60);  // offset kept: moved by (100, 40)
  EXPECT_DOUBLE_EQ(b->x, 100);
  EXPECT_DOUBLE_EQ(b->y, 40);
  host_.move(900, -50);
  EXPECT_DOUBLE_EQ(b->x, 200);
  EXPECT_DOUBLE_EQ(b->y, 0);
  stage.stop_drag();
  // With the second argument true the grab offset is dropped, so the object's origin goes to the
  // pointer itself.
  stage.start_drag(b, true);
  host_.move(33, 44);
  EXPECT_DOUBLE_EQ(b->x, 33);
  EXPECT_DOUBLE_EQ(b->y, 44);
  stage.stop_drag();
  host_.move(1, 1);
  EXPECT_DOUBLE_EQ(b->x, 33);
}

// A handler may replace or clear itself (a screen swapped from its own handler sets new
// listeners): what it holds stays alive until it returns.
TEST_F(DisplayTest, AHandlerThatReplacesItselfRunsToItsEnd) {
  auto& stage = host_.stage();
  struct Case {
    const char* name;
    std::function<void(std::function<void()>)> install;
    std::function<void()> fire;
  };
  // Each row pairs a way to install a handler in one stage slot with the event that fires that
  // slot, so a new kind of handler needs both halves here and a line in the clearing code below.
  const Case cases[] = {
      {"press", [&](auto f) { stage.on_press = [f](const plat::PointerEvent&) { f(); }; }, [&] { host_.press(1, 1); }},
      {"release", [&](auto f) { stage.on_release = [f](const plat::PointerEvent&) { f(); }; },
       [&] { host_.release(1, 1); }},
      {"move", [&](auto f) { stage.on_move = [f](const plat::PointerEvent&) { f(); }; }, [&] { host_.move(1, 1); }},
      {"key", [&](auto f) { stage.on_key = [f](plat::KeyEvent&) { f(); }; }, [&] { host_.back(); }},
      {"frame", [&](auto f) { stage.on_frame = f; }, [&] { host_.tick(); }},
      {"activate", [&](auto f) { stage.on_activate = f; }, [&] { stage.activate(); }},
      {"deactivate", [&](auto f) { stage.on_deactivate = f; }, [&] { stage.deactivate(); }},
  };
  for (const auto& c : cases) {
    std::weak_ptr<int> watch;
    bool alive_after_clearing = false;
    {
      auto life = std::make_shared<int>(7);
      watch = life;
      // Once the block ends, the installed handler holds the only strong reference to life.
      // Clearing the slots from inside therefore frees life, and the running closure with it,
      // unless the dispatch keeps the handler alive until it returns; after that nothing may hold
      // it.
      c.install([&, life] {
        stage.on_press = nullptr, stage.on_release = nullptr, stage.on_move = nullptr, stage.on_key = nullptr;
        stage.on_frame = nullptr, stage.on_activate = nullptr, stage.on_deactivate = nullptr;
        alive_after_clearing = !watch.expired();
      });
    }
    c.fire();
    EXPECT_TRUE(alive_after_clearing) << c.name;
    EXPECT_TRUE(watch.expired()) << c.name;
  }
  // the whole stage reset from inside a handler: the old tree lasts until the dispatch returns
  auto b = make("box");
  stage.root().add_child(b);
  std::weak_ptr<plat::DisplayObject> old_root = stage.root_ptr(), box = b;
  // Dropping the local pointer leaves the box owned by the tree alone, so its survival inside the
  // handler shows that the dispatch holds the tree, and its end afterwards shows that nothing
  // leaks.
  b.reset();
  bool tree_alive = false;
  stage.on_press = [&](const plat::PointerEvent& e) {
    plat::stage().reset();
    tree_alive = !old_root.expired() && e.target && e.target->parent() == old_root.lock().get();
  };
  host_.press(10, 10);
  EXPECT_TRUE(tree_alive);
  EXPECT_TRUE(old_root.expired());
  EXPECT_TRUE(box.expired());
}

TEST_F(DisplayTest, TintArithmetic) {
  struct Case { uint32_t colour; double amount; uint32_t in, out; };
  // Each channel becomes in * (1 - amount) + colour * amount. In the last row red is 128 * 0.75 =
  // 96 (0x60), green is 64 * 0.75 + 63.75 = 111.75, rounded to 112 (0x70), and blue is 32 * 0.75 =
  // 24 (0x18).
  const Case cases[] = {
      {0xff0000, 0.0, 0x336699, 0x336699},
      {0xff0000, 1.0, 0x336699, 0xff0000},
      {0xff0000, 0.5, 0x000000, 0x800000},  // 127.5 rounds up
      {0x00ff00, 0.25, 0x804020, 0x607018},
  };
  for (const auto& c : cases) {
    DisplayObject o;
    o.tint(c.colour, c.amount);
    EXPECT_DOUBLE_EQ(o.color.r_mul, 1 - c.amount);
    EXPECT_DOUBLE_EQ(o.color.g_off, c.amount * ((c.colour >> 8) & 0xff));
    EXPECT_EQ(o.color.apply_rgb(c.in), c.out) << std::hex << c.in;
    o.reset_color();
    EXPECT_TRUE(o.color.is_identity());
  }
}

TEST_F(DisplayTest, TreeEditsKeepZOrder) {
  auto p = std::make_shared<DisplayObject>();
  auto a = std::make_shared<DisplayObject>(), b = std::make_shared<DisplayObject>(), c = std::make_shared<DisplayObject>();
  a->name = "a"; b->name = "b"; c->name = "c";
  p->add_child(a);
  p->add_child(b);
  // Order from bottom to top: a, b becomes c, a, b here, and raising c gives a, b, c.
  p->add_child_at(c, 0);
  EXPECT_EQ(p->index_of(c.get()), 0);
  p->raise_to_top(c.get());
  EXPECT_EQ(p->index_of(c.get()), 2);
  auto q = std::make_shared<DisplayObject>();
  q->add_child(a);  // moving re-parents
  EXPECT_EQ(p->index_of(a.get()), -1);
  EXPECT_EQ(a->parent(), q.get());
  p->add_child(q);
  // find searches below the direct children and reaches a through q, while child looks at direct
  // children only.
  EXPECT_EQ(p->find("a"), a.get());
  EXPECT_EQ(p->child("a"), nullptr);
  q->add_child(p);  // a cycle is refused
  EXPECT_EQ(p->parent(), nullptr);
}


// Cached matrices and bounds against a fresh computation, over thousands of random edits of
// a tree: moves, turns, scales, hiding, frames of other looks, text boxes resized, children
// added, moved between parents, reordered and removed, and timelines advancing. Only some
// objects are asked each round, so caches also sit through several changes unasked.
TEST_F(DisplayTest, CachedGeometryMatchesAFreshComputationThroughRandomEdits) {
  plat::Random rnd;
  // The fixed seed makes a failing round come up again on the next run.
  rnd.seed(46);
  // Gives an index from 0 to n - 1, provided next() stays in the range from 0 up to but not
  // including 1; the result indexes the pool unchecked.
  auto pick = [&](size_t n) { return static_cast<size_t>(rnd.next() * static_cast<double>(n)); };
  auto root = std::make_shared<DisplayObject>();
  root->name = "root";
  // The pool owns every object it lists, so one taken off the tree stays alive, goes on being
  // edited and asked, and can be attached again later.
  std::vector<plat::DisplayPtr> pool;
  const char* kinds[] = {"box", "disc", "button", "grower"};
  for (int i = 0; i < 40; ++i) {
    plat::DisplayPtr o;
    if (i % 10 == 9) {
      auto t = std::make_shared<plat::TextField>();
      t->text = "t";
      o = t;
    } else {
      o = make(kinds[i % 4]);
    }
    o->name = "n" + std::to_string(i);
    pool.push_back(o);
  }
  // One index past the pool stands for the root. The draw can also name the object being moved or
  // one beneath it, so add_child_at has to refuse cycles here as well.
  auto anywhere = [&]() -> DisplayObject* {
    size_t k = pick(pool.size() + 1);
    return k == pool.size() ? root.get() : pool[k].get();
  };
  for (int round = 0; round < 3000; ++round) {
    auto& o = pool[pick(pool.size())];
    switch (pick(11)) {
      case 0: o->x = std::floor(rnd.next() * 400) - 100 + (pick(2) ? 0.37 : 0); break;
      case 1: o->y += rnd.next() * 9 - 4; break;
      case 2: o->scale_x = pick(3) ? 1 : rnd.next() * 2; break;
      case 3: o->rotation = pick(3) ? 0 : std::floor(rnd.next() * 8) * 45; break;
      case 4: o->visible = !o->visible; break;
      case 5:
        if (auto* c = dynamic_cast<plat::Clip*>(o.get())) c->goto_and_stop(1 + static_cast<int>(pick(3)));
        else if (auto* t = dynamic_cast<plat::TextField*>(o.get())) t->box_width = 20 + rnd.next() * 200;
        break;
      case 6:
      // Two of the eleven draws attach an object and one detaches it, which favours nested trees
      // over loose objects. The index may lie past the last child.
      case 7: anywhere()->add_child_at(o, pick(4)); break;
      case 8: o->remove_from_parent(); break;
      case 9:
        if (o->num_children() > 1) o->set_child_index(o->child_at(0), o->num_children());
        else o->scale_y *= pick(2) ? 2 : 0.5;
        break;
      case 10:
        plat::begin_timeline_pass();
        // The pass starts at the root, so timelines of objects not attached under it stand still.
        plat::advance_timelines(*root);
        break;
    }
    for (const auto& obj : pool) {
      if (pick(3) != 0) continue;
      ASSERT_TRUE(fresh::same(obj->stage_matrix(), fresh::stage_matrix(*obj))) << "round " << round;
      ASSERT_TRUE(fresh::same(obj->local_bounds(), fresh::local_bounds(*obj))) << "round " << round;
      ASSERT_TRUE(fresh::same(obj->stage_bounds(), fresh::stage_bounds(*obj))) << "round " << round;
      Point p{rnd.next() * 500 - 100, rnd.next() * 300 - 50};
      // Points are drawn around the area where objects tend to lie, and the default hit test must
      // agree with the freshly computed bounds.
      ASSERT_EQ(obj->hit_test_point(p), fresh::stage_bounds(*obj).contains(p)) << "round " << round;
    }
  }
  std::string what;
  // The face and label inside each button are not in the pool, so the loop never asks them
  // directly; this last check starts from the root instead.
  EXPECT_EQ(fresh::disagreements(*root, &what), 0) << what;
}

}  // namespace
