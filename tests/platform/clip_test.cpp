#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/headless.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/log.h"
#include "platform/timer.h"
#include "test_support.h"

using testing_support::load_manifest;

namespace {

class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load_manifest(R"({
      "templates": { "effect_end": { "frames": "{n}", "labels": { "{n}": "end" }, "actions": { "{n}": "stop" } } },
      "clips": {
        "timeline": { "frames": 30, "labels": { "1": "intro", "10": "25", "12": "s25", "20": "outro" } },
        "looper":   { "frames": 12, "labels": { "1": "front", "5": "back" },
                      "actions": { "4": "goto_and_play:front", "8": "goto_and_play:back", "12": "stop" } },
        "boom":     { "use": "effect_end", "n": 5 },
        "pages":    { "frames": 3, "labels": { "1": "one", "2": "two", "3": "three" }, "actions": { "1": "stop" } },
        "skipper":  { "frames": 4, "actions": { "1": "goto_and_stop:#3" } },
        "host":     { "frames": 6, "children": [
                        { "name": "always", "clip": "boom" },
                        { "name": "middle", "clip": "boom", "from": 3, "to": 4 },
                        { "name": "late", "from": 5, "def": { "frames": 3 } } ] },
        "layered":  { "frames": 12, "looks": [
                        { "from": 5, "to": 6, "shapes": [{ "shape": "rect", "x": 0, "y": 0, "w": 5, "h": 5 }] },
                        { "from": 1, "to": 8, "shapes": [{ "shape": "rect", "x": 0, "y": 0, "w": 8, "h": 8 }] },
                        { "from": 3, "to": 4, "shapes": [{ "shape": "rect", "x": 0, "y": 0, "w": 3, "h": 3 }] },
                        { "from": 10, "shapes": [{ "shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10 }] } ] }
      } })");
  }
  host::Headless host_{host::HostOptions{30, "", false}};
};

TEST_F(ClipTest, CurrentLabelIsNearestPrecedingAndNumericLabelsAreLabels) {
  auto c = plat::assets().make_clip("timeline");
  struct Case { int frame; const char* label; };
  for (Case k : {Case{1, "intro"}, {9, "intro"}, {10, "25"}, {11, "25"}, {12, "s25"}, {19, "s25"}, {30, "outro"}}) {
    c->goto_and_stop(k.frame);
    EXPECT_EQ(c->current_label(), k.label) << "frame " << k.frame;
  }
  c->goto_and_stop("25");
  EXPECT_EQ(c->current_frame(), 10);  // the label, not frame 25
  c->goto_and_stop(25);
  EXPECT_EQ(c->current_frame(), 25);
  c->goto_and_stop("s25");
  EXPECT_EQ(c->current_frame(), 12);
}

TEST_F(ClipTest, MissingLabelOrFrameIsANoOpWithOneLogLine) {
  auto c = plat::assets().make_clip("timeline");
  c->goto_and_stop(7);
  plat::LogCapture cap;
  c->goto_and_play("nowhere");
  c->goto_and_stop(31);
  c->goto_and_stop(0);
  EXPECT_EQ(c->current_frame(), 7);
  EXPECT_FALSE(c->is_playing());
  EXPECT_EQ(cap.lines().size(), 3u);
}

TEST_F(ClipTest, AuthoredActionsLoopWithinSegmentsAndStop) {
  auto c = plat::assets().make_clip("looper");
  host_.stage().root().add_child(c);
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    host_.tick();
    seen.push_back(c->current_frame());
  }
  // frame 4 jumps back to "front" at once, so 4 is never shown
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3, 1, 2}));
  c->goto_and_play("back");
  host_.ticks(3);
  EXPECT_EQ(c->current_frame(), 5);  // 6, 7, then 8 -> back
  c->goto_and_play(11);
  host_.tick();
  EXPECT_EQ(c->current_frame(), 12);
  EXPECT_FALSE(c->is_playing());
  host_.tick();
  EXPECT_EQ(c->current_frame(), 12);
}

