// The window host as a whole: screenshots, the PNG files they make, leaving without a
// display, and the test scene it shows until the game's root is registered.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/asset_check.h"
#include "host/root_factory.h"
#include "host/window/png_writer.h"
#include "host/window/test_scene.h"
#include "host/window/window_host.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "platform/timer.h"
#include "test_support.h"
#include "window_support.h"

namespace {

// Checks PNG writing, whole runs of the window host, the test scene and the asset pack checker.
// Images are verified by an independent reader: be32 takes the big-endian numbers, decode_png
// walks the chunks and unpacks the pixels, and Decoded gives them back by coordinate. The host
// runs choose SDL drivers through environment variables, which Env puts back, and supply their
// content through a root factory. That factory is shared by the whole process, so each run clears
// it afterwards; the test scene appears only while none is set. The asset checks likewise fill the
// shared assets and clear them at the end.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Pixels are packed three bytes each, row after row with no padding, and come back as 0xRRGGBB.
  // In a 3 wide image the pixel 1,1 starts at byte (1 * 3 + 1) * 3 = 12. The coordinates are not
  // checked against the size.
  uint32_t at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

// Reads back what the writer makes, checking every checksum.
std::optional<Decoded> decode_png(const std::vector<uint8_t>& png, std::string& why) {
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The comma expression stores the reason in why and then returns an empty result. Every failure
  // below uses the same form.
  if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return why = "signature", std::nullopt;
  Decoded d;
  std::vector<uint8_t> z;
  bool ended = false;
  // Twelve bytes is the smallest chunk: length, type and checksum of four bytes each around no
  // data. Reading stops at the end chunk, so bytes after it are not looked at.
  for (size_t at = 8; at + 12 <= png.size() && !ended;) {
    uint32_t len = be32(png, at);
    // The length comes from the data itself, so it has to be checked before the checksum and the
    // contents are read.
    if (at + 12 + len > png.size()) return why = "chunk past the end", std::nullopt;
    std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
    // The checksum covers the type and the data but not the length, hence len + 4 bytes from at +
    // 4. The stored value follows the data.
    if (crc32(0, png.data() + at + 4, len + 4) != be32(png, at + 8 + len)) return why = "crc of " + type, std::nullopt;
    const uint8_t* data = png.data() + at + 8;
    if (type == "IHDR") {
      d.width = static_cast<int>(be32(png, at + 8));
      d.height = static_cast<int>(be32(png, at + 12));
      // The rest of the reader counts on three bytes a pixel, so any other depth or colour type is
      // refused here.
      if (data[8] != 8 || data[9] != 2) return why = "not 8-bit RGB", std::nullopt;
    } else if (type == "IDAT") {
      // The image data may be split over several chunks that form one zlib stream, so they are
      // joined first and unpacked after the loop.
      z.insert(z.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  if (!ended) return why = "no end", std::nullopt;
  size_t row = static_cast<size_t>(d.width) * 3;
  // Each row has one filter byte before its pixels. The extra byte at the end makes a stream that
  // is too long noticeable: a 3 by 2 image needs (9 + 1) * 2 = 20 bytes, the buffer holds 21, and
  // a result of 21 fails the size check.
  std::vector<uint8_t> raw((row + 1) * static_cast<size_t>(d.height) + 1);
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, z.data(), static_cast<uLong>(z.size())) != Z_OK)
    return why = "zlib stream", std::nullopt;
  if (raw_size != raw.size() - 1) return why = "image size", std::nullopt;
  for (int y = 0; y < d.height; ++y) {
    // Filter 0 means the bytes are stored as they are, which is what allows the row to be copied
    // without undoing anything.
    if (raw[static_cast<size_t>(y) * (row + 1)] != 0) return why = "filter", std::nullopt;
    auto from = raw.begin() + static_cast<long>(static_cast<size_t>(y) * (row + 1) + 1);
    d.rgb.insert(d.rgb.end(), from, from + static_cast<long>(row));
  }
  return d;
}

// A file that cannot be opened gives an empty vector, which decode_png then reports as a bad
// signature.
std::vector<uint8_t> read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Png, ImagesRoundTripThroughTheFile) {
  struct Case {
    int w, h;
  };
  for (auto [w, h] : std::vector<Case>{{1, 1}, {3, 2}, {300, 200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
    // The values run 0, 7, 14, 22 and so on, cut to a byte, so that neighbouring channels and
    // pixels differ and a swap or shift would show.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 3);
    std::string why;
    auto d = decode_png(host::encode_png(w, h, rgb), why);
    ASSERT_TRUE(d) << why;
    EXPECT_EQ(d->width, w);
    EXPECT_EQ(d->height, h);
    EXPECT_EQ(d->rgb, rgb);
  }
  // Two by two pixels need 12 bytes; with 11 the encoder returns nothing instead of a partial
  // image.
  EXPECT_TRUE(host::encode_png(2, 2, std::vector<uint8_t>(11)).empty()) << "too few bytes";
  EXPECT_TRUE(host::encode_png(0, 5, {}).empty());
  plat::LogCapture cap;
  EXPECT_FALSE(host::write_png("/nonexistent-folder/x.png", 1, 1, {1, 2, 3}));
  EXPECT_TRUE(cap.contains("cannot write"));
}

// Environment changes undone at the end of a test.
class Env {
 public:
  // A null value removes the variable. The old state is noted before the change, or the destructor
  // would have nothing to go back to.
  void set(const char* name, const char* value) {
    remember(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was not set before is removed again, which is different from leaving it set
  // but empty.
  ~Env() {
    for (auto& [name, old] : saved_)
      if (old)
        setenv(name.c_str(), old->c_str(), 1);
      else
        unsetenv(name.c_str());
  }

 private:
  void remember(const char* name) {
    // Only the first state is kept. If a test sets a variable twice, the second call must not
    // record the test's own value as the old one.
    for (auto& s : saved_)
      if (s.first == name) return;
    const char* v = getenv(name);
    // The text is copied because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowHost, WithoutADisplayItSaysSoAndFails) {
  struct Case {
    const char* name;
    const char* driver;
  };
  // Unasked, SDL falls back on a driver that draws into memory; that is no display either.
  for (auto c : std::vector<Case>{{"x11 asked for", "x11"}, {"no driver asked for", nullptr}}) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so each case starts from the real environment and not from what
    // the last one left.
    Env env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    env.set("SDL_VIDEODRIVER", c.driver);
    env.set("XDG_RUNTIME_DIR", nullptr);  // nor a Wayland socket to look for
    host::WindowOptions o;
    o.real_services = false;
    window_testing::StderrCapture err;
    auto r = host::run_window(o);
    EXPECT_EQ(err.foreign_lines(), "") << "only the game's own lines";
    // The caller gets a failing exit code, a message that names both the cause and tools/run, and
    // a frame count of 0, so no frame ran before the failure.
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(r.error.find("no display found"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("tools/run"), std::string::npos) << r.error;
    EXPECT_EQ(r.frames, 0);
  }
}

TEST(WindowHost, ScreenshotWritesTheFrameAfterTheLogicRanOncePerFrame) {
  Env env;
  // Named outright, the driver without a screen is accepted and the run succeeds, unlike the
  // fallback SDL picks when nothing is asked for.
  env.set("SDL_VIDEODRIVER", "dummy");
  env.set("SDL_AUDIODRIVER", "dummy");
  testing_support::TempDir dir;
  {
    // The stream is a temporary, closed at the end of the statement, so the pack is completely
    // written before the host reads it.
    std::ofstream(dir.path() / "pack.json") << R"({"clips": {"mark": {"look": {"shapes": [
      {"shape": "rect", "x": 0, "y": 0, "w": 50, "h": 40, "fill": "#00ff00"}]}}}})";
  }
  auto frames_seen = std::make_shared<int>(0);
  auto timeline_frame = std::make_shared<int>(0);
  host::set_root_factory([=] {
    auto root = std::make_shared<plat::DisplayObject>();
    auto mark = plat::assets().make_clip("mark");
    mark->x = 700;
    mark->y = 400;
    root->add_child(mark);
    // The counter is shared by pointer because the callback is stored on the stage and outlives
    // this function's call.
    plat::stage().on_frame = [=] { ++*frames_seen; };
    return root;
  });
  host::WindowOptions o;
  o.assets_dir = dir.path().string();
  o.screenshot = (dir.path() / "shot.png").string();
  o.frames = 5;
  o.fps = 120;
  o.real_services = false;
  auto r = host::run_window(o);
  // Cleared before the assertions, since a failing ASSERT leaves the test at once and would pass
  // the factory on to later tests.
  host::set_root_factory(nullptr);
  ASSERT_EQ(r.exit_code, 0) << r.error;
  EXPECT_EQ(r.frames, 5);
  EXPECT_EQ(*frames_seen, 5);

