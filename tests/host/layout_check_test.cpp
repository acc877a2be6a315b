// The pack checker's layout checks, on small manifests of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/layout_check.h"
#include "host/window/text_cache.h"
#include "platform/assets.h"
#include "test_support.h"

namespace {

// Feeds small manifests to the two layout checks, check_caption_fit and check_popup_centred, and
// asks only whether each reports a problem. Caption cases go through this helper, which wraps the
// clip's JSON as clip "c", loads it into the shared assets, measures with the default font and
// returns the problems found. Popup cases load their own manifest instead, because the clip's name
// matters there. Every case loads its manifest before it looks up a definition.
std::vector<std::string> layout_problems(const std::string& clip_json) {
  testing_support::load_manifest(R"({"clips": {"c": )" + clip_json + "}}");
  host::FontMeasure font(host::kDefaultFont);
  EXPECT_TRUE(font.ok());
  auto def = plat::assets().def("c");
  EXPECT_TRUE(def);
  // The failed EXPECT above doesn't leave the function, and ASSERT can't be used in one that
  // returns a value, so this return keeps *def from being reached on null.
  if (!def) return {"no clip"};
  return host::check_caption_fit("c", *def, font);
}

TEST(LayoutCheck, CaptionsMustFitTheirBoxesInTheRealFont) {
  struct Case {
    const char* what;
    std::string clip;
    bool fits;
  };
  // The button runs from -60 to 60 and from -20 to 20, so a caption at 0, 0 has the same room on
  // either side.
  const std::string button = R"({"look": {"shapes": [{"shape": "rect", "x": -60, "y": -20, "w": 120, "h": 40}],
      "caption": {"text": "%s", "size": %s, "x": 0, "y": 0}}})";
  // The text must go in first: each replace takes the first "%s" left, so the second one finds the
  // size. A text that itself held "%s" would take the size in its place.
  auto on_button = [&](const std::string& text, const std::string& size) {
    std::string s = button;
    s.replace(s.find("%s"), 2, text);
    s.replace(s.find("%s"), 2, size);
    return s;
  };
  // Captions are held to the shape under them, fields to their own w and h. In the off-middle case
  // the caption stands at x 20 in a box 400 wide, so the near edge is 20 away and the 380 on the
  // other side doesn't help. "\\n" reaches the JSON as an escape and becomes a line break there.
  const std::vector<Case> cases = {
      {"a short word", on_button("Skip", "16"), true},
      {"a long sentence", on_button("Start this slot again? It will be replaced.", "16"), false},
      {"a short word too big", on_button("Skip", "48"), false},
      {"two lines that fit", on_button("Yes\\nNo", "14"), true},
      {"three lines too tall", on_button("A\\nB\\nC", "16"), false},
      {"a caption on no shape", R"({"look": {"caption": {"text": "a caption far wider than any box here", "size": 30}}})",
       true},
      {"off the box's middle, the nearer edge counts",
       R"({"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 400, "h": 40}],
           "caption": {"text": "Skip this", "size": 16, "x": 20, "y": 20}}})",
       false},
      {"a field's text that wraps within its box",
       R"({"children": [{"name": "t", "text": {"text": "one two three four", "size": 14, "w": 90, "h": 40}}]})", true},
      {"a field's text cut at its foot",
       R"({"children": [{"name": "t", "text": {"text": "one two three four five six", "size": 14, "w": 90, "h": 40}}]})",
       false},
      {"a word wider than its field",
       R"({"children": [{"name": "t", "text": {"text": "Unbreakablewordhere", "size": 14, "w": 60, "h": 60}}]})", false},
      {"a field in a clip described in place",
       R"({"children": [{"name": "d", "def": {"children": [{"name": "t", "text": {"text": "far too long", "w": 30}}]}}]})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto problems = layout_problems(c.clip);
    // The message is also built when a fault was expected and none came, and then problems[0]
    // doesn't exist.
    EXPECT_EQ(problems.empty(), c.fits) << (problems.empty() ? "" : problems[0]);
  }
}

TEST(LayoutCheck, PopupPanelsAreCentredUnlessMarked) {
  struct Case {
    const char* what;
    const char* name;
    std::string clip;
    bool ok;
  };
  // It fills the stage and is itself centred on 400, 240, so a check that took it for the panel
  // would pass the "off to the right" case.
  const std::string dimmer = R"({"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480})";
  // The centre wanted is 400, 240. The first panel has 200 + 400 / 2 = 400 and 140 + 200 / 2 =
  // 240; the second has 220 + 440 / 2 = 440, and the low one 160 + 200 / 2 = 260. A child's place
  // is added to its shape: 400 - 250 + 500 / 2 = 400.
  const std::vector<Case> cases = {
      {"centred", "popup_a", R"({"look": {"shapes": [)" + dimmer + R"(, {"shape": "rect", "x": 200, "y": 140, "w": 400, "h": 200}]}})", true},
      {"off to the right", "popup_a", R"({"look": {"shapes": [)" + dimmer + R"(, {"shape": "rect", "x": 220, "y": 140, "w": 440, "h": 200}]}})", false},
      {"low", "popup_a", R"({"look": {"shapes": [{"shape": "rect", "x": 200, "y": 160, "w": 400, "h": 200}]}})", false},
      {"marked", "popup_a", R"({"off_centre": true, "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 100}]}})", true},
      {"the panel of its opening child", "popup_a",
       R"({"children": [{"name": "actual", "x": 400, "y": 240, "def": {"look": {"shapes": [
           {"shape": "rect", "x": -250, "y": -130, "w": 500, "h": 260}]}}}]})", true},
      {"the opening child off-centre", "popup_a",
       R"({"children": [{"name": "actual", "x": 300, "y": 240, "def": {"look": {"shapes": [
           {"shape": "rect", "x": -250, "y": -130, "w": 500, "h": 260}]}}}]})", false},
      {"not a popup", "panel_a", R"({"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 100}]}})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::load_manifest(std::string(R"({"clips": {")") + c.name + "\": " + c.clip + "}}");
    auto def = plat::assets().def(c.name);
    // A missing clip ends the whole test here, before *def is read.
    ASSERT_TRUE(def);
    auto problems = host::check_popup_centred(c.name, *def);
    EXPECT_EQ(problems.empty(), c.ok) << (problems.empty() ? "" : problems[0]);
  }
}

}  // namespace