// A clip remembers the frames around it that have no action; jumps in any order must still
// meet every action where the definition puts it.
TEST_F(ClipTest, JumpsInAnyOrderMeetEveryAuthoredAction) {
  auto c = plat::assets().make_clip("looper");
  struct Case { int go; int frame; bool playing; };
  const Case cases[] = {{3, 3, false}, {4, 1, true},  {2, 2, false}, {8, 5, true},  {7, 7, false},
                        {12, 12, false}, {5, 5, false}, {4, 1, true}, {9, 9, false}, {11, 11, false},
                        {1, 1, false}, {8, 5, true}};
  for (const Case& k : cases) {
    c->goto_and_stop(k.go);
    EXPECT_EQ(c->current_frame(), k.frame) << "sent to " << k.go;
    EXPECT_EQ(c->is_playing(), k.playing) << "sent to " << k.go;
  }
}

TEST_F(ClipTest, FirstFrameActionHoldsFromCreation) {
  auto pages = plat::assets().make_clip("pages");
  auto skipper = plat::assets().make_clip("skipper");
  host_.stage().root().add_child(pages);
  host_.stage().root().add_child(skipper);
  EXPECT_FALSE(pages->is_playing());
  EXPECT_EQ(skipper->current_frame(), 3);
  host_.ticks(2);
  EXPECT_EQ(pages->current_frame(), 1);
  EXPECT_EQ(skipper->current_frame(), 3);
  pages->goto_and_play("two");
  host_.tick();
  EXPECT_EQ(pages->current_frame(), 3);
  host_.tick();  // wraps onto frame 1, whose action stops it again
  EXPECT_EQ(pages->current_frame(), 1);
  EXPECT_FALSE(pages->is_playing());
}

TEST_F(ClipTest, CodeActionRunsEachTimeItsFrameIsShownAndNeverTwice) {
  auto c = plat::assets().make_clip("looper");
  host_.stage().root().add_child(c);
  int runs = 0;
  c->set_frame_action(3, [&] { ++runs; });
  c->set_frame_action(3, [&] { ++runs; });  // replaces, so one run per visit
  host_.ticks(6);                            // 2 3 1 2 3 1
  EXPECT_EQ(runs, 2);
  c->set_frame_action(3, nullptr);
  host_.ticks(3);
  EXPECT_EQ(runs, 2);
}

TEST_F(ClipTest, ActionThatRemovesItsOwnClipIsSafe) {
  auto c = plat::assets().make_clip("boom");
  host_.stage().root().add_child(c);
  std::weak_ptr<plat::Clip> watch = c;
  c->set_frame_action(5, [raw = c.get()] { raw->remove_from_parent(); });
  c.reset();
  host_.ticks(6);
  EXPECT_TRUE(watch.expired());
}

TEST_F(ClipTest, TemplateGivesEndLabelAndStop) {
  auto c = plat::assets().make_clip("boom");
  EXPECT_EQ(c->total_frames(), 5);
  EXPECT_EQ(c->frame_of_label("end"), 5);
  host_.stage().root().add_child(c);
  host_.ticks(10);
  EXPECT_EQ(c->current_label(), "end");
  EXPECT_FALSE(c->is_playing());
}

// Overlapping ranges (the first listed wins), a frame of no range and an open end: the clip
// keeps the range it stands in across frames, so every way of reaching a frame must still
// show the look the definition gives it, with its bounds.
TEST_F(ClipTest, LookAndBoundsFollowTheFirstRangeOfEveryFrameReached) {
  auto c = plat::assets().make_clip("layered");
  host_.stage().root().add_child(c);
  auto expect_frame = [&](const char* how) {
    const int f = c->current_frame();
    const plat::Look* want = c->definition()->look_at(f);
    EXPECT_EQ(c->look(), want) << how << " frame " << f;
    const double side = want ? want->bounds().w : 0;
    EXPECT_EQ(c->local_bounds().w, side) << how << " frame " << f;
  };
  for (int f = 1; f <= 12; ++f) {
    c->goto_and_stop(f);
    expect_frame("forwards");
  }
  for (int f = 12; f >= 1; --f) {
    c->goto_and_stop(f);
    expect_frame("backwards");
  }
  for (int f : {7, 5, 9, 2, 11, 6, 9, 10, 4, 8, 3, 12, 1}) {
    c->goto_and_stop(f);
    expect_frame("jumping");
  }
  c->goto_and_play(1);
  for (int i = 0; i < 24; ++i) {
    host_.ticks(1);
    expect_frame("playing");
  }
}

