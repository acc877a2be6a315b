// Real pixels from the renderer drawing into an offscreen surface.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "host/window/letterbox.h"
#include "host/window/renderer.h"
#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "test_support.h"
#include "window_support.h"

namespace {

using window_testing::count_pixels;
using window_testing::near_colour;

// Colours are 0xRRGGBB, the layout that near_colour and the ink predicates below take apart by
// shifts of 16, 8 and 0. kGreen is 0x00c000 rather than full green because the manifest fills its
// bar and framed box with #00c000.
constexpr uint32_t kWhite = 0xffffff, kRed = 0xff0000, kBlue = 0x0000ff, kGreen = 0x00c000;

// The probes below are worked out from these shapes, so a changed size means changed probes. The
// bar runs from y -10 to 10, which puts its origin in the middle of its left edge, and rotation
// swings it about that point. The notched polygon is open between x 30 and 60 below y 30. The
// framed box has a stroke of 8 centred on its edge, 4 pixels to either side.
const char* kManifest = R"({"clips": {
  "red_box":  {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 60, "fill": "#ff0000"}]}},
  "blue_box": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 60, "fill": "#0000ff"}]}},
  "bar":      {"look": {"shapes": [{"shape": "rect", "x": 0, "y": -10, "w": 100, "h": 20, "fill": "#00c000"}]}},
  "disc":     {"look": {"shapes": [{"shape": "circle", "cx": 0, "cy": 0, "r": 40, "fill": "#ff8000"}]}},
  "notched":  {"look": {"shapes": [{"shape": "polygon", "fill": "#0000ff",
                "points": [0, 0, 90, 0, 90, 90, 60, 90, 60, 30, 30, 30, 30, 90, 0, 90]}]}},
  "framed":   {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 60, "fill": "#00c000",
                "stroke": "#000000", "stroke_width": 8}]}},
  "wire":     {"look": {"shapes": [{"shape": "line", "points": [0, 0, 200, 0], "stroke": "#800080", "stroke_width": 6}]}},
  "faint":    {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 60, "fill": "#ff0000", "alpha": 0.5}]}},
  "two_looks": {"frames": 2, "looks": [
    {"from": 1, "to": 1, "shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 60, "fill": "#ff0000"}]},
    {"from": 2, "to": 2, "shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 60, "fill": "#0000ff"}]}]},
  "labelled": {"look": {"caption": {"text": "HELLO", "size": 30, "color": "#000000", "x": 0, "y": 0}}}
}})";

// A pixel of the captured image, in image coordinates rather than stage ones, and the colour
// expected there.
struct Probe {
  int x, y;
  uint32_t want;
};

// One scene and the pixels that prove it. The tolerance applies to each channel separately; the
// default of 3 takes up rounding, as when half of 255 is 127.5 and the probe says 0x80.
struct DrawCase {
  const char* name;
  std::function<void(plat::DisplayObject& root)> build;
  std::vector<Probe> probes;
  int tolerance = 3;
};

// The position is local to the parent, so a turned or faded holder acts on the clip as well. The
// clip is returned so that a case can set one more property on it in the same expression. The
// manifest must be loaded first, which SetUp sees to.
plat::ClipPtr put(plat::DisplayObject& parent, const char* clip, double x, double y) {
  auto c = plat::assets().make_clip(clip);
  c->x = x;
  c->y = y;
  parent.add_child(c);
  return c;
}

class RenderTest : public window_testing::OffscreenTest {
 protected:
  // The base goes first: it resets the stage, takes root_ from it and sets the white background
  // that the kWhite probes rely on.
  void SetUp() override {
    OffscreenTest::SetUp();
    testing_support::load_manifest(kManifest);
  }
  testing_support::StrictAssets strict_;
};

// Probes sit just inside and just outside an expected edge. A box of 100 by 60 put at (100, 100)
// covers x 100 to 200 and y 100 to 160, so (150, 130) is red while x 90, x 210 and y 170 stay
// white.
TEST_F(RenderTest, DrawsLooksWithTheirTransformsColoursAndOrder) {
  // Blended colours are worked out over white: red at half alpha keeps 255 in red and leaves 127.5
  // in green and blue, hence 0xff8080. A half tint from red to blue gives 127.5 in both, hence
  // 0x800080. For the disc of radius 40, the point 35 right and 35 down is 49.5 from the centre:
  // outside the circle, yet inside its bounding square.
  const std::vector<DrawCase> cases = {
      {"a known clip at a known place", [](auto& r) { put(r, "red_box", 100, 100); },
       {{150, 130, kRed}, {90, 130, kWhite}, {210, 130, kWhite}, {150, 170, kWhite}}},
      {"rotated a quarter turn clockwise", [](auto& r) { put(r, "bar", 400, 200)->rotation = 90; },
       {{400, 250, kGreen}, {450, 205, kWhite}, {400, 190, kWhite}}},
      {"rotated and fully tinted",
       [](auto& r) {
         // Turned by 45 degrees about (400, 240), the bar's middle line passes 50 units along
         // through about (435, 275). The point (450, 240) is some 35 from that line, well beyond
         // the bar's half height of 10. A tint of 1.0 leaves nothing of the green.
         auto b = put(r, "bar", 400, 240);
         b->rotation = 45;
         b->tint(0x0000ff, 1.0);
       },
       {{435, 275, kBlue}, {450, 240, kWhite}}},
      {"half tinted", [](auto& r) { put(r, "red_box", 100, 100)->tint(0x0000ff, 0.5); }, {{150, 130, 0x800080}}},
      {"colour multiplier", [](auto& r) { put(r, "red_box", 100, 100)->color.r_mul = 0.5; }, {{150, 130, 0x800000}}},
      {"colour offset", [](auto& r) { put(r, "blue_box", 100, 100)->color.r_off = 255; }, {{150, 130, 0xff00ff}}},
      {"alpha", [](auto& r) { put(r, "red_box", 100, 100)->alpha = 0.5; }, {{150, 130, 0xff8080}}},
      {"alpha of the parent",
       [](auto& r) {
         // The alpha is set on the holder alone, so the expected 0xff8080 appears only if the
         // renderer carries it down to the child.
         auto holder = std::make_shared<plat::DisplayObject>();
         holder->alpha = 0.5;
         r.add_child(holder);
         put(*holder, "red_box", 100, 100);
       },
       {{150, 130, 0xff8080}}},
      {"alpha of a shape", [](auto& r) { put(r, "faint", 100, 100); }, {{150, 130, 0xff8080}}},
      {"hidden", [](auto& r) { put(r, "red_box", 100, 100)->visible = false; }, {{150, 130, kWhite}}},
      {"hidden parent",
       [](auto& r) {
         // The box keeps its own visible flag untouched; it has to vanish through its parent.
         auto holder = std::make_shared<plat::DisplayObject>();
         holder->visible = false;
         r.add_child(holder);
         put(*holder, "red_box", 100, 100);
       },
       {{150, 130, kWhite}}},
      {"later children on top",
       [](auto& r) {
         // The boxes share x 150 to 200. The probe at 175 tells which one was drawn last, and the
         // one at 120 shows that the red box is still there beside the overlap.
         put(r, "red_box", 100, 100);
         put(r, "blue_box", 150, 100);
       },
       {{175, 130, kBlue}, {120, 130, kRed}}},
      {"a child moved to the bottom",
       [](auto& r) {
         put(r, "red_box", 100, 100);
         auto blue = put(r, "blue_box", 150, 100);
         // Index 0 is drawn first, so the red box now covers the overlap at 175 although it was
         // added earlier. Blue still shows at 230, where red does not reach.
         r.set_child_index(blue.get(), 0);
       },
       {{175, 130, kRed}, {230, 130, kBlue}}},
      {"scaled", [](auto& r) { put(r, "red_box", 100, 100)->scale_x = 2; }, {{290, 130, kRed}, {310, 130, kWhite}}},
      {"inside a turned parent",
       [](auto& r) {
         // A half turn about (300, 300) sends the box's local point (50, 30) to (250, 270). The
         // white probe at (350, 330) is where that point would be without the turn.
         auto holder = std::make_shared<plat::DisplayObject>();
         holder->x = 300;
         holder->y = 300;
         holder->rotation = 180;
         r.add_child(holder);
         put(*holder, "red_box", 0, 0);
       },
       {{250, 270, kRed}, {350, 330, kWhite}}},
      {"ellipse", [](auto& r) { put(r, "disc", 400, 240); },
       {{400, 240, 0xff8000}, {437, 240, 0xff8000}, {435, 275, kWhite}}},
      {"concave polygon", [](auto& r) { put(r, "notched", 100, 100); },
       {{145, 160, kWhite}, {115, 160, kBlue}, {175, 160, kBlue}, {145, 110, kBlue}}},
      {"stroke over the edge", [](auto& r) { put(r, "framed", 100, 100); },
       {{101, 130, 0x000000}, {97, 130, 0x000000}, {150, 130, kGreen}}},
      {"line", [](auto& r) { put(r, "wire", 100, 300); }, {{200, 300, 0x800080}, {200, 310, kWhite}}},
      {"scaled to nothing", [](auto& r) { put(r, "red_box", 100, 100)->scale_x = 0; }, {{100, 130, kWhite}}},
      {"a position that is not a number",
       [](auto& r) {
         // The box without a usable position draws nothing, and the sibling after it must still
         // come out, so the bad value may not spoil the rest of the frame.
         put(r, "red_box", 100, 100)->x = std::nan("");
         put(r, "blue_box", 300, 100);
       },
       {{150, 130, kWhite}, {350, 130, kBlue}}},
      {"a translucent shape blown up far past the stage",
       [](auto& r) {
         // The disc becomes 4e10 units in radius, far beyond any pixel range, and has to cover the
         // stage evenly up to its corners. Half alpha makes double drawing visible: orange over
         // white once is 0xffc080, and a second layer would bring it down to about 0xffa040.
         auto d = put(r, "disc", 400, 240);
         d->alpha = 0.5;
         d->scale_x = d->scale_y = 1e9;
       },
       {{400, 240, 0xffc080}, {2, 2, 0xffc080}, {797, 477, 0xffc080}}},
      {"the look of the current frame", [](auto& r) { put(r, "two_looks", 100, 100)->goto_and_stop(2); },
       {{150, 130, kBlue}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The root is shared by the cases, so it is emptied before each one; a leftover clip would
    // otherwise colour the next case's white probes.
    root_->remove_all_children();
    c.build(*root_);
    auto img = draw();
    for (const auto& p : c.probes)
      EXPECT_TRUE(near_colour(img.at(p.x, p.y), p.want, c.tolerance))
          << "at " << p.x << "," << p.y << ": got " << std::hex << img.at(p.x, p.y) << " want " << p.want;
  }
}

// Polygons are triangulated once and the triangles kept; an outline that changes in place
// is drawn as it now is.
TEST_F(RenderTest, APolygonWhoseOutlineChangesIsDrawnAnew) {
  // look() returns the address of a member, so the outline can be edited in place while the
  // renderer keeps seeing the same Look pointer. Triangles remembered by that address alone would
  // go stale.
  struct Shaped : plat::DisplayObject {
    plat::Look own;
    const plat::Look* look() const override { return &own; }
  };
  auto obj = std::make_shared<Shaped>();
  plat::Shape poly;
  poly.kind = plat::Shape::Kind::polygon;
  poly.fill = kBlue;
  // A square of 90 with a notch from x 30 to 60, open at the bottom. With the object at (100,
  // 100), the probe (145, 160) is local (45, 60), inside the notch, and (115, 160) is local (15,
  // 60), in the left leg.
  poly.points = {{0, 0}, {90, 0}, {90, 90}, {60, 90}, {60, 30}, {30, 30}, {30, 90}, {0, 90}};
  obj->own.shapes.push_back(poly);
  obj->x = obj->y = 100;
  root_->add_child(obj);
  // The unchanged outline is drawn twice because the second frame is the one that can use
  // triangles kept from the first.
  for (int frame = 0; frame < 2; ++frame) {
    auto img = draw();
    EXPECT_TRUE(near_colour(img.at(145, 160), kWhite, 3)) << "the notch, frame " << frame;
    EXPECT_TRUE(near_colour(img.at(115, 160), kBlue, 3));
  }
  // The point (0, 60) lies on the left side, so these five points outline the full square and
  // local (45, 60) is now filled. The points are replaced inside the same Shape, with no new
  // object or Look.
  obj->own.shapes[0].points = {{0, 0}, {90, 0}, {90, 90}, {0, 90}, {0, 60}};
  auto img = draw();
  EXPECT_TRUE(near_colour(img.at(145, 160), kBlue, 3)) << "the notch is filled now";
}

// The stage of 800 by 480 is scaled by the smaller of the two ratios and centred. At 1600 by 480
// the scale is 1 with 400 pixels spare on either side, so the box starts at x 400 and x 350 is
// bar. At 800 by 960 there are 240 spare above, which puts y 270 in the box and y 200 in the bar.
// At 400 by 240 the box shrinks to 50 by 30.
TEST_F(RenderTest, StageIsLetterboxedIntoOtherSizes) {
  // The last size has the stage's own proportions and therefore no bars; its second probe checks
  // the white stage just past the box instead.
  struct Case {
    int w, h;
    Probe stage_pixel, bar;
  };
  // A red box at the stage's top left corner.
  const std::vector<Case> cases = {
      {1600, 480, {450, 30, kRed}, {350, 30, 0x000000}},  // wider: bars left and right
      {800, 960, {50, 270, kRed}, {50, 200, 0x000000}},   // taller: bars above and below
      {400, 240, {45, 25, kRed}, {55, 25, kWhite}},       // half size
  };
  put(*root_, "red_box", 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    host::Offscreen frame(c.w, c.h);
    ASSERT_TRUE(frame.ok());
    // The white is set on this frame's own renderer. The bars must stay black all the same, which
    // separates them from the stage's background.
    frame.renderer().set_background(kWhite);
    frame.draw(*root_);
    auto img = frame.capture();
    for (const auto& p : {c.stage_pixel, c.bar})
      EXPECT_TRUE(near_colour(img.at(p.x, p.y), p.want, 3)) << p.x << "," << p.y << " got " << std::hex << img.at(p.x, p.y);
  }
}

// Between what linear sampling leaves (about 140 here) and what nearest sampling does (over 200).
constexpr int kRotatedTolerance = 170;
// Ink counts only where all three channels are below half, so the pale fringe of smoothed glyphs
// is left out, and so is pure red, whose red channel is 255.
bool dark(uint32_t c) { return ((c >> 16) & 0xff) < 128 && ((c >> 8) & 0xff) < 128 && (c & 0xff) < 128; }
// White fails on green and blue, black fails on red. Red ink at half coverage over white is
// 0xff8080 and is not counted either.
bool reddish(uint32_t c) { return ((c >> 16) & 0xff) > 150 && ((c >> 8) & 0xff) < 90 && (c & 0xff) < 90; }

TEST_F(RenderTest, TextFieldsAndCaptionsPutTheirTextInTheirBox) {
  // The defaults describe plain, left aligned text that leaves ink, so a row spells out its
  // members only as far as the last one that differs.
  struct Case {
    const char* name;
    std::string text;
    std::string align = "left";
    bool password = false;
    bool tinted = false;
    // Expected: ink somewhere in the box, and on which side of its middle.
    bool ink = true;
    int side = 0;  // -1 left half only, +1 right half only, 0 either
  };
  const std::vector<Case> cases = {
      {"plain text", "Zorvel 123"},
      {"empty", "", "left", false, false, false},
      {"right aligned", "end", "right", false, false, true, +1},
      {"left aligned", "start", "left", false, false, true, -1},
      {"password bullets", "secret", "left", true},
      {"tinted red", "Zorvel", "left", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root_->remove_all_children();
    auto f = std::make_shared<plat::TextField>();
    f->x = 100;
    f->y = 100;
    f->box_width = 400;
    f->box_height = 40;
    f->size = 24;
    f->text_color = 0x000000;
    f->text = c.text;
    f->align = c.align;
    f->password = c.password;
    if (c.tinted) f->tint(0xff0000, 1.0);
    root_->add_child(f);
    auto img = draw();
    auto ink = c.tinted ? reddish : dark;
    // The box covers x 100 to 499 and is split at its middle, 300; the side a text is aligned to
    // shows in which half holds the ink.
    size_t left = count_pixels(img, 100, 100, 200, 40, ink), right = count_pixels(img, 300, 100, 200, 40, ink);
    // The box's rows are 100 to 139. Rows 99 and 140 are left out of this count, which gives the
    // glyph edges one pixel of slack above and below.
    size_t outside = count_pixels(img, 0, 0, 800, 99, ink) + count_pixels(img, 0, 141, 800, 339, ink);
    if (!c.ink) {
      EXPECT_EQ(left + right, 0u);
      continue;
    }
    EXPECT_GT(left + right, 40u);
    EXPECT_EQ(outside, 0u);
    if (c.side < 0) {
      EXPECT_EQ(right, 0u);
    }
    if (c.side > 0) {
      EXPECT_EQ(left, 0u);
    }
    // A full tint has to replace the black text colour, so no dark pixel may remain beside the red
    // ones.
    if (c.tinted) {
      EXPECT_EQ(count_pixels(img, 100, 100, 400, 40, dark), 0u);
    }
  }

  root_->remove_all_children();
  put(*root_, "labelled", 400, 240);
  auto img = draw();
  EXPECT_GT(count_pixels(img, 340, 220, 120, 40, dark), 60u) << "the caption is centred on its point";
  EXPECT_EQ(count_pixels(img, 0, 0, 800, 200, dark), 0u);
}

// The focused input field shows a caret after its text (in the blink's lit half).
TEST_F(RenderTest, TheFocusedFieldShowsACaretAfterItsText) {
  // The caret depends on the time, so the test sets the clock by hand and each frame is drawn at
  // an exact moment of the blink.
  auto clock = std::make_shared<plat::ManualClock>();
  plat::set_clock(clock);
  auto f = std::make_shared<plat::TextField>();
  f->x = 100;
  f->y = 100;
  f->box_width = 300;
  f->box_height = 30;
  f->size = 20;
  f->text_color = 0x000000;
  f->input = true;
  f->password = true;
  f->text = "abc";
  root_->add_child(f);
  // The unfocused frame gives the ink of the bullets alone. The focused one at 0 ms must add the
  // caret to it, and the one at 530 ms must return to exactly the first count.
  const std::vector<std::pair<bool, int64_t>> cases = {{false, 0}, {true, 0}, {true, 530}};
  std::vector<size_t> ink;
  for (const auto& [focused, ms] : cases) {
    plat::stage().set_focus(focused ? f : nullptr);
    clock->set(ms);
    auto img = draw();
    ink.push_back(count_pixels(img, 103, 103, 294, 24, dark));  // inside the box's rim
  }
  EXPECT_GT(ink[0], 20u) << "the bullets";
  EXPECT_GT(ink[1], ink[0] + 10) << "a caret with the focus";
  EXPECT_EQ(ink[2], ink[0]) << "and none in the blink's dark half";
  // The clock set here outlives the test, so a fresh one replaces the clock that was moved to 530
  // ms.
  plat::set_clock(std::make_shared<plat::ManualClock>());
}

TEST_F(RenderTest, LongTextWrapsInsideTheBoxAndStopsAtItsFoot) {
  auto f = std::make_shared<plat::TextField>();
  f->x = 100;
  f->y = 100;
  f->box_width = 200;
  f->box_height = 64;  // two lines of 24
  f->size = 24;
  f->text_color = 0x000000;
  f->text = "many words that cannot fit on a single line of this box";
  root_->add_child(f);
  auto img = draw();
  // The box ends at x 300; counting from 302 allows a glyph edge to spill over by up to two
  // pixels.
  EXPECT_EQ(count_pixels(img, 302, 90, 400, 200, dark), 0u) << "nothing right of the box";
  EXPECT_GT(count_pixels(img, 100, 100, 200, 30, dark), 40u);
  EXPECT_GT(count_pixels(img, 100, 130, 200, 34, dark), 40u);
  EXPECT_EQ(count_pixels(img, 0, 175, 800, 300, dark), 0u) << "lines past the box are cut";
}

// A hidden window on SDL's offscreen video driver with an accelerated renderer drawing into a
// texture: the GPU path of a real window, where a textured quad is two real triangles (the
// software renderer turns an upright quad into a plain copy and hides what they do).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
// Clang reports the address sanitizer through this query, whereas GCC defines the macro tested
// above.
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// The constructor builds a chain of window, SDL renderer, target texture and host renderer, and
// each link is tried only if the one before succeeded. renderer_ is therefore set only when
// everything worked, and ok() needs to look at nothing else. Call ok() before draw(), which uses
// renderer_ unchecked.
class GpuFrame {
 public:
  GpuFrame(int w, int h) : w_(w), h_(h) {
    // The GL drivers keep memory the leak checker counts against the test; the plain
    // build runs these.
    if (kSanitized) return;
    // SDL chooses its video driver during initialisation, so the hint has to be set before that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // Noted separately because the window may still fail after this; the destructor must then give
    // back the subsystem all the same.
    video_ = true;
    window_ = SDL_CreateWindow("gpu", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (sdl_) target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // The texture becomes the render target before anything is drawn, so the frames land in it and
    // not in the hidden window.
    if (target_ && SDL_SetRenderTarget(sdl_, target_) == 0) renderer_ = std::make_unique<host::Renderer>(sdl_);
  }
  ~GpuFrame() {
    // Teardown runs in the reverse order of construction. The host renderer works on sdl_ and goes
    // first; the texture goes before its SDL renderer, because destroying that renderer frees its
    // textures too.
    renderer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  bool ok() const { return renderer_ != nullptr; }
  host::Image draw(const plat::DisplayObject& root) {
    renderer_->set_background(kWhite);
    renderer_->draw_stage(root, host::Letterbox::fit(w_, h_));
    // SDL batches its draw calls, so they are sent off before the pixels are read back.
    SDL_RenderFlush(sdl_);
    return host::read_pixels(sdl_, SDL_Rect{0, 0, w_, h_});
  }

 private:
  int w_, h_;
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;
  std::unique_ptr<host::Renderer> renderer_;
};

// Replaces whatever the root holds with one field, so two calls differ only in place and angle.
// The rotation turns about (x, 200).
void put_caption(plat::DisplayObject& root, double x, double rotation) {
  root.remove_all_children();
  auto f = std::make_shared<plat::TextField>();
  f->x = x;
  f->y = 200;
  f->rotation = rotation;
  f->box_width = 300;
  f->box_height = 40;
  f->size = 20;
  f->text_color = 0x000000;
  f->text = "move to use";
  root.add_child(f);
}

// A fractional place must not change which texels reach the screen: the text moves as a whole.
TEST_F(RenderTest, UnrotatedTextLandsOnWholePixelsWhateverItsFraction) {
  // At 800 wide a stage unit is one pixel. At 600 the stage is scaled by 0.75, so x 100 lands on
  // 75 and 100.25 on 75.1875: fractions then also arise from the scaling.
  for (int size_w : {800, 600}) {
    SCOPED_TRACE(size_w);
    GpuFrame frame(size_w, 480);
    if (!frame.ok()) GTEST_SKIP() << "no accelerated offscreen renderer (or a sanitized build): " << SDL_GetError();
    put_caption(*root_, 100, 0);
    const host::Image whole = frame.draw(*root_);
    // Two blank frames would match perfectly, so the reference must be shown to hold text first.
    ASSERT_GT(count_pixels(whole, 0, 0, whole.width, whole.height, dark), 40u);
    for (double frac : {0.25, 0.5, 0.75}) {
      SCOPED_TRACE(frac);
      put_caption(*root_, 100 + frac, 0);
      const host::Image moved = frame.draw(*root_);
      // The same picture, shifted by no pixel or by one.
      bool same_as_shifted[2] = {true, true};
      for (int shift : {0, 1})
        for (int y = 0; y < whole.height && same_as_shifted[shift]; ++y)
          for (int x = 0; x + shift < whole.width; ++x)
            if (moved.at(x + shift, y) != whole.at(x, y)) {
              // The break leaves only this row; the flag just cleared then ends the loop over the
              // rows.
              same_as_shifted[shift] = false;
              break;
            }
      EXPECT_TRUE(same_as_shifted[0] || same_as_shifted[1]);
    }
  }
}

// Rotated text is resampled smoothly: no lone pixel far from what its neighbours make.
TEST_F(RenderTest, RotatedTextIsSampledSmoothly) {
  GpuFrame frame(800, 480);
  if (!frame.ok()) GTEST_SKIP() << "no accelerated offscreen renderer (or a sanitized build): " << SDL_GetError();
  // Turned by 30 degrees about (300, 200), the box of 300 by 40 spans about x 280 to 560 and y 200
  // to 385, which the scan below encloses with a margin.
  put_caption(*root_, 300, 30);
  const host::Image img = frame.draw(*root_);
  ASSERT_GT(count_pixels(img, 0, 0, img.width, img.height, dark), 40u);
  // One channel is enough, since the text is black on white.
  auto grey = [&](int x, int y) { return static_cast<int>((img.at(x, y) >> 8) & 0xff); };
  int worst = 0;
  for (int y = 150; y < 400; ++y)
    for (int x = 250; x < 600; ++x) {
      // A black pixel alone among four white ones differs from their mean by 255 and fails the
      // limit, while a smooth edge has neighbours on both sides that pull the mean towards it.
      int blend = (grey(x - 1, y) + grey(x + 1, y) + grey(x, y - 1) + grey(x, y + 1)) / 4;
      worst = std::max(worst, std::abs(grey(x, y) - blend));
    }
  EXPECT_LE(worst, kRotatedTolerance);
}

}  // namespace
