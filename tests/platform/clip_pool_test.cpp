/*
 * Checks that a ClipPool uses a clip again once nobody else holds it or a part of it, and that it
 * then looks and plays like a new one. take() hands out a shared pointer while the pool keeps its
 * own, so dropping that pointer is what gives a clip back. wear() changes a clip in many ways, and
 * describe() turns a clip and what is below it into text to compare with one made directly from
 * the pack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "host/headless.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clip_pool.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "test_support.h"

using testing_support::load_manifest;

namespace {

// A flash with a child on every frame, one on frames 3-4 only, and a nested caption like the
// damage number's; and a clip that stops on its first frame.
const char* kManifest = R"({
  "clips": {
    "flash": {"frames": 6, "labels": {"1": "start", "6": "end"}, "actions": {"6": "stop"}, "children": [
      {"name": "ring", "def": {"frames": 2}},
      {"name": "late", "from": 3, "to": 4, "def": {"frames": 1}},
      {"name": "caption", "y": -30, "def": {"children": [
        {"name": "text", "x": -40, "y": -10, "text": {"text": "", "size": 16, "color": "#000000", "w": 80, "h": 22, "align": "center"}}]}}]},
    "still": {"frames": 3, "actions": {"1": "stop"}}
  }
})";

// Everything a user of a clip can see, below it too.
void describe(const plat::DisplayObject& o, std::ostream& out) {
  const auto& c = o.color;
  out << o.name << " x" << o.x << " y" << o.y << " s" << o.scale_x << "," << o.scale_y << " r" << o.rotation << " a"
      << o.alpha << " v" << o.visible << " m" << o.mouse_enabled << o.mouse_children << " f" << o.frozen << " c"
      << c.r_mul << "," << c.g_mul << "," << c.b_mul << "," << c.a_mul << "," << c.r_off << "," << c.g_off << ","
      << c.b_off << "," << c.a_off;
  if (auto* clip = dynamic_cast<const plat::Clip*>(&o))
    out << " frame" << clip->current_frame() << " playing" << clip->is_playing() << " '" << clip->current_label() << "'";
  if (auto* t = dynamic_cast<const plat::TextField*>(&o))
    out << " text'" << t->text << "' " << t->size << " " << t->text_color << " " << t->box_width << "x" << t->box_height
        << " " << t->align << t->input << t->password << t->max_chars;
  out << " [";
  // Children are written in list order, so one that was raised to the top and not put back shows
  // as a difference.
  for (const auto& child : o.children()) describe(*child, out);
  out << "] ";
}

std::string describe(const plat::DisplayObject& o) {
  std::ostringstream out;
  describe(o, out);
  return out.str();
}

// What a game may do to a clip while it is shown.
void wear(plat::Clip& c, bool& actionRan) {
  // Frame 4 of "flash" lies in the range of its child "late"; "still" has 3 frames, so min() gives
  // 3 there.
  c.goto_and_stop(std::min(4, c.total_frames()));
  c.x = 5;
  c.y = -3;
  c.scale_x = 2;
  c.scale_y = 0.5;
  c.rotation = 30;
  c.alpha = 0.4;
  c.visible = false;
  c.mouse_enabled = false;
  c.tint(0xff0000, 0.5);
  c.frozen = true;
  c.name = "renamed";
  // The clip keeps this beyond the call together with a reference to the caller's flag, so the
  // flag must outlive any playing of the clip.
  c.set_frame_action(2, [&actionRan] { actionRan = true; });
  c.add_child(std::make_shared<plat::DisplayObject>());
  // "still" has no ring and no caption, so these blocks change "flash" alone.
  if (auto* ring = c.child_as<plat::Clip>("ring")) {
    ring->goto_and_stop(2);
    ring->x = 11;
    c.raise_to_top(ring);
  }
  // These changes lie below the clip, down to the text inside its caption; a reset of the clip's
  // own fields would leave them.
  if (auto* caption = c.child_as<plat::Clip>("caption")) {
    caption->x = 99;
    caption->add_child(std::make_shared<plat::DisplayObject>());
    if (auto* text = caption->child_as<plat::TextField>("text")) {
      text->text = "1234";
      text->text_color = 0xff3300;
      text->size = 30;
      text->box_width = 10;
    }
  }
}

class ClipPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { load_manifest(kManifest); }
  host::Headless host_{host::HostOptions{30, "", false}};
  // Declared after host_ and so destroyed before it, while the host still exists.
  plat::ClipPool pool_;
};

TEST_F(ClipPoolTest, AClipHandedBackComesOutAgainAsANewClipWouldBe) {
  for (const char* name : {"flash", "still"}) {
    SCOPED_TRACE(name);
    bool actionRan = false;
    auto first = pool_.take(name);
    // A plain pointer, because a shared one would count as a user and prevent the reuse.
    const plat::Clip* was = first.get();
    first->play();
    wear(*first, actionRan);
    first.reset();

    auto again = pool_.take(name);
    EXPECT_EQ(again.get(), was) << "the clip is used again";
    auto fresh = plat::assets().make_clip(name);
    EXPECT_EQ(describe(*again), describe(*fresh));

    // Its old frame action is gone, and it plays on as a new one does.
    host_.stage().root().add_child(again);
    host_.stage().root().add_child(fresh);
    // Three ticks take "flash" past frame 2, where wear() put its action, so a leftover one would
    // set the flag.
    host_.ticks(3);
    EXPECT_FALSE(actionRan);
    EXPECT_EQ(describe(*again), describe(*fresh));
    again->remove_from_parent();
    fresh->remove_from_parent();
  }
}

TEST_F(ClipPoolTest, AClipStillHeldElsewhereIsNotHandedOutAndIsLeftAsItIs) {
  struct Case {
    const char* holder;
    // Returns the reference the test has to keep, or an empty one where the stage or the deferred
    // list does the holding.
    std::function<std::shared_ptr<void>(const plat::ClipPtr&)> hold;
  };
  const Case cases[] = {
      {"its user", [](const plat::ClipPtr& c) { return std::shared_ptr<void>(c); }},
      {"a parent on the stage",
       [this](const plat::ClipPtr& c) {
         host_.stage().root().add_child(c);
         return std::shared_ptr<void>();
       }},
      {"a deferred release", [](const plat::ClipPtr& c) {
         plat::keep_alive(c);
         return std::shared_ptr<void>();
       }},
      {"a user of its caption", [](const plat::ClipPtr& c) {
         // Holds the caption but not the clip, so the clip's own reference count does not show
         // that it is in use.
         return std::shared_ptr<void>(c->child("caption")->ptr());
       }},
      {"a user of the caption's text", [](const plat::ClipPtr& c) {
         return std::shared_ptr<void>(c->find("text")->ptr());
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.holder);
    // Forgets the clips of the previous case, which could otherwise be served here.
    pool_.clear();
    auto first = pool_.take("flash");
    plat::Clip* was = first.get();
    first->x = 7;
    first->find_as<plat::TextField>("text")->text = "42";
    // Held before first is dropped, so the clip is not free at any moment in between.
    auto held = k.hold(first);
    first.reset();

    auto other = pool_.take("flash");
    EXPECT_NE(other.get(), was);
    EXPECT_EQ(was->x, 7) << "the held clip is not reset";
    EXPECT_EQ(was->find_as<plat::TextField>("text")->text, "42");
    other.reset();

    // Once let go, it is the pool's again.
    held.reset();
    // Ends the stage's hold, and the next line the deferred one; held.reset() dealt with the three
    // cases that return a reference.
    was->remove_from_parent();
    plat::release_deferred();
    // other is free by now too, and the clip made first is the one expected.
    EXPECT_EQ(pool_.take("flash").get(), was);
  }
}

TEST_F(ClipPoolTest, ClearingLetsGoOfTheKeptClipsWhileThoseInUseLiveOn) {
  auto shown = pool_.take("flash");
  // shown is in use, so this makes a second "flash". With "still" that is 3, since kept() counts
  // clips in use as well.
  pool_.take("flash");
  pool_.take("still");
  EXPECT_EQ(pool_.kept(), 3u);
  std::weak_ptr<plat::Clip> shownWatch = shown;
  pool_.clear();
  EXPECT_EQ(pool_.kept(), 0u);
  EXPECT_FALSE(shownWatch.expired());
  shown.reset();
  EXPECT_TRUE(shownWatch.expired()) << "nothing keeps it once its user lets go";
}

TEST_F(ClipPoolTest, AnUnknownNameOrAReloadedPackIsNeverServedFromTheShelf) {
  plat::LogCapture log;
  auto unknown = pool_.take("nowhere");
  EXPECT_EQ(unknown->total_frames(), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  // The clip for an unknown name is handed out but not kept, so it cannot hide a definition loaded
  // later.
  EXPECT_EQ(pool_.kept(), 0u);

  // A weak pointer does not hold the clip, which leaves the pool as its owner.
  std::weak_ptr<plat::Clip> old = pool_.take("flash");
  load_manifest(R"({"clips": {"flash": {"frames": 9}}})");
  // 9 frames instead of 6 show that the kept clip was not served under the same name.
  EXPECT_EQ(pool_.take("flash")->total_frames(), 9);
  EXPECT_TRUE(old.expired()) << "the clip of the old pack is let go";
}

}  // namespace
