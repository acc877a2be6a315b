// The pack's placeholder looks drawn offscreen as a player sees them: the party bar's
// pictures carry the species' names, and the creature screen's move box says what each move is.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "battle/field/zorv_Block.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/look.h"
#include "screens/select_popup.h"
#include "window_support.h"

namespace {

using window_testing::count_pixels;

// Dark pixels: red, green and blue of a 0xRRGGBB colour all below 90. light() is the opposite end,
// all three above 200; colours in between count for neither.
bool inked(uint32_t c) { return ((c >> 16) & 0xff) < 90 && ((c >> 8) & 0xff) < 90 && (c & 0xff) < 90; }
bool light(uint32_t c) { return ((c >> 16) & 0xff) > 200 && ((c >> 8) & 0xff) > 200 && (c & 0xff) > 200; }

class PackLooksTest : public window_testing::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // The asset store is global, so it is emptied before loading and again after each test, and no
    // test depends on what another one loaded.
    plat::assets().clear();
    ASSERT_TRUE(plat::assets().load_folder(ZV_SOURCE_ASSETS));
  }
  void TearDown() override {
    // The base class cleans up first, while the assets its clips were made from are still loaded.
    OffscreenTest::TearDown();
    plat::assets().clear();
  }
  // A missing picture or look gives "(none)", so the comparison fails with a readable text instead
  // of a null access.
  static std::string caption_of(plat::DisplayObject* o) {
    auto* look = o ? o->look() : nullptr;
    return look ? look->caption.text : "(none)";
  }
};

TEST_F(PackLooksTest, ThePartyBarShowsTheNamesOfSixSpecies) {
  auto ui = plat::assets().make_clip("gfx_ui_Level");
  ASSERT_TRUE(ui);
  root_->add_child(ui);
  struct Case {
    int num;
    bool shiny;
    const char* shown;  // the short form of the name: the bar's pictures are small
  };
  const Case party[] = {{1, false, "Dinork"}, {4, false, "Timpuv"}, {7, true, "Kirze"},
                        {10, false, "Flema"}, {16, false, "Dombi"}, {25, true, "Sterk"}};
  for (int slot = 0; slot < 6; ++slot) {
    auto record = std::make_shared<profile_zorv>();
    record->num = party[slot].num;
    record->shiny = party[slot].shiny;
    record->level = 5;
    // Works from the record alone, so num has to be set before this call.
    finder_Name_Cost::getNameAndCost(*record);
    auto* block = ui->child_as<plat::Clip>("block_" + std::to_string(slot + 1));
    ASSERT_TRUE(block) << slot;
    // The view is gone at the end of each turn, before anything is drawn; what it put on the block
    // has to outlast it.
    zorv_Block view(record, *block);
  }
  auto img = draw();
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(party[slot].shown);
    auto* block = ui->child_as<plat::Clip>("block_" + std::to_string(slot + 1));
    auto* picture = block->child("zorv");
    EXPECT_EQ(caption_of(picture), party[slot].shown);
    // The name is drawn in the picture's lower part, inside its block.
    const int x = static_cast<int>(block->x + picture->x), y = static_cast<int>(block->y + picture->y);
    // A window of 40 by 14 pixels, centred on the picture and starting 6 below its origin: more
    // than 15 of its 560 pixels must be dark.
    EXPECT_GT(count_pixels(img, x - 20, y + 6, 40, 14, inked), 15u);
  }
}

TEST_F(PackLooksTest, TheMoveBoxSaysTheTypePowerAndKindOfEachMove) {
  auto screen = plat::assets().make_clip("gfx_screen_zorv_check_big");
  ASSERT_TRUE(screen);
  root_->add_child(screen);
  auto* box = screen->child("change_move");
  ASSERT_TRUE(box);
  struct Case {
    const char* slot;
    int move;
    const char* shown;
  };
  // Move 0 is the empty slot, which shows a dash instead of a name and a type line.
  const Case cases[] = {
      {"attack_1", finder_Attacks::EMBER, "Ember\nFire 40 spec."},
      {"attack_2", finder_Attacks::GROWL, "Growl\nNormal — lowers"},
      {"attack_3", finder_Attacks::TACKLE, "Tackle\nNormal 50 phys."},
      {"attack_4", 0, "-"},
  };
  for (const auto& c : cases) show_Move_Picture(box->child(c.slot), c.move);
  auto img = draw();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    auto* picture = box->child(c.slot);
    EXPECT_EQ(caption_of(picture), c.shown);
    // Two lines of white text on the box for a move, one short mark for an empty slot.
    const int x = static_cast<int>(screen->x + box->x + picture->x), y = static_cast<int>(screen->y + box->y + picture->y);
    // The two bands cover rows y-20 to y-2 and y+1 to y+19, one for each line of text, so a
    // caption squeezed onto a single line fails one of them.
    const size_t top = count_pixels(img, x - 80, y - 20, 170, 19, light);
    const size_t bottom = count_pixels(img, x - 80, y + 1, 170, 19, light);
    if (c.move) {
      EXPECT_GT(top, 30u);
      EXPECT_GT(bottom, 30u);
    } else {
      // A move needs at least 31 light pixels in each band, 62 together, so a slot below 60 in
      // total cannot pass for one with a move.
      EXPECT_LT(top + bottom, 60u);
    }
  }
  // The type's colour: a stripe at the box's left edge.
  auto* ember = box->child("attack_1");
  const int ex = static_cast<int>(screen->x + box->x + ember->x), ey = static_cast<int>(screen->y + box->y + ember->y);
  // The window is 6 by 20 pixels, 120 in all, and more than half must have exactly this colour;
  // blended edge pixels do not count.
  EXPECT_GT(count_pixels(img, ex - 89, ey - 10, 6, 20, [](uint32_t c) { return c == 0xe2572b; }), 60u);
}

TEST_F(PackLooksTest, TheTutorialsChoicePageShowsTheThreeStarters) {
  auto page = plat::assets().make_clip("movie_scene_tutorial_1");
  ASSERT_TRUE(page);
  root_->add_child(page);
  // The pictures exist only at this label, so the page must be there before it is drawn and before
  // its children are looked up.
  page->goto_and_stop("choose_zorvel");
  auto img = draw();
  for (const char* name : {"Dinork", "Timpuv", "Kirzemo"}) {
    std::string child = std::string("pic_") + name;
    // Child names are all lower case: "Dinork" becomes "pic_dinork". The cast to unsigned char is
    // needed because tolower is undefined for negative char values.
    for (auto& ch : child) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto* picture = page->child(child);
    ASSERT_TRUE(picture) << child;
    EXPECT_EQ(caption_of(picture), name);
    // More than half of the 60 by 50 window, 1500 of 3000 pixels, must differ from this one
    // colour, so a caption without a picture behind it is not enough.
    EXPECT_GT(count_pixels(img, static_cast<int>(picture->x) - 30, static_cast<int>(picture->y) - 30, 60, 50,
                           [](uint32_t c) { return c != 0x302a40; }),
              1500u)
        << name;
  }
  // Leaving the label must take the pictures off the page, not just cover them.
  page->goto_and_stop("choose_dinork");
  EXPECT_FALSE(page->child("pic_dinork")) << "the pictures belong to the choice page only";
}

}  // namespace
