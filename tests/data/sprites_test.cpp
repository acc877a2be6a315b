// The three sprite sets typed from the game's sprite table and checked against it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/finder_Graphic.h"
#include "data/species_table.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/log.h"
#include "test_support.h"

namespace {

// The real pack, strict: a sprite name that the pack lacks fails the test.
class SpriteTest : public testing_support::HostTest {};

TEST_F(SpriteTest, PicksTheVariantThatExists) {
    struct Case {
        int num;
        bool shiny;
        const char* asset;
    };
    // The fallback goes one way. A shiny request for 382, 121 or 66 gets the normal sprite, while
    // a normal request for 151 does not get the shiny one; that case is in the test for missing
    // sprites.
    const Case cases[] = {
        {25, false, "zorv_025"},  {25, true, "zorv_s_025"},  {1, false, "zorv_001"},   {1, true, "zorv_s_001"},
        {130, true, "zorv_s_130"}, {124, true, "zorv_s_124"}, {95, false, "zorv_095"},
        {382, false, "zorv_382"}, {382, true, "zorv_382"},   // normal colours only
        {121, false, "zorv_121"}, {121, true, "zorv_121"},   {66, true, "zorv_066"},
        {151, true, "zorv_s_151"},                            // shiny only
    };
    for (const Case& c : cases) {
        plat::ClipPtr clip = finder_Graphic::get_Graphic_By_Num(c.num, c.shiny);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->asset_name(), c.asset) << c.num << (c.shiny ? " shiny" : "");
        EXPECT_EQ(clip->current_frame(), 1);
        EXPECT_TRUE(clip->is_playing());
    }
}

// Two requests for one species must give separate clips, since each creature turns on its own.
// Moving one to another facing must leave the other on its first frame.
TEST_F(SpriteTest, EveryCallMakesItsOwnClip) {
    plat::ClipPtr a = finder_Graphic::get_Graphic_By_Num(25);
    plat::ClipPtr b = finder_Graphic::get_Graphic_By_Num(25);
    ASSERT_NE(a, b);
    a->goto_and_stop("left");
    EXPECT_EQ(b->current_frame(), 1);
}