// The same rule over random lists of ranges: starts before the first frame, open ends,
// empty ranges, nesting and ties, as a pack may give them.
TEST_F(ClipTest, LookOfEveryFrameIsTheFirstRangeHoldingItForAnyListOfRanges) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    std::mt19937 rng(seed);
    auto def = std::make_shared<plat::ClipDef>();
    def->total_frames = 40;
    const int ranges = static_cast<int>(rng() % 7);
    for (int i = 0; i < ranges; ++i) {
      plat::LookRange r;
      r.from = static_cast<int>(rng() % 42);
      r.to = rng() % 4 == 0 ? 0 : static_cast<int>(rng() % 42);
      r.look.shapes.push_back({});
      def->looks.push_back(r);
    }
    plat::Clip c(def);
    for (int f : {1, 40, 2, 39, 20, 21, 3}) {
      c.goto_and_stop(f);
      ASSERT_EQ(c.look(), def->look_at(f)) << "seed " << seed << " frame " << f;
    }
    for (int f = 1; f <= 40; ++f) {
      c.goto_and_stop(f);
      ASSERT_EQ(c.look(), def->look_at(f)) << "seed " << seed << " frame " << f;
    }
  }
}

// A playing clip takes most steps without entering each frame. Over random definitions
// (looks of different sizes, stops, jumps to frames, labels and nowhere, chains and loops
// of jumps) and random gotos between passes, it must show what a clip entering frame by
// frame shows: the same frame, play state, look and log, and bounds that its parent's
// cache still answers right. The second clip has a code action on a frame it never
// reaches, which keeps it entering frame by frame.
TEST_F(ClipTest, StepsTakenWholeShowWhatEnteringFrameByFrameShows) {
  plat::LogCapture quiet;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    auto def = std::make_shared<plat::ClipDef>();
    const int total = 2 + pick(14);
    def->total_frames = total;
    for (int i = pick(6); i > 0; --i) {
      plat::LookRange r;
      r.from = pick(total + 2);
      r.to = pick(4) == 0 ? 0 : pick(total + 2);
      plat::Shape box;
      box.box = {0, 0, 1.0 + pick(3), 1.0 + pick(3)};
      r.look.shapes.push_back(box);
      def->looks.push_back(r);
    }
    for (int i = pick(4); i > 0; --i) def->labels[1 + pick(total)] = pick(2) ? "a" : "b";
    for (int i = pick(5); i > 0; --i) {
      plat::FrameAction a;
      a.kind = static_cast<plat::FrameAction::Kind>(pick(3));
      if (pick(4) == 0) a.label = pick(3) ? "a" : "nowhere";
      else a.frame = pick(total + 2);  // 0 and total + 1 have no frame
      def->actions[1 + pick(total)] = a;
    }
    if (pick(4) == 0) {  // two frames that jump to each other until the chain gives up
      const int p = 1 + pick(total), q = 1 + pick(total);
      def->actions[p] = {plat::FrameAction::Kind::goto_and_play, q, ""};
      def->actions[q] = {plat::FrameAction::Kind::goto_and_play, p, ""};
    }
    auto root_a = std::make_shared<plat::DisplayObject>(), root_b = std::make_shared<plat::DisplayObject>();
    auto a = std::make_shared<plat::Clip>(def), b = std::make_shared<plat::Clip>(def);
    b->set_frame_action(total + 1, [] {});
    root_a->add_child(a);
    root_b->add_child(b);
    for (int pass = 0; pass < 60; ++pass) {
      const std::string at = "seed " + std::to_string(seed) + " pass " + std::to_string(pass);
      if (pick(8) == 0) {
        const int f = pick(total + 1);  // 0: a goto that misses
        const bool play = pick(3) != 0;
        play ? a->goto_and_play(f) : a->goto_and_stop(f);
        play ? b->goto_and_play(f) : b->goto_and_stop(f);
      }
      if (pick(10) == 0) root_a->local_bounds(), root_b->local_bounds();  // caches taken mid-run
      plat::LogCapture log_a;
      plat::advance_timelines(*root_a);
      const size_t lines_a = log_a.lines().size();
      plat::LogCapture log_b;
      plat::advance_timelines(*root_b);
      ASSERT_EQ(lines_a, log_b.lines().size()) << at;
      ASSERT_EQ(a->current_frame(), b->current_frame()) << at;
      ASSERT_EQ(a->is_playing(), b->is_playing()) << at;
      ASSERT_EQ(a->look(), def->look_at(a->current_frame())) << at;
      const plat::Look* look = def->look_at(a->current_frame());
      const plat::Rect fresh = look ? look->bounds() : plat::Rect{};
      const plat::Rect cached = root_a->local_bounds();
      ASSERT_EQ(cached.x, fresh.x) << at;
      ASSERT_EQ(cached.y, fresh.y) << at;
      ASSERT_EQ(cached.w, fresh.w) << at;
      ASSERT_EQ(cached.h, fresh.h) << at;
    }
  }
}