  std::string why;
  auto png = decode_png(read_file(o.screenshot), why);
  ASSERT_TRUE(png) << why;
  ASSERT_EQ(png->width, 800);
  ASSERT_EQ(png->height, 480);
  // The mark covers 700 to 750 by 400 to 440, so the first point is its centre and the second lies
  // ten pixels to its left, on the white background.
  EXPECT_EQ(png->at(725, 420), 0x00ff00u);
  EXPECT_EQ(png->at(690, 420), 0xffffffu);
  // A frame of flat shapes deflates to a few kilobytes, not the 1.1 MB of its pixels.
  EXPECT_LT(std::filesystem::file_size(o.screenshot), 50'000u);
}

// A frame that stalls (here for 400 ms) is not caught up: the next frames' timers fire a
// few frames' worth of periods, not one for every period missed.
TEST(WindowHost, AfterAStallTheGameClockMovesOnlyAFewFramesWorth) {
  Env env;
  env.set("SDL_VIDEODRIVER", "dummy");
  // Holds one count of timer ticks per frame. The last entry belongs to the stretch now running,
  // and on_frame closes it by adding a new one.
  auto per_frame = std::make_shared<std::vector<int>>();
  std::shared_ptr<plat::Timer> timer;
  host::set_root_factory([&] {
    timer = plat::Timer::create(5);
    timer->on_tick = [=] { ++per_frame->back(); };
    timer->start();
    plat::stage().on_frame = [=] {
      // The size is read before the new entry goes in, so the third call stalls and the eighth
      // asks to leave. Caught up in full, the 400 ms would bring 80 ticks of 5 ms into one entry.
      if (per_frame->size() == 3) std::this_thread::sleep_for(std::chrono::milliseconds(400));
      if (per_frame->size() == 8) plat::stage().request_exit();
      per_frame->push_back(0);
    };
    // The timer callback writes to the last entry, so one has to exist before the first frame.
    per_frame->push_back(0);
    return std::make_shared<plat::DisplayObject>();
  });
  host::WindowOptions o;
  o.fps = 60;
  o.real_services = false;
  o.assets_dir = testing_support::TempDir().path().string();
  auto r = host::run_window(o);
  host::set_root_factory(nullptr);
  timer.reset();
  ASSERT_EQ(r.exit_code, 0) << r.error;
  ASSERT_GE(per_frame->size(), 8u);
  // Three frames of 16.7 ms at most: ten periods of 5 ms, and one for rounding.
  for (size_t f = 0; f < per_frame->size(); ++f) EXPECT_LE((*per_frame)[f], 11) << "frame " << f;
}

TEST(TestScene, ItsButtonReachesTheLogicAndPlaysItsParts) {
  host::Headless h;
  testing_support::StrictAssets strict;
  // With a factory set, make_root would build that root and not the test scene.
  ASSERT_FALSE(host::has_root_factory());
  auto scene = host::make_root();
  h.stage().root().add_child(scene);
  h.tick();
  auto* pages = scene->child_as<plat::Clip>("pages");
  auto* fx = scene->child_as<plat::Clip>("fx");
  auto* info = scene->child_as<plat::TextField>("info");
  ASSERT_TRUE(pages && fx && info);
  EXPECT_FALSE(fx->visible);

  plat::LogCapture cap;
  h.tap(200, 460);  // the background: nothing
  EXPECT_FALSE(cap.contains("button pressed"));
  h.tap(400, 320);
  EXPECT_EQ(cap.count("test scene: button pressed"), 1u);
  EXPECT_EQ(info->text, "Pressed 1 time");
  EXPECT_EQ(pages->current_label(), "two");
  EXPECT_TRUE(fx->visible);
  // The effect has to be over before the next taps, and the wait ends as soon as it hides.
  EXPECT_TRUE(h.run_until(30, [&] { return !fx->visible; })) << "the effect hides once it stands on \"end\"";

  h.tap(400, 320);
  h.tap(400, 320);
  // One press led to "two" and two more lead to "one", so there is another page between them.
  EXPECT_EQ(pages->current_label(), "one") << "the pages go round";
  EXPECT_EQ(info->text, "Pressed 3 times");

  // This tap lands on the input field and gives it the focus, without which the typed text would
  // have nowhere to go.
  h.tap(350, 430);
  ASSERT_NE(h.stage().focus(), nullptr);
  h.stage().type_text("Kai");
  EXPECT_EQ(scene->child_as<plat::TextField>("name_input")->text, "Kai");
  EXPECT_TRUE(h.back()) << "the test scene lets the back key leave";
}

TEST(AssetCheck, TemplateRequirementsAreEnforced) {
  testing_support::TempDir dir;
  {
    // These templates are the rules that the clips below break: a label on every frame, a named
    // label and child, two templates that use each other, and a requirement that is a number
    // instead of an object.
    std::ofstream(dir.path() / "templates.json") << R"({"templates": {
      "pages": {"frames": "{n}", "actions": {"1": "stop"}, "requires": {"every_frame_labelled": true}},
      "fx": {"frames": 4, "requires": {"labels": ["end"], "children": ["core"]}},
      "loop_a": {"use": "loop_b"}, "loop_b": {"use": "loop_a"},
      "odd": {"requires": 7}}})";
    // The value n fills the template's "{n}", so gap_pages has 3 frames and no label on frame 2,
    // while good_pages labels both of its frames. The nested pair contain each other through a
    // child defined in place, so the check has to look inside such definitions as well.
    std::ofstream(dir.path() / "clips.json") << R"({"clips": {
      "good_pages": {"use": "pages", "n": 2, "labels": {"1": "a", "2": "b"}},
      "gap_pages": {"use": "pages", "n": 3, "labels": {"1": "a", "3": "c"}},
      "bare_fx": {"use": "fx"},
      "loops": {"use": "loop_a"},
      "odd_one": {"use": "odd"},
      "nest_a": {"children": [{"name": "b", "def": {"children": [{"name": "c", "clip": "nest_b"}]}}]},
      "nest_b": {"children": [{"name": "a", "clip": "nest_a"}]}}})";
  }
  auto problems = host::check_asset_pack(dir.path().string());
  auto mentions = [&](const std::string& what) {
    for (const auto& p : problems)
      if (p.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("gap_pages: template 'pages' requires a label on every frame; frame 2 has none"));
  EXPECT_FALSE(mentions("good_pages"));
  EXPECT_TRUE(mentions("bare_fx: template 'fx' requires label 'end'"));
  EXPECT_TRUE(mentions("bare_fx: template 'fx' requires child 'core'"));
  EXPECT_TRUE(mentions("template chain too deep"));
  EXPECT_FALSE(mentions("odd_one")) << "a malformed requirement is not a crash";
  EXPECT_TRUE(mentions("nest_a: contains itself (nest_a -> nest_b -> nest_a)"));
  // The check loads the pack into the shared assets, so it is dropped here to keep these broken
  // clips out of later tests.
  plat::assets().clear();
}

TEST(AssetCheck, ThePackIsClean) {
  auto problems = host::check_asset_pack(host::assets_folder(""));
  // Each problem becomes a failure of its own, so one run lists them all.
  for (const auto& p : problems) ADD_FAILURE() << p;
  // The templates are looked up in the shared assets, which the check above has filled; this must
  // come before the clear.
  for (const char* name : {"button", "page_clip", "scene", "effect_end"})
    EXPECT_TRUE(plat::assets().templates().count(name)) << name;
  plat::assets().clear();
}

}  // namespace