TEST_F(SpriteTest, NoSpriteGivesAnEmptyClipAndALogLine) {
    struct Case {
        int num;
        bool shiny;
        const char* log;
    };
    // For 48 and 151 the expected text also names the variant asked for; for 0, -4 and 383 it ends
    // with the number.
    const Case cases[] = {
        {48, false, "no sprite for species 48 (normal)"},
        {48, true, "no sprite for species 48 (shiny)"},
        {151, false, "no sprite for species 151 (normal)"},
        {0, false, "no sprite for species 0"},
        {-4, true, "no sprite for species -4"},
        {383, false, "no sprite for species 383"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the call, so the line has to come from this request
        // and not from an earlier one.
        plat::LogCapture cap;
        plat::ClipPtr clip = finder_Graphic::get_Graphic_By_Num(c.num, c.shiny);
        ASSERT_NE(clip, nullptr) << c.num;
        EXPECT_EQ(clip->asset_name(), "");
        EXPECT_EQ(clip->total_frames(), 1);
        EXPECT_EQ(clip->look(), nullptr);
        EXPECT_TRUE(cap.contains(c.log)) << c.num;
        // A caller that plays a facing on it must not trip over it.
        clip->goto_and_play("front");
    }
}

TEST_F(SpriteTest, TheThreeSpriteSets) {
    std::vector<int> both, normal_only, shiny_only;
    for (const species_row& r : species_rows()) {
        const std::string normal = finder_Graphic::sprite_Name(r.num, false);
        const std::string shiny = finder_Graphic::sprite_Name(r.num, true);
        ASSERT_FALSE(normal.empty() && shiny.empty()) << r.num << " has no sprite at all";
        // An empty normal name means shiny only, and two equal names mean that the shiny request
        // fell back to the normal sprite. What is left has two sprites of its own: 70 + 12 + 1 =
        // 83 species.
        if (normal.empty()) shiny_only.push_back(r.num);
        else if (normal == shiny) normal_only.push_back(r.num);
        else both.push_back(r.num);
    }
    EXPECT_EQ(both.size(), 70u);
    EXPECT_EQ(normal_only, (std::vector<int>{66, 72, 73, 77, 81, 90, 100, 116, 118, 120, 121, 382}));
    EXPECT_EQ(shiny_only, std::vector<int>{151});
    // None of these numbers has a row in the species table, and both variants must give an empty
    // name, so there is no fallback for them.
    for (int n : {48, 49, 50, 51, 54, 55, 67, 68, 78, 131, 200}) {
        EXPECT_EQ(finder_Graphic::sprite_Name(n, false), "") << n;
        EXPECT_EQ(finder_Graphic::sprite_Name(n, true), "") << n;
    }
}

TEST_F(SpriteTest, PackHoldsExactlyTheSpritesWithLoopingFacings) {
    // A set, because species with one sprite give the same name for both requests. 70 species with
    // two sprites, 12 with a normal one and 1 with a shiny one make 140 + 12 + 1 = 153 names.
    std::set<std::string> wanted;
    for (const species_row& r : species_rows())
        for (bool shiny : {false, true})
            if (std::string n = finder_Graphic::sprite_Name(r.num, shiny); !n.empty()) wanted.insert(n);
    ASSERT_EQ(wanted.size(), 153u);

    std::set<std::string> in_pack;
    // rfind with position 0 tests for the prefix. Comparing the two sets whole finds a missing
    // sprite as well as one in the pack that no species uses.
    for (const std::string& name : plat::assets().clip_names())
        if (name.rfind("zorv_", 0) == 0) in_pack.insert(name);
    EXPECT_EQ(in_pack, wanted);

    const char* facings[] = {"front", "back", "left", "right"};
    for (const species_row& r : species_rows()) {
        for (bool shiny : {false, true}) {
            // Leaves out normal 151, for which the call would return the empty clip without a
            // look.
            if (finder_Graphic::sprite_Name(r.num, shiny).empty()) continue;
            plat::ClipPtr clip = finder_Graphic::get_Graphic_By_Num(r.num, shiny);
            SCOPED_TRACE(clip->asset_name());
            ASSERT_NE(clip->look(), nullptr);
            // The species' name, cut short where it would not fit the sprite.
            const std::string caption = clip->look()->caption.text;
            // Needed beside the next check, because an empty caption counts as a prefix of any
            // name.
            EXPECT_FALSE(caption.empty());
            EXPECT_EQ(std::string(r.name).rfind(caption, 0), 0u) << caption << " for " << r.name;
            for (const char* facing : facings) {
                ASSERT_TRUE(clip->has_label(facing)) << facing;
                // Each facing plays on within its own segment, however long it runs.
                clip->goto_and_play(facing);
                const int first = clip->current_frame();
                int restarts = 0;
                // A facing is at most as long as the whole clip, so three times the clip's length
                // is time enough to return to its first frame at least twice. With 24 frames and a
                // facing of 6, it would come round 12 times.
                for (int i = 0; i < 3 * clip->total_frames(); ++i) {
                    plat::advance_timelines(*clip);
                    ASSERT_EQ(clip->current_label(), facing) << "after " << i + 1 << " frames";
                    if (clip->current_frame() == first) ++restarts;
                }
                EXPECT_TRUE(clip->is_playing()) << facing;
                EXPECT_GE(restarts, 2) << facing << " does not loop";
            }
        }
    }
}

TEST_F(SpriteTest, EverySpriteDiffersFromEveryOtherInColourOrShape) {
    // What the first frame draws: each shape's kind, fill, outline and geometry, in order.
    auto drawing = [](const plat::Look& look) {
        std::string out;
        for (const auto& sh : look.shapes) {
            // A shape without fill is written as 1u << 24, one more than white (0xffffff), so it
            // can't be confused with a shape filled in some 24-bit colour.
            out += std::to_string(static_cast<int>(sh.kind)) + "/" + std::to_string(sh.has_fill ? sh.fill : 1u << 24) +
                   "/" + std::to_string(sh.stroke) + "/" + std::to_string(sh.alpha) + ":";
            for (const auto& pt : sh.points) out += std::to_string(pt.x) + "," + std::to_string(pt.y) + " ";
            out += std::to_string(sh.box.x) + "," + std::to_string(sh.box.y) + "," + std::to_string(sh.box.w) + "," +
                   std::to_string(sh.box.h) + ";";
        }
        return out;
    };
    std::map<std::string, std::string> owner;
    for (const species_row& r : species_rows()) {
        for (bool shiny : {false, true}) {
            const std::string name = finder_Graphic::sprite_Name(r.num, shiny);
            // A shiny request that falls back to the normal sprite would meet its own drawing in
            // the map and be reported as a duplicate.
            if (name.empty() || (shiny && name == finder_Graphic::sprite_Name(r.num, false))) continue;
            auto def = plat::assets().def(name);
            ASSERT_NE(def, nullptr) << name;
            const plat::Look* look = def->look_at(1);
            ASSERT_TRUE(look != nullptr && !look->shapes.empty()) << name;
            // emplace leaves an existing entry alone, so on a clash the iterator still points at
            // the sprite that had this drawing first, and the message can name both.
            auto [it, fresh] = owner.emplace(drawing(*look), name);
            EXPECT_TRUE(fresh) << name << " looks exactly like " << it->second;
        }
    }
    EXPECT_EQ(owner.size(), 153u);
}

TEST_F(SpriteTest, ColoursFollowTheTypesAndShapesTheLinesAndTheShinyFormStandsOut) {
    // The body is the largest filled polygon of the first frame.
    auto body = [](const std::string& name) {
        auto def = plat::assets().def(name);
        const plat::Shape* best = nullptr;
        // Starts below zero so that even a polygon with an empty box is chosen over none. Size is
        // measured by the bounding box, the first of equals wins, and the result is null if no
        // filled polygon exists.
        double area = -1;
        for (const auto& sh : def->look_at(1)->shapes) {
            if (sh.kind != plat::Shape::Kind::polygon || !sh.has_fill) continue;
            const plat::Rect b = sh.bounds();
            if (b.w * b.h > area) area = b.w * b.h, best = &sh;
        }
        // The pointer leads into the sprite's definition, so the pack has to keep that loaded
        // after the local handle is gone.
        return best;
    };
    // Grass and poison, three stages of one line: one colour, one outline, growing.
    const plat::Shape* stages[] = {body("zorv_001"), body("zorv_002"), body("zorv_003")};
    for (auto* s : stages) ASSERT_NE(s, nullptr);
    EXPECT_EQ(stages[0]->fill, stages[1]->fill);
    EXPECT_EQ(stages[1]->fill, stages[2]->fill);
    // The number of corners stands for the outline: it is the same within a line, while the width
    // alone grows from stage to stage.
    EXPECT_EQ(stages[0]->points.size(), stages[2]->points.size());
    EXPECT_LT(stages[0]->bounds().w, stages[1]->bounds().w);
    EXPECT_LT(stages[1]->bounds().w, stages[2]->bounds().w);
    // Fire (004) against grass (001): another colour; another line: another outline.
    EXPECT_NE(body("zorv_004")->fill, stages[0]->fill);
    EXPECT_NE(body("zorv_004")->points.size(), stages[0]->points.size());
    // Two lines of one type (bug 010 and bug 013 with poison) keep the body colour.
    EXPECT_EQ(body("zorv_010")->fill, body("zorv_013")->fill);
    // The shiny form: another body colour, a gold ring, and more to see.
    const auto* plain = plat::assets().def("zorv_025")->look_at(1);
    const auto* shiny = plat::assets().def("zorv_s_025")->look_at(1);
    EXPECT_NE(body("zorv_025")->fill, body("zorv_s_025")->fill);
    // The ring must be the first shape of the look; moving it further back in the drawing order
    // would fail here.
    EXPECT_EQ(shiny->shapes.front().stroke, 0xffd700u);
    EXPECT_NE(plain->shapes.front().stroke, 0xffd700u);
    // Every shape stays inside the old body, so bounds and hits are as they were.
    for (const char* name : {"zorv_003", "zorv_s_025", "zorv_382"}) {
        auto def = plat::assets().def(name);
        for (int f = 1; f <= def->total_frames; ++f) {
            const plat::Rect b = def->look_at(f)->bounds();
            EXPECT_EQ(b.x, -20) << name << " frame " << f;
            EXPECT_EQ(b.w, 40) << name << " frame " << f;
            EXPECT_EQ(b.h, 40) << name << " frame " << f;
            // In each run of six frames, the last three sit 2 higher. Frame 4 gives 3 % 6 = 3 and
            // so -22, frame 7 gives 6 % 6 = 0 and so -20, and frame 10 is up again. Width and
            // height stay at 40, so the figure is moved and not stretched.
            EXPECT_EQ(b.y, f >= 4 && (f - 1) % 6 >= 3 ? -22 : -20) << name << " frame " << f;
        }
    }
}

}  // namespace