TEST_F(ClipTest, PerFrameChildrenAreMadeFreshOnEnteringTheirRange) {
  auto c = plat::assets().make_clip("host");
  c->stop();
  ASSERT_NE(c->child("always"), nullptr);
  EXPECT_EQ(c->child("middle"), nullptr);
  c->goto_and_stop(3);
  auto* first = c->child("middle");
  ASSERT_NE(first, nullptr);
  std::weak_ptr<plat::DisplayObject> first_ref = first->ptr();
  c->goto_and_stop(4);
  EXPECT_EQ(c->child("middle"), first);  // still in range: same instance
  c->goto_and_stop(5);
  EXPECT_EQ(c->child("middle"), nullptr);
  EXPECT_TRUE(first_ref.expired());
  ASSERT_NE(c->child("late"), nullptr);
  c->goto_and_stop(3);
  auto* second = c->child("middle");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first_ref.expired());
  // authored z order: always, then middle
  EXPECT_EQ(c->index_of(c->child("always")), 0);
  EXPECT_EQ(c->index_of(second), 1);
}

TEST_F(ClipTest, ClipMadeOrMovedDuringATickShowsThatFrameThenAdvances) {
  auto parent = plat::assets().make_clip("timeline");
  host_.stage().root().add_child(parent);
  std::shared_ptr<plat::Clip> made;
  // made inside the advance pass, by an action of a clip visited earlier
  parent->set_frame_action(2, [&] {
    made = plat::assets().make_clip("timeline");
    parent->add_child(made);
  });
  host_.tick();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->current_frame(), 1);
  host_.tick();
  EXPECT_EQ(made->current_frame(), 2);

  // sent to a frame during the frame logic: shows it this tick, the next one after
  made->goto_and_play(10);
  EXPECT_EQ(made->current_frame(), 10);
  host_.tick();
  EXPECT_EQ(made->current_frame(), 11);

  // made and moved by a timer, which runs first in its tick: the frame logic still sees them
  std::shared_ptr<plat::Clip> by_timer;
  auto timer = plat::set_timeout(1, [&] {
    by_timer = plat::assets().make_clip("timeline");
    parent->add_child(by_timer);
    made->goto_and_play(20);
  });
  std::vector<int> seen;
  host_.stage().on_frame = [&] {
    if (by_timer) seen = {by_timer->current_frame(), made->current_frame()};
  };
  host_.tick();
  EXPECT_EQ(seen, (std::vector<int>{1, 20}));
  host_.tick();
  EXPECT_EQ(seen, (std::vector<int>{2, 21}));
}

