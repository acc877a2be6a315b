/*
 * Feeds JSON manifests to the pack behind plat::assets() and checks the clips, errors and log
 * lines that come out. The tests load them from text or, through a temporary folder, as numbered
 * files. describe() turns a clip definition into text and describe_pack() does so for a whole
 * pack, so two packs can be compared as strings although there is only one pack object to load
 * them into. That object is shared by the tests, so a load that must start from nothing needs
 * clear() first. Where both reading modes are tried, the same errors and clips are expected from
 * each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "host/headless.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "scratch.h"

namespace {

// The pack outlives a single test, so it is emptied on both sides of one: clips, templates and
// errors left by an earlier test would otherwise answer for this one.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::assets().clear(); }
  void TearDown() override { plat::assets().clear(); }
  // Built before SetUp and destroyed after TearDown, as googletest does with fixture members, so a
  // host exists whenever the pack is used or cleared.
  host::Headless host_{host::HostOptions{30, "", false}};
};

// A pack is untrusted input: a wrong type anywhere is an error line and a safe default,
// never an exception, and the well-formed clips of the same manifest still load.
TEST_F(AssetsTest, MalformedEntriesAreReportedNeverThrown) {
  // The last three members are raw JSON values pasted into one manifest, so a row can put a list
  // or a number where an object belongs.
  struct Case { std::string what, clips, templates, sounds; };
  // deep enough to overflow the stack of any recursive reader
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // Each row is well-formed JSON, so the failure has to come from checks on types, ranges and
  // depth, not from a syntax error. 1e300 parses as a double, but converting it to int is
  // undefined in C++, so the range must be checked first. The colour row has six characters after
  // each #, as a real colour has; a sign, an 0x prefix and a leading space are all forms that
  // strtol accepts in base 16, so checking the length and parsing a number would let them through.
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
  // The row with a number as its template becomes { "templates": { "t": 5 }, "sounds": {},
  // "clips": { "bad": { "use": "t" } } }.
  for (const auto& c : cases) {
    // Drops the "good" clip and the errors of the previous row, which could otherwise satisfy the
    // checks below.
    plat::assets().clear();
    std::string text = R"({ "templates": )" + c.templates + R"(, "sounds": )" + c.sounds + R"(, "clips": )" +
                       c.clips + " }";
    // One capture per row, so the search for bad.json sees only what this row logged.
    plat::LogCapture cap;
    // Starts as true so that a load that throws, and so never assigns, fails the EXPECT_FALSE as
    // well.
    bool ok = true;
    EXPECT_NO_THROW(ok = plat::assets().load_text(text, "bad.json")) << c.what;
    EXPECT_FALSE(ok) << c.what;
    EXPECT_FALSE(plat::assets().errors().empty()) << c.what;
    EXPECT_TRUE(cap.contains("bad.json")) << c.what;
    // The rows about sounds and about templates given as a list define no clip called "bad", so
    // this also covers asking for an unknown name.
    EXPECT_NO_THROW(plat::assets().make_clip("bad")) << c.what;
    // the pack goes on loading after a bad manifest
    EXPECT_TRUE(plat::assets().load_text(R"({ "clips": { "good": { "frames": 3 } } })", "good.json")) << c.what;
    // Three frames prove that the new definition is in use, because a clip of an unknown name has
    // a single frame.
    EXPECT_EQ(plat::assets().make_clip("good")->total_frames(), 3) << c.what;
  }
}

// Every field of a definition, children described in place included, as one text.
std::string describe(const plat::ClipDef& d) {
  // Optional parts are written only when they are present, so a missing part and one full of zeros
  // give different texts.
  std::ostringstream o;
  o << d.name << " frames " << d.total_frames << "\n";
  for (const auto& [f, l] : d.labels) o << " label " << f << " " << l << "\n";
  for (const auto& [f, a] : d.actions)
    o << " action " << f << " " << static_cast<int>(a.kind) << " " << a.frame << " " << a.label << "\n";
  // The frame range goes in with the drawing, so the same drawing placed on other frames reads as
  // a difference.
  for (const auto& r : d.looks) {
    o << " look " << r.from << "-" << r.to << " caption '" << r.look.caption.text << "' " << r.look.caption.size << " "
      << r.look.caption.color << " " << r.look.caption.at.x << "," << r.look.caption.at.y << "\n";
    for (const auto& s : r.look.shapes) {
      // The has_ flags stand beside the colours because the number alone cannot tell a shape
      // filled with colour 0 from one that has no fill.
      o << "  shape " << static_cast<int>(s.kind) << " " << s.box.x << "," << s.box.y << "," << s.box.w << ","
        << s.box.h << " fill " << s.has_fill << ":" << s.fill << " stroke " << s.has_stroke << ":" << s.stroke << " "
        << s.stroke_width << " alpha " << s.alpha << " points";
      for (const auto& p : s.points) o << " " << p.x << "," << p.y;
      o << "\n";
    }
  }
  // Left out when unset, so having no hit box differs from having a box of 0,0,0,0.
  if (d.hit_box)
    o << " hit_box " << d.hit_box->x << "," << d.hit_box->y << "," << d.hit_box->w << "," << d.hit_box->h << "\n";
  for (const auto& c : d.children) {
    o << " child " << c.name << " clip " << c.asset << " " << c.from << "-" << c.to << " at " << c.x << "," << c.y
      << " scale " << c.scale_x << "," << c.scale_y << " rot " << c.rotation << " alpha " << c.alpha << " visible "
      << c.visible << "\n";
    if (c.text)
      o << "  text '" << c.text->text << "' " << c.text->size << " " << c.text->color << " " << c.text->width << "x"
        << c.text->height << " " << c.text->align << " " << c.text->input << c.text->password << " "
        << c.text->max_chars << "\n";
    // A child described in place has a definition of its own, written by recursion. For clip "r"
    // of the "pic" row this goes three definitions deep: "r", its child "one", and the child
    // "deep" inside that.
    if (c.inline_def) o << "  def " << describe(*c.inline_def);
  }
  return o.str();
}

using Reading = plat::Assets::Reading;

// The manifests as a folder (1.json, 2.json, ...) loaded into the pack: whether it loads
// (when read at once), its errors in order of text, and every clip's definition.
std::string describe_pack(const std::vector<std::string>& manifests, Reading reading) {
  testing_support::TempDir dir;
  // The file name ends up in the error texts. The templated and the written-out manifest are each
  // alone in their folder, so both report as 1.json and their errors can match.
  for (size_t i = 0; i < manifests.size(); ++i)
    testing_support::write_file(dir / (std::to_string(i + 1) + ".json"), manifests[i]);
  plat::assets().clear();
  // Takes the log lines that a faulty pack writes; the comparison uses errors() instead.
  plat::LogCapture quiet;
  bool ok = plat::assets().load_folder(dir.path().string(), reading);
  std::string clips;
  // Asking for def() is the first use of a clip, so with on_use this loop is also what reads the
  // clips left for later.
  for (const auto& name : plat::assets().clip_names())
    clips += describe(*plat::assets().def(name)) + " from template '" + plat::assets().template_of(name) + "'\n";
  // Taken after the loop, because with on_use the faults of a clip are found when def() reads it
  // and would be missed any earlier.
  auto errors = plat::assets().errors();
  // The order in which faults are found depends on when clips are read, so it is taken out of the
  // comparison.
  std::sort(errors.begin(), errors.end());
  // With on_use load_folder() returns before the clips have all been read, so its result is no
  // verdict on the pack yet and the first line is left out.
  std::string out = reading == Reading::on_use ? "" : ok ? "loads\n" : "faulty\n";
  for (const auto& e : errors) out += "error " + e + "\n";
  return out + clips;
}

// A pack made with templates loads to exactly the clips it would give written out by hand:
// typed and text parameters, defaults, parameters in keys, overrides that merge, chains of
// templates, the same template with the same parameters in several places (in place too,
// under different parents), and a faulty template that is reported at every use; read at
// once or at first use.
TEST_F(AssetsTest, TemplatesExpandToTheClipsTheyStandFor) {
  // templates_of lists clip:template pairs separated by spaces. An empty right side, as in "r:",
  // means that the clip itself uses no template, even though children described in place inside it
  // do.
  struct Case { std::string what, with_templates, written_out, templates_of; };
  // A value that is nothing but a placeholder takes the parameter's own type, and one inside
  // longer text is spliced in. Clip "b" of the first row passes n 7 and word "ok": frames is 7,
  // label "7" is "end_ok", the caption reads "ok 7 times", and fill falls back to #102030. A
  // clip's own keys merge into objects but replace lists whole: labels 1, 6 from the template and
  // 6, 3 from the clip give 1, 3, 6, with 6 taken from the clip, while hit_box and children are
  // the clip's alone.
  const Case cases[] = {
      {"typed, text and key parameters with defaults",
       R"({ "templates": { "t": { "params": { "n": 4, "fill": "#102030", "word": "go" },
              "frames": "{n}", "labels": { "{n}": "end_{word}", "1": "{word}" }, "actions": { "{n}": "stop" },
              "look": { "shapes": [ { "shape": "rect", "x": "{n}", "w": 10, "h": 5, "fill": "{fill}" } ],
                        "caption": { "text": "{word} {n} times", "size": "{n}" } } } },
            "clips": { "a": { "use": "t" }, "b": { "use": "t", "n": 7, "word": "ok" },
                       "c": { "use": "t", "fill": "#abcdef", "n": 2.5 } } })",
       R"({ "clips": {
            "a": { "frames": 4, "labels": { "4": "end_go", "1": "go" }, "actions": { "4": "stop" },
                   "look": { "shapes": [ { "shape": "rect", "x": 4, "w": 10, "h": 5, "fill": "#102030" } ],
                             "caption": { "text": "go 4 times", "size": 4 } } },
            "b": { "frames": 7, "labels": { "7": "end_ok", "1": "ok" }, "actions": { "7": "stop" },
                   "look": { "shapes": [ { "shape": "rect", "x": 7, "w": 10, "h": 5, "fill": "#102030" } ],
                             "caption": { "text": "ok 7 times", "size": 7 } } },
            "c": { "frames": 2.5, "labels": { "2.5": "end_go", "1": "go" }, "actions": { "2.5": "stop" },
                   "look": { "shapes": [ { "shape": "rect", "x": 2.5, "w": 10, "h": 5, "fill": "#abcdef" } ],
                             "caption": { "text": "go 2.5 times", "size": 2.5 } } } } })",
       "a:t b:t c:t"},
      {"own keys override and objects merge",
       R"({ "templates": { "t": { "frames": 6, "labels": { "1": "in", "6": "out" }, "hit_box": [ 0, 0, 1, 1 ],
              "children": [ { "name": "x", "clip": "a" } ] } },
            "clips": { "a": { "use": "t", "labels": { "6": "gone", "3": "mid" }, "hit_box": [ 1, 2, 3, 4 ],
                              "children": [ { "name": "y", "text": { "text": "hi", "size": 9 } } ] } } })",
       R"({ "clips": { "a": { "frames": 6, "labels": { "1": "in", "3": "mid", "6": "gone" }, "hit_box": [ 1, 2, 3, 4 ],
              "children": [ { "name": "y", "text": { "text": "hi", "size": 9 } } ] } } })",
       "a:t"},
      {"a template made from another, in place too",
       R"({ "templates": { "inner": { "params": { "k": 1 }, "frames": "{k}", "labels": { "1": "{tag}" } },
                           "outer": { "use": "inner", "k": "{m}", "tag": "o{m}", "labels": { "2": "two" } },
                           "holder": { "children": [ { "name": "in", "y": "{m}",
                                                       "def": { "use": "inner", "k": "{m}" } } ] } },
            "clips": { "a": { "use": "outer", "m": 3 }, "b": { "use": "holder", "m": 2 } } })",
       R"({ "clips": { "a": { "frames": 3, "labels": { "1": "o3", "2": "two" } },
                       "b": { "children": [ { "name": "in", "y": 2,
                                              "def": { "frames": 2, "labels": { "1": "{tag}" } } } ] } } })",
       "a:outer b:holder"},
      {"parameters that stand for whole objects, and keys that meet",
       R"({ "templates": { "t": { "frames": 4, "labels": "{labs}",
              "actions": { "{k}": "stop", "2": "goto_and_play:#1" },
              "look": { "caption": "{cap}", "shapes": "{shapes}" } } },
            "clips": { "a": { "use": "t", "labs": { "1": "one" }, "labels": { "3": "three" }, "k": 2,
                              "cap": { "text": 5, "size": 9 }, "shapes": [ { "shape": "circle", "r": 2 } ],
                              "look": { "caption": { "x": 1 } } } } })",
       R"({ "clips": { "a": { "frames": 4, "labels": { "1": "one", "3": "three" }, "actions": { "2": "stop" },
              "look": { "caption": { "text": 5, "size": 9, "x": 1 },
                        "shapes": [ { "shape": "circle", "r": 2 } ] } } } })",
       "a:t"},
      {"one template in many places, in place too",
       R"({ "templates": { "pic": { "params": { "w": 10 }, "frames": 3, "labels": { "3": "end" },
              "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": "{w}", "h": 4 } ] },
                         { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, "{w}", 1 ] } ] } ],
              "children": [ { "name": "deep", "def": { "frames": "{w}" } } ] } },
            "clips": { "p": { "use": "pic" }, "q": { "use": "pic" },
                       "r": { "children": [ { "name": "one", "x": 5, "def": { "use": "pic" } },
                                            { "name": "two", "def": { "use": "pic", "w": 20 } } ] },
                       "s": { "children": [ { "name": "one", "def": { "use": "pic" } },
                                            { "name": "nest", "def": { "children": [
                                                { "name": "one", "def": { "use": "pic" } } ] } } ] } } })",
       R"({ "clips": {
            "p": { "frames": 3, "labels": { "3": "end" },
                   "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": 10, "h": 4 } ] },
                              { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, 10, 1 ] } ] } ],
                   "children": [ { "name": "deep", "def": { "frames": 10 } } ] },
            "q": { "frames": 3, "labels": { "3": "end" },
                   "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": 10, "h": 4 } ] },
                              { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, 10, 1 ] } ] } ],
                   "children": [ { "name": "deep", "def": { "frames": 10 } } ] },
            "r": { "children": [
                   { "name": "one", "x": 5, "def": { "frames": 3, "labels": { "3": "end" },
                     "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": 10, "h": 4 } ] },
                                { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, 10, 1 ] } ] } ],
                     "children": [ { "name": "deep", "def": { "frames": 10 } } ] } },
                   { "name": "two", "def": { "frames": 3, "labels": { "3": "end" },
                     "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": 20, "h": 4 } ] },
                                { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, 20, 1 ] } ] } ],
                     "children": [ { "name": "deep", "def": { "frames": 20 } } ] } } ] },
            "s": { "children": [
                   { "name": "one", "def": { "frames": 3, "labels": { "3": "end" },
                     "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": 10, "h": 4 } ] },
                                { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, 10, 1 ] } ] } ],
                     "children": [ { "name": "deep", "def": { "frames": 10 } } ] } },
                   { "name": "nest", "def": { "children": [
                     { "name": "one", "def": { "frames": 3, "labels": { "3": "end" },
                       "looks": [ { "from": 1, "to": 2, "shapes": [ { "shape": "rect", "w": 10, "h": 4 } ] },
                                  { "from": 3, "shapes": [ { "shape": "line", "points": [ 0, 0, 10, 1 ] } ] } ],
                       "children": [ { "name": "deep", "def": { "frames": 10 } } ] } } ] } } ] } } })",
       "p:pic q:pic r: s:"},
      {"a faulty template, reported at every use",
       R"({ "templates": { "bad": { "params": { "c": "red" }, "frames": "{f}",
              "look": { "shapes": [ { "shape": "rect", "fill": "{c}" } ] } } },
            "clips": { "a": { "use": "bad", "f": 2 }, "b": { "use": "bad", "f": 2 },
                       "c": { "children": [ { "name": "in", "def": { "use": "bad", "f": 2 } } ] } } })",
       R"({ "clips": { "a": { "frames": 2, "look": { "shapes": [ { "shape": "rect", "fill": "red" } ] } },
                       "b": { "frames": 2, "look": { "shapes": [ { "shape": "rect", "fill": "red" } ] } },
                       "c": { "children": [ { "name": "in", "def": { "frames": 2,
                              "look": { "shapes": [ { "shape": "rect", "fill": "red" } ] } } } ] } } })",
       "a:bad b:bad c:"},
  };
  // Two finer rules sit in the rows. With m 3, "outer" hands "inner" k 3 and tag "o3", but
  // "holder" passes no tag, so "{tag}" stays in the label as written. And with k 2 the key "{k}"
  // meets the literal key "2" in the same object; the expected action is the "stop" of "{k}".
  for (const auto& c : cases) {
    // Kept as text before the templated pack is loaded, since both go through the same pack object
    // and the second load clears the first.
    std::string expected = describe_pack({c.written_out}, Reading::now);
    // the written-out pack knows no templates; name the ones the clips came from
    std::istringstream from(c.templates_of);
    for (std::string pair; from >> pair;) {
      std::string name = pair.substr(0, pair.find(':')), tname = pair.substr(pair.find(':') + 1);
      // A clip's text starts with its name and " frames", and its template is added once at the
      // very end, so the first empty template after that start belongs to this clip. Definitions
      // in place get no such ending.
      auto at = expected.find(" from template ''", expected.find(name + " frames"));
      // Stops the test here, because replace() given npos as its position throws
      // std::out_of_range.
      ASSERT_NE(at, std::string::npos) << c.what;
      // 17 is the length of " from template ''", with the leading space and both quotes. For "r:"
      // the same text is written back.
      expected.replace(at, 17, " from template '" + tname + "'");
    }
    // In the faulty row the written-out pack holds the colour "red" three times, so an error is
    // needed for each of "a", "b" and "c"; reporting the template just once would not match.
    EXPECT_EQ(describe_pack({c.with_templates}, Reading::now), expected) << c.what;
    // The on_use text has no "loads" or "faulty" line, so the expected text is cut after its first
    // newline. What remains, errors included, must be equal.
    EXPECT_EQ(describe_pack({c.with_templates}, Reading::on_use), expected.substr(expected.find('\n') + 1)) << c.what;
  }
}

// A later manifest may add templates or define one again: the clips of each manifest are
// made from the templates known when it is loaded, also when they are read later (a
// template defined again has the clips left for later read first; "h" is read before "z").
TEST_F(AssetsTest, EachManifestUsesTheTemplatesKnownWhenItIsLoaded) {
  // 1.json asks for "u" before 2.json defines it, and 3.json asks for "v" before 4.json does, so
  // "e" and "z" stay faulty although their templates turn up later. "t" goes from 2 frames to 5 in
  // 3.json: "a" and "b" keep 2, and "c" gets 5.
  const std::vector<std::string> manifests = {
      R"({ "templates": { "t": { "frames": 2 } }, "clips": { "a": { "use": "t" }, "e": { "use": "u" } } })",
      R"({ "templates": { "u": { "frames": 3 } }, "clips": { "b": { "use": "t" }, "f": { "use": "u" } } })",
      R"({ "templates": { "t": { "frames": 5 } }, "clips": { "c": { "use": "t" }, "z": { "use": "v" } } })",
      R"({ "templates": { "v": { "frames": 6 } }, "clips": { "h": { "use": "v" } } })"};
  for (Reading reading : {Reading::now, Reading::on_use}) {
    testing_support::TempDir dir;
    for (size_t i = 0; i < manifests.size(); ++i)
      testing_support::write_file(dir / (std::to_string(i + 1) + ".json"), manifests[i]);
    // Both rounds load the same names, so what the first one defined must not be there to answer
    // in the second.
    plat::assets().clear();
    plat::LogCapture cap;
    // False in both modes. With on_use the clip "e" is enough: 3.json defines "t" again, which has
    // the waiting clips read, and that finds the unknown "u" before load_folder() returns.
    EXPECT_FALSE(plat::assets().load_folder(dir.path().string(), reading));
    if (reading == Reading::on_use) {
      // The names are listed although "z" is still unread. Neither this call nor has() may read
      // it, which the check for 'v' further down confirms.
      EXPECT_EQ(plat::assets().clip_names(), (std::vector<std::string>{"a", "b", "c", "e", "f", "h", "z"}));
      EXPECT_TRUE(plat::assets().has("z"));
      EXPECT_TRUE(cap.contains("unknown template 'u'")) << "read when 't' was defined again";
      EXPECT_FALSE(cap.contains("unknown template 'v'")) << "read before its first use";
      // Reads on until nothing is pending, so that errors() is complete and the checks after this
      // hold for both modes.
      while (plat::assets().read_next_pending()) {
      }
    }
    // An error names the manifest its clip came from, not the one being loaded when it was found:
    // with on_use "e" is read during 3.json and still reports 1.json.
    EXPECT_EQ(plat::assets().errors(),
              (std::vector<std::string>{"1.json: unknown template 'u'", "3.json: unknown template 'v'"}));
    struct Frames { const char* clip; int frames; };
    // A clip whose template is unknown still has a definition, with one frame; that is the 1 of
    // "e" and "z". Naming Frames in the first element gives the list its type, which the bare
    // braces after it could not.
    for (Frames f : {Frames{"a", 2}, {"b", 2}, {"c", 5}, {"e", 1}, {"f", 3}, {"h", 6}, {"z", 1}})
      EXPECT_EQ(plat::assets().def(f.clip)->total_frames, f.frames)
          << f.clip << (reading == Reading::now ? " now" : " on use");
  }
}

// A clip that contains itself, directly or through another, would build for ever (or, with
// two such children, 2^depth clips): the loop is cut at once, with one log line per cut.
TEST_F(AssetsTest, ClipsThatNestThemselvesAreCutAtTheFirstRepeat) {
  // Loading succeeds: the loop runs through the names of clips and is met when one of them is
  // built.
  ASSERT_TRUE(plat::assets().load_text(R"({ "clips": {
      "a": { "children": [ { "name": "b1", "clip": "b" }, { "name": "b2", "clip": "b" } ] },
      "b": { "children": [ { "name": "a1", "clip": "a" }, { "name": "a2", "clip": "a" } ] } } })",
                                       "loop.json"));
  // Opened after the load, so the count at the end covers the building alone.
  plat::LogCapture cap;
  std::vector<std::string> missing;
  // The callback gets a name for each cut. It refers to the local vector, so it has to be removed
  // before that goes out of scope; clear_strict() does so as soon as the clip is built.
  plat::assets().set_strict([&](std::string_view n) { missing.emplace_back(n); });
  auto a = plat::assets().make_clip("a");
  plat::assets().clear_strict();
  ASSERT_NE(a->child("b1"), nullptr);
  // "b" is not a repeat yet, so it is built with its children. The "a" inside it is the first name
  // to occur twice on the path from the top.
  auto* inner = dynamic_cast<plat::Clip*>(a->child("b1"));
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->child("a1"), nullptr);
  EXPECT_EQ(inner->child("a1")->num_children(), 0u);  // the repeat is an empty clip
  // Two "b" children with two "a" children each make 2 * 2 cuts: a cut belongs to a path, so the
  // same name is reported again on each of them.
  EXPECT_EQ(missing.size(), 4u);                       // a/b1/a1, a/b1/a2, a/b2/a1, a/b2/a2
  EXPECT_EQ(cap.count("nests itself"), 4u);
}

}  // namespace
