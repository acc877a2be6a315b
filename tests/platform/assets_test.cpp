#include <gtest/gtest.h>

#include "host/headless.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::assets().clear(); }
  void TearDown() override { plat::assets().clear(); }
  host::Headless host_{host::HostOptions{30, "", false}};
};

// A pack is untrusted input: a wrong type anywhere is an error line and a safe default,
// never an exception, and the well-formed clips of the same manifest still load.
TEST_F(AssetsTest, MalformedEntriesAreReportedNeverThrown) {
  struct Case { std::string what, clips, templates, sounds; };
  // deep enough to overflow the stack of any recursive reader
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const Case cases[] = {
      {"shape that is not an object", R"({ "bad": { "look": { "shapes": [ 5 ] } } })", "{}", "{}"},
      {"shape kind that is not text", R"({ "bad": { "look": { "shapes": [ { "shape": 3 } ] } } })", "{}", "{}"},
      {"hit box of texts", R"({ "bad": { "hit_box": [ "a", 0, 1, 1 ] } })", "{}", "{}"},
      {"child that is not an object", R"({ "bad": { "children": [ "x" ] } })", "{}", "{}"},
      {"child name that is a number", R"({ "bad": { "children": [ { "name": 7 } ] } })", "{}", "{}"},
      {"visible that is a number", R"({ "bad": { "children": [ { "name": "c", "visible": 1 } ] } })", "{}", "{}"},
      {"text options of wrong types",
       R"({ "bad": { "children": [ { "name": "t", "text": { "align": 1, "input": "yes", "password": 0 } } ] } })",
       "{}", "{}"},
      {"template that is not an object", R"({ "bad": { "use": "t" } })", R"({ "t": 5 })", "{}"},
      {"template params that are a list", R"({ "bad": { "use": "t" } })", R"({ "t": { "params": [ 1 ] } })", "{}"},
      {"sound file that is a number", "{}", "{}", R"({ "bad": { "file": 3, "length_ms": 10 } })"},
      {"frames far beyond an int", R"({ "bad": { "frames": 1e300 } })", "{}", "{}"},
      {"range ends far beyond an int",
       R"({ "bad": { "looks": [ { "from": -1e300, "to": 1e300 } ], "children": [ { "name": "c", "to": 1e300 } ] } })",
       "{}", "{}"},
      {"colours that only look like colours",
       R"({ "bad": { "look": { "shapes": [ { "fill": "#-00001" }, { "fill": "#0x1234" },)"
       R"( { "fill": "# 12345" } ] } } })",
       "{}", "{}"},
      {"templates that are a list", R"({ "a": {} })", "[ 1, 2 ]", "{}"},
      {"nesting no pack needs", R"({ "bad": { "look": { "shapes": )" + deep + " } } }", "{}", "{}"},
  };
  for (const auto& c : cases) {
    plat::assets().clear();
    std::string text = R"({ "templates": )" + c.templates + R"(, "sounds": )" + c.sounds + R"(, "clips": )" +
                       c.clips + " }";
    plat::LogCapture cap;
    bool ok = true;
    EXPECT_NO_THROW(ok = plat::assets().load_text(text, "bad.json")) << c.what;
    EXPECT_FALSE(ok) << c.what;
    EXPECT_FALSE(plat::assets().errors().empty()) << c.what;
    EXPECT_TRUE(cap.contains("bad.json")) << c.what;
    EXPECT_NO_THROW(plat::assets().make_clip("bad")) << c.what;
    // the pack goes on loading after a bad manifest
    EXPECT_TRUE(plat::assets().load_text(R"({ "clips": { "good": { "frames": 3 } } })", "good.json")) << c.what;
    EXPECT_EQ(plat::assets().make_clip("good")->total_frames(), 3) << c.what;
  }
}

// A clip that contains itself, directly or through another, would build for ever (or, with
// two such children, 2^depth clips): the loop is cut at once, with one log line per cut.
TEST_F(AssetsTest, ClipsThatNestThemselvesAreCutAtTheFirstRepeat) {
  ASSERT_TRUE(plat::assets().load_text(R"({ "clips": {
      "a": { "children": [ { "name": "b1", "clip": "b" }, { "name": "b2", "clip": "b" } ] },
      "b": { "children": [ { "name": "a1", "clip": "a" }, { "name": "a2", "clip": "a" } ] } } })",
                                       "loop.json"));
  plat::LogCapture cap;
  std::vector<std::string> missing;
  plat::assets().set_strict([&](std::string_view n) { missing.emplace_back(n); });
  auto a = plat::assets().make_clip("a");
  plat::assets().clear_strict();
  ASSERT_NE(a->child("b1"), nullptr);
  auto* inner = dynamic_cast<plat::Clip*>(a->child("b1"));
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->child("a1"), nullptr);
  EXPECT_EQ(inner->child("a1")->num_children(), 0u);  // the repeat is an empty clip
  EXPECT_EQ(missing.size(), 4u);                       // a/b1/a1, a/b1/a2, a/b2/a1, a/b2/a2
  EXPECT_EQ(cap.count("nests itself"), 4u);
}

}  // namespace