// A clip whose own action takes it off the stage, or freezes it, takes its children along:
// they do not step on a subtree that has left or stands still.
TEST_F(ClipTest, ChildrenOfAClipThatLeavesOrFreezesInItsOwnActionDoNotStep) {
  struct Case { const char* what; std::function<void(plat::Clip&)> act; };
  const Case cases[] = {
      {"leaves", [](plat::Clip& c) { c.remove_from_parent(); }},
      {"freezes", [](plat::Clip& c) { c.frozen = true; }},
  };
  for (const auto& k : cases) {
    auto parent = plat::assets().make_clip("timeline");
    auto child = plat::assets().make_clip("timeline");
    parent->add_child(child);
    host_.stage().root().add_child(parent);
    parent->set_frame_action(2, [raw = parent.get(), &k] { k.act(*raw); });
    host_.tick();
    EXPECT_EQ(parent->current_frame(), 2) << k.what;
    EXPECT_EQ(child->current_frame(), 1) << k.what;
    parent->remove_from_parent();
  }
}

// The pass visits objects by address; an action that ends others on its turn must leave
// the walk sound: the ended ones are passed over, the rest step once. The holder and the
// middle child are allocated on their own, so that a look at either after its end is a
// read of freed memory the sanitizers report.
TEST_F(ClipTest, ActionThatEndsOthersDuringThePassLeavesTheWalkSound) {
  struct Probe : plat::DisplayObject {
    explicit Probe(bool& ended) : ended_(ended) {}
    ~Probe() override { ended_ = true; }
    bool& ended_;
  };
  enum class Act { end_later_sibling, end_whole_holder, rebuild_in_place };
  struct Case { const char* what; Act act; };
  const Case cases[] = {{"a later sibling ends", Act::end_later_sibling},
                        {"the holder ends with all its children", Act::end_whole_holder},
                        {"a new object takes an ended sibling's place", Act::rebuild_in_place}};
  for (const auto& k : cases) {
    bool holder_ended = false, b_ended = false;
    std::shared_ptr<plat::DisplayObject> holder(new Probe(holder_ended));
    auto a = plat::assets().make_clip("timeline");
    std::shared_ptr<plat::DisplayObject> b(new Probe(b_ended));
    auto c = plat::assets().make_clip("timeline");
    holder->add_child(a);
    holder->add_child(b);
    holder->add_child(c);
    host_.stage().root().add_child(holder);
    std::weak_ptr<plat::DisplayObject> watch_c = c;
    std::weak_ptr<plat::Clip> rebuilt;
    a->set_frame_action(2, [&, h = holder.get()] {
      switch (k.act) {
        case Act::end_later_sibling: h->remove_child(h->child_at(1)); break;
        case Act::end_whole_holder: h->remove_from_parent(); break;
        case Act::rebuild_in_place: {
          h->remove_child(h->child_at(1));
          auto fresh = plat::assets().make_clip("timeline");
          rebuilt = fresh;
          h->add_child_at(fresh, 1);
          break;
        }
      }
    });
    const auto keep_c = k.act == Act::end_whole_holder ? nullptr : c;
    plat::DisplayObject* const h = holder.get();
    holder.reset();
    a.reset();
    b.reset();
    c.reset();
    host_.tick();
    EXPECT_TRUE(b_ended) << k.what;
    if (k.act == Act::end_whole_holder) {
      EXPECT_TRUE(holder_ended) << k.what;
      EXPECT_TRUE(watch_c.expired()) << k.what;
      continue;
    }
    EXPECT_EQ(keep_c->current_frame(), 2) << k.what;
    if (auto fresh = rebuilt.lock()) {
      // Made during the pass: it shows its first frame through this tick.
      EXPECT_EQ(fresh->current_frame(), 1) << k.what;
    }
    h->remove_from_parent();
  }
}

