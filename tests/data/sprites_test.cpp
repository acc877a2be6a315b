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

std::string three_digits(int num) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", num);
    return buf;
}

// The real pack, strict: a sprite name that the pack lacks fails the test.
class SpriteTest : public testing_support::HostTest {};

TEST_F(SpriteTest, PicksTheVariantThatExists) {
    struct Case {
        int num;
        bool shiny;
        const char* asset;
    };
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
    const Case cases[] = {
        {48, false, "no sprite for species 48 (normal)"},
        {48, true, "no sprite for species 48 (shiny)"},
        {151, false, "no sprite for species 151 (normal)"},
        {0, false, "no sprite for species 0"},
        {-4, true, "no sprite for species -4"},
        {383, false, "no sprite for species 383"},
    };
    for (const Case& c : cases) {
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
        if (normal.empty()) shiny_only.push_back(r.num);
        else if (normal == shiny) normal_only.push_back(r.num);
        else both.push_back(r.num);
    }
    EXPECT_EQ(both.size(), 70u);
    EXPECT_EQ(normal_only, (std::vector<int>{66, 72, 73, 77, 81, 90, 100, 116, 118, 120, 121, 382}));
    EXPECT_EQ(shiny_only, std::vector<int>{151});
    for (int n : {48, 49, 50, 51, 54, 55, 67, 68, 78, 131, 200}) {
        EXPECT_EQ(finder_Graphic::sprite_Name(n, false), "") << n;
        EXPECT_EQ(finder_Graphic::sprite_Name(n, true), "") << n;
    }
}

TEST_F(SpriteTest, PackHoldsExactlyTheSpritesWithLoopingFacings) {
    std::set<std::string> wanted;
    for (const species_row& r : species_rows())
        for (bool shiny : {false, true})
            if (std::string n = finder_Graphic::sprite_Name(r.num, shiny); !n.empty()) wanted.insert(n);
    ASSERT_EQ(wanted.size(), 153u);

    std::set<std::string> in_pack;
    for (const std::string& name : plat::assets().clip_names())
        if (name.rfind("zorv_", 0) == 0) in_pack.insert(name);
    EXPECT_EQ(in_pack, wanted);

    const char* facings[] = {"front", "back", "left", "right"};
    for (const species_row& r : species_rows()) {
        for (bool shiny : {false, true}) {
            if (finder_Graphic::sprite_Name(r.num, shiny).empty()) continue;
            plat::ClipPtr clip = finder_Graphic::get_Graphic_By_Num(r.num, shiny);
            SCOPED_TRACE(clip->asset_name());
            ASSERT_NE(clip->look(), nullptr);
            EXPECT_EQ(clip->look()->caption.text, three_digits(r.num));
            for (const char* facing : facings) {
                ASSERT_TRUE(clip->has_label(facing)) << facing;
                // Each facing plays on within its own segment, however long it runs.
                clip->goto_and_play(facing);
                const int first = clip->current_frame();
                int restarts = 0;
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

TEST_F(SpriteTest, EachSpeciesAndVariantHasItsOwnColour) {
    std::map<uint32_t, std::string> owner;
    for (const species_row& r : species_rows()) {
        for (bool shiny : {false, true}) {
            const std::string name = finder_Graphic::sprite_Name(r.num, shiny);
            if (name.empty() || (shiny && name == finder_Graphic::sprite_Name(r.num, false))) continue;
            auto def = plat::assets().def(name);
            ASSERT_NE(def, nullptr) << name;
            const plat::Look* look = def->look_at(1);
            ASSERT_TRUE(look != nullptr && !look->shapes.empty()) << name;
            const uint32_t fill = look->shapes.front().fill;
            auto [it, fresh] = owner.emplace(fill, name);
            EXPECT_TRUE(fresh) << name << " shares its colour with " << it->second;
        }
    }
    EXPECT_EQ(owner.size(), 153u);
}

}  // namespace