// A stopped clip with no children is passed over without a look; one that an earlier
// sibling's action starts, or gives a child, is stepped in the same pass, and so is a clip
// that a childless clip's own action takes under it.
TEST_F(ClipTest, ClipStartedOrFilledDuringThePassStepsInIt) {
  enum class Act { start_later, fill_later, fill_itself };
  struct Case { const char* what; Act act; };
  const Case cases[] = {{"a later sibling started", Act::start_later},
                        {"a later sibling given a playing child", Act::fill_later},
                        {"a playing child taken by the acting clip", Act::fill_itself}};
  for (const auto& k : cases) {
    auto holder = std::make_shared<plat::DisplayObject>();
    auto a = plat::assets().make_clip("timeline");
    auto later = plat::assets().make_clip("timeline");
    auto grandchild = plat::assets().make_clip("timeline");
    later->stop();
    holder->add_child(a);
    holder->add_child(later);
    host_.stage().root().add_child(holder);
    a->set_frame_action(2, [&] {
      switch (k.act) {
        case Act::start_later: later->play(); break;
        case Act::fill_later: later->add_child(grandchild); break;
        case Act::fill_itself: a->add_child(grandchild); break;
      }
    });
    host_.tick();
    EXPECT_EQ(a->current_frame(), 2) << k.what;
    EXPECT_EQ(later->current_frame(), k.act == Act::start_later ? 2 : 1) << k.what;
    if (k.act != Act::start_later) {
      EXPECT_EQ(grandchild->current_frame(), 2) << k.what;
    }
    holder->remove_from_parent();
  }
}

// The pass leaves a node's list once every child it steps into is behind it and nothing
// changed, and it tells ended objects by address and change count. Two identical trees, one
// walked by the pass and one by the plain rule (a snapshot of weak references, skipping those
// gone or moved), go through the same actions: stopping, starting, moving, freezing and
// ending others, making new clips and emptying lists, inside the walk and between passes.
TEST_F(ClipTest, PassStepsWhatAPlainWalkOfSnapshotsSteps) {
  enum Op { detach, move_under, play, stop, end, make_under, rewind, freeze, empty, kOps };
  struct Act { int frame, op, a, b; };
  struct Plan {
    int parent;  // -1: the root
    int kind;    // 0 playing clip, 1 stopped clip, 2 container
    std::vector<Act> acts;
  };
  struct World {
    std::shared_ptr<plat::DisplayObject> root = std::make_shared<plat::DisplayObject>();
    std::vector<std::shared_ptr<plat::DisplayObject>> owned;
    plat::DisplayObject* at(int i) const { return i < static_cast<int>(owned.size()) ? owned[i].get() : nullptr; }
    void apply(int op, int a, int b) {
      plat::DisplayObject* x = at(a);
      if (!x) return;
      auto* clip = dynamic_cast<plat::Clip*>(x);
      switch (op) {
        case detach: x->remove_from_parent(); break;
        case move_under:
          if (plat::DisplayObject* y = at(b)) y->add_child_at(owned[a], static_cast<size_t>(a % 3));
          break;
        case play: if (clip) clip->play(); break;
        case stop: if (clip) clip->stop(); break;
        case end:
          x->remove_from_parent();
          owned[a].reset();
          break;
        case make_under: {
          auto fresh = plat::assets().make_clip("timeline");
          owned.push_back(fresh);
          x->add_child(fresh);
          break;
        }
        case rewind: if (clip) clip->goto_and_stop(1); break;
        case freeze: x->frozen = !x->frozen; break;
        case empty: x->remove_all_children(); break;
      }
    }
    int index_of(const plat::DisplayObject* o) const {
      if (!o) return -2;
      if (o == root.get()) return -1;
      for (size_t i = 0; i < owned.size(); ++i)
        if (owned[i].get() == o) return static_cast<int>(i);
      return -3;
    }
    // Index, parent, frame and playing of every object, and its children in order.
    std::string state() const {
      std::string out;
      for (size_t i = 0; i < owned.size(); ++i) {
        const plat::DisplayObject* o = owned[i].get();
        out += std::to_string(i) + ":";
        if (!o) { out += "gone\n"; continue; }
        out += " parent " + std::to_string(index_of(o->parent()));
        if (auto* c = dynamic_cast<const plat::Clip*>(o))
          out += " frame " + std::to_string(c->current_frame()) + (c->is_playing() ? " playing" : " stopped");
        out += o->frozen ? " frozen [" : " [";
        for (const auto& k : o->children()) out += std::to_string(index_of(k.get())) + " ";
        out += "]\n";
      }
      return out;
    }
  };
  // What the count of walked children must be, everywhere below the root.
  std::function<void(const plat::DisplayObject&)> counts_hold = [&](const plat::DisplayObject& o) {
    uint32_t walked = 0;
    for (const auto& k : o.children()) {
      walked += k->walked() ? 1 : 0;
      counts_hold(*k);
    }
    ASSERT_EQ(o.walked_children(), walked);
  };
  std::function<void(plat::DisplayObject&, uint64_t)> plain_walk = [&](plat::DisplayObject& node, uint64_t pass) {
    if (node.frozen) return;
    const std::weak_ptr<plat::DisplayObject> self = node.weak_from_this();
    plat::DisplayObject* parent = node.parent();
    node.advance(pass);
    if (self.expired() || node.parent() != parent || node.frozen) return;
    const std::vector<std::weak_ptr<plat::DisplayObject>> kids(node.children().begin(), node.children().end());
    for (const auto& w : kids) {
      if (self.expired()) break;
      // Not held through its walk: an action that ends it must end it then and there.
      plat::DisplayObject* k = w.lock().get();
      if (k && k->parent() == &node) plain_walk(*k, pass);
    }
  };

  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const int n = 12 + pick(20);
    std::vector<Plan> plans(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      Plan& p = plans[static_cast<size_t>(i)];
      p.parent = i == 0 ? -1 : pick(i + 1) - 1;
      p.kind = pick(4) == 0 ? 2 : pick(3) == 0 ? 1 : 0;
      if (p.kind != 2)
        for (int k = pick(4); k > 0; --k) p.acts.push_back({2 + pick(29), pick(kOps), pick(n), pick(n)});
    }
    std::vector<Act> between(120);
    for (auto& b : between) b = {0, pick(kOps), pick(n), pick(n)};

    World worlds[2];
    for (World& w : worlds) {
      host_.stage().root().add_child(w.root);
      for (int i = 0; i < n; ++i) {
        const Plan& p = plans[static_cast<size_t>(i)];
        std::shared_ptr<plat::DisplayObject> o;
        if (p.kind == 2) {
          o = std::make_shared<plat::DisplayObject>();
        } else {
          auto c = plat::assets().make_clip("timeline");
          if (p.kind == 1) c->stop();
          for (const Act& a : p.acts) c->set_frame_action(a.frame, [&w, a] { w.apply(a.op, a.a, a.b); });
          o = c;
        }
        (p.parent < 0 ? *w.root : *w.owned[static_cast<size_t>(p.parent)]).add_child(o);
        w.owned.push_back(o);
      }
      w.root->remove_from_parent();
    }
    for (size_t step = 0; step < between.size(); ++step) {
      for (World& w : worlds) w.apply(between[step].op, between[step].a, between[step].b);
      // Both walks in one pass, so that clips made in either show their first frame through it.
      plat::begin_timeline_pass();
      plain_walk(*worlds[1].root, plat::current_timeline_pass());
      plat::advance_timelines(*worlds[0].root);
      ASSERT_EQ(worlds[0].state(), worlds[1].state()) << "seed " << seed << ", pass " << step;
      counts_hold(*worlds[0].root);
      for (const auto& o : worlds[0].owned)
        if (o && !o->parent()) counts_hold(*o);
    }
  }
}

TEST_F(ClipTest, FrozenSubtreeStandsStill) {
  auto outer = std::make_shared<plat::DisplayObject>();
  auto inner = plat::assets().make_clip("timeline");
  auto free = plat::assets().make_clip("timeline");
  outer->add_child(inner);
  host_.stage().root().add_child(outer);
  host_.stage().root().add_child(free);
  outer->frozen = true;
  host_.ticks(3);
  EXPECT_EQ(inner->current_frame(), 1);
  EXPECT_EQ(free->current_frame(), 4);
  outer->frozen = false;
  host_.tick();
  EXPECT_EQ(inner->current_frame(), 2);
}

TEST_F(ClipTest, UnknownNameGivesEmptyClipAndLogLine) {
  plat::LogCapture cap;
  auto c = plat::assets().make_clip("no_such_clip");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->total_frames(), 1);
  EXPECT_EQ(c->name, "no_such_clip");
  EXPECT_EQ(cap.count("no_such_clip"), 1u);
}

}  // namespace
