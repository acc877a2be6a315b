// The slot screen: cards from untrusted slot objects, overwriting, fresh slots and names.
#include <string>
#include <vector>

#include "data/slot_strings.h"
#include "menu_fixture.h"
#include "platform/text_field.h"
#include "screens/popups_Profile_Choose_Name.h"
#include "screens/popups_Profile_Delete.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Options.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Profile_Menu.h"
#include "screens/screen_Tutorial.h"
#include "sdl_events.h"

namespace {

using menu_testing::MenuTest;
using plat::Value;

// A slot with one creature (id 7, Timpuv, level 12), two items and some progress.
const std::string DEE = "Dee|3|300|2|3|1|1|7|4|12|0|2|0|6|5|1|2|1|6|1|010";

std::string text_of(plat::Clip* card, const char* field) {
  auto* t = card ? card->child_as<plat::TextField>(field) : nullptr;
  return t ? t->text : "<none>";
}

TEST_F(MenuTest, CardsShowWhatTheirSlotObjectsHold) {
  // Frame 1 is the empty card and frame 2 the filled one. The texts and the background are
  // compared only for frame 2, so the empty cases leave them blank.
  struct Case {
    const char* what;
    Value slot;  // none: no key at all
    int frame;
    std::string name;
    const char* caught;
    const char* badges;
    int bg;  // 0: hidden
  };
  const std::string long_name(300, 'x');
  // A missing badges entry counts as 0, and numbers may arrive as text: hmp "4" shows "Zorvel: 4"
  // and ver "2" shows background frame 2. Only editions 1 and 2 have a background here; 0, 7 and a
  // missing ver hide it.
  const std::vector<Case> cases = {
      {"no object", Value(), 1, "", "", "", 0},
      {"a fresh slot", Value::object({{"hmp", 0}, {"name", "Ann"}}), 2, "Ann", "Zorvel: 0", "Badges: 0", 0},
      {"no badges", Value::object({{"hmp", 2}, {"name", "Bo"}, {"ver", 1}}), 2, "Bo", "Zorvel: 2", "Badges: 0", 1},
      {"texts as numbers", Value::object({{"hmp", "4"}, {"name", "Cy"}, {"badges", "5"}, {"ver", "2"}}), 2, "Cy",
       "Zorvel: 4", "Badges: 5", 2},
      {"edition 0", Value::object({{"hmp", 1}, {"name", "Di"}, {"badges", 8}, {"ver", 0}}), 2, "Di", "Zorvel: 1",
       "Badges: 8", 0},
      {"edition 7", Value::object({{"hmp", 1}, {"name", "Ed"}, {"ver", 7}}), 2, "Ed", "Zorvel: 1", "Badges: 0", 0},
      {"a number", Value(5), 1, "", "", "", 0},
      {"a text", Value("p1"), 1, "", "", "", 0},
      // The stored name is shown as it is; only a typed name is cleaned.
      {"a 300-character name", Value::object({{"hmp", 1}, {"name", long_name}}), 2, long_name, "Zorvel: 1",
       "Badges: 0", 0},
      {"a name with a bar", Value::object({{"hmp", 1}, {"name", "F|o\no"}}), 2, "F|o\no", "Zorvel: 1", "Badges: 0", 0},
  };
  auto root = start_at_title();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves p2 as the only possible key, which the key count at the end of the loop relies on.
    store_->clear();
    if (!c.slot.is_none()) store_->set("p2", c.slot);
    // Capturing starts before the screen is built, so a message logged while the cards are being
    // filled is not missed.
    plat::LogCapture cap;
    auto slots = show(root, make_obj<screen_Profile>(root));
    plat::Clip* card2 = card(slots->gfx_BG, 2);
    ASSERT_TRUE(card2);
    EXPECT_EQ(card2->current_frame(), c.frame);
    EXPECT_EQ(slots->card_Filled(2), c.frame == 2);
    // The neighbours must stay empty, which shows that slot 2 is drawn on card 2 and nowhere else.
    EXPECT_EQ(card(slots->gfx_BG, 1)->current_frame(), 1);
    EXPECT_EQ(card(slots->gfx_BG, 3)->current_frame(), 1);
    if (c.frame == 2) {
      EXPECT_EQ(text_of(card2, "profile_name"), c.name);
      EXPECT_EQ(text_of(card2, "caught"), c.caught);
      EXPECT_EQ(text_of(card2, "badges"), c.badges);
      auto* bg = card2->child_as<plat::Clip>("profile_bg");
      ASSERT_TRUE(bg);
      EXPECT_EQ(bg->visible, c.bg != 0);
      if (c.bg) {
        EXPECT_EQ(bg->current_frame(), c.bg);
      }
    }
    // A missing key is an ordinary empty slot and needs no message, but a value of the wrong type,
    // such as 5 or "p1", must leave one in the log.
    if (!c.slot.is_none() && !c.slot.is_object()) {
      EXPECT_TRUE(cap.contains("shown as empty"));
    }
    // Showing the cards writes nothing.
    EXPECT_EQ(store_->keys().size(), c.slot.is_none() ? 0u : 1u);
  }

  // After deleting everything every card is empty.
  for (int n = 1; n <= 3; ++n) put_slot(n, DEE);
  auto options = show(root, make_obj<screen_Options>(root));
  options->delete_Data();
  // A new screen is made after the deletion, so its cards are filled from the emptied store.
  auto slots = show(root, make_obj<screen_Profile>(root));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(card(slots->gfx_BG, n)->current_frame(), 1) << n;
}

TEST_F(MenuTest, OverwritingAsksTwiceAndWritesOnlyAConfirmedName) {
  auto root = start_at_title();
  put_slot(1, DEE);
  // Taken before the slot screen opens and compared after both refusals, so a write by the screen,
  // by either popup or by the typing would show up.
  const auto before = snapshot();
  auto slots = show(root, make_obj<screen_Profile>(root));
  plat::Clip* card1 = card(slots->gfx_BG, 1);
  ASSERT_EQ(card1->current_frame(), 2);

  // No keeps everything.
  tap(card1->child("new_game_butt"));
  // A filled card asks about deleting first, while an empty card goes straight to the name popup.
  // profileSpot carries the card's number on to the next popup.
  auto ask = std::dynamic_pointer_cast<popups_Profile_Delete>(slots->currentPopup);
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->profileSpot, 1);
  EXPECT_EQ(slots->gfx_BG->alpha, 0.4);
  open_fully(ask);
  tap(ask->gfx->find("no_butt"));
  EXPECT_FALSE(slots->currentPopup);
  EXPECT_EQ(slots->gfx_BG->alpha, 1);

  // Yes leads to the name; cancelling it keeps everything too.
  tap(card1->child("new_game_butt"));
  // Fetched again because ask still holds the popup that was closed with no.
  ask = std::dynamic_pointer_cast<popups_Profile_Delete>(slots->currentPopup);
  open_fully(ask);
  // The screen's own buttons are dead while a popup is up.
  tap(card1->child("continue_butt"));
  EXPECT_EQ(root->currentFocus, slots);
  tap(ask->gfx->find("yes_butt"));
  auto name = std::dynamic_pointer_cast<popups_Profile_Choose_Name>(slots->currentPopup);
  ASSERT_TRUE(name);
  // The name popup replaces the question: the old popup has left the display list, and the screen
  // stays dimmed because a popup is still up.
  EXPECT_EQ(ask->parent(), nullptr);
  EXPECT_EQ(name->profileSpot, 1);
  EXPECT_EQ(slots->gfx_BG->alpha, 0.4);
  open_fully(name);
  host_.stage().type_text("Zed");
  EXPECT_EQ(name->name_Field()->text, "Zed");
  tap(name->gfx->find("cancel_butt"));
  EXPECT_FALSE(slots->currentPopup);
  EXPECT_EQ(slots->gfx_BG->alpha, 1);
  // Cancelling must also let go of the keyboard, or the keys would still belong to the field of a
  // closed popup.
  EXPECT_EQ(host_.stage().focus(), nullptr);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(root->currentFocus, slots);

  // Confirming replaces the slot with exactly a fresh one and starts the tutorial.
  tap(card1->child("new_game_butt"));
  open_fully(slots->currentPopup);
  tap(slots->currentPopup->gfx->find("yes_butt"));
  name = std::dynamic_pointer_cast<popups_Profile_Choose_Name>(slots->currentPopup);
  open_fully(name);
  host_.stage().type_text("Zed");
  tap(name->gfx->find("ok_butt"));
  // Compared as a whole and not by its beginning, so a creature, item or flag left over from Dee's
  // longer string would fail here.
  EXPECT_EQ(*store_->flushed().at("timePlayed1").as_text(), "Zed|0|0|0|0|0|0|0");
  auto tutorial = focus_as<screen_Tutorial>(root);
  ASSERT_TRUE(tutorial);
  // The tutorial works on the same object the slot screen made, so later changes reach one profile
  // only.
  EXPECT_EQ(tutorial->currentProfile, slots->myProfile);
  EXPECT_TRUE(tutorial->currentProfile->zorvList.empty());
  EXPECT_TRUE(tutorial->currentProfile->inventory.empty());
  EXPECT_EQ(tutorial->currentProfile->clevel1CodeUsed, "0");
  // A slot is stored twice, as the full string in timePlayed1 and as the small object in p1 that
  // the card is drawn from. Both must be replaced, or the card would go on showing Dee.
  EXPECT_EQ(slot_string::to_int(store_->get("p1")["hmp"]), 0);
  EXPECT_EQ(*store_->get("p1")["name"].as_text(), "Zed");
}

TEST_F(MenuTest, AFilledCardLoadsIntoTheHubOrIntoTheTutorialWhenItsCollectionIsEmpty) {
  auto root = start_at_title();
  put_slot(1, DEE);
  // Every creature traded away: badges, progress and flags go, name and items stay.
  put_slot(3, "Cid|4|900|5|6|2|0|2|1|6|3|101");
  auto slots = show(root, make_obj<screen_Profile>(root));
  // The card's background loads the slot just as continue_butt does for slot 3 below.
  tap(card(slots->gfx_BG, 1)->child("profile_bg"));
  auto hub = focus_as<screen_Mode>(root);
  ASSERT_TRUE(hub);
  ASSERT_EQ(hub->currentProfile->zorvList.size(), 1u);
  EXPECT_EQ(hub->currentProfile->zorvList[0]->id, 7);
  // myID is the slot number, not the creature's id, which is 7 here.
  EXPECT_EQ(hub->currentProfile->myID, 1);

  slots = show(root, make_obj<screen_Profile>(root));
  tap(card(slots->gfx_BG, 3)->child("continue_butt"));
  auto tutorial = focus_as<screen_Tutorial>(root);
  ASSERT_TRUE(tutorial);
  // Held separately because the checks go on after the tutorial has given up the focus.
  auto p = tutorial->currentProfile;
  EXPECT_EQ(p->myName, "Cid");
  // The stored 900 is replaced by the starting sum, while the two items 1 and 6 are kept.
  EXPECT_EQ(p->money, 50);
  EXPECT_EQ(p->badges, 0);
  EXPECT_EQ(p->inventory, (std::vector<int>{1, 6}));
  play_tutorial(*tutorial, "butt_ostrel", "butt_kirzemo");
  EXPECT_EQ(probe_tag(root), "screen_Level_Select");
  ASSERT_EQ(p->zorvList.size(), 1u);
  EXPECT_EQ(p->zorvList[0]->id, 1);
  EXPECT_EQ(p->zorvList[0]->num, finder_Name_Cost::KIRZEMO);
  EXPECT_EQ(p->zorvList[0]->move2, finder_Attacks::BROMPOSH);
  // Against the stored string, 4 became 0, 900 became 50, 5 and 6 became 0 and edition 2 became 1.
  // One creature with id 1, number 7 and level 5 follows, then the kept items as a count of 2 with
  // 1 and 6, and the last two fields are reset to 0.
  EXPECT_EQ(*store_->get("timePlayed3").as_text(), "Cid|0|50|0|0|1|1|1|7|5|0|2|0|1|3|1|2|1|6|0|0");
  // The other slots are untouched.
  EXPECT_EQ(*store_->get("timePlayed1").as_text(), DEE);
}

TEST_F(MenuTest, NamesLoseBarsAndControlCharactersAndAreCutTo16) {
  struct Case {
    const char* what;
    std::string typed;
    std::string stored;
  };
  // A bar separates the fields of the saved string, so one inside a name would shift all that
  // follow. The limit counts characters, not bytes: the multi-byte name keeps its first eight
  // characters plus a to h, 28 bytes in UTF-8. The DEL literal is split in two because "\x7fa"
  // would be read as one longer hex escape.
  const std::vector<Case> cases = {
      {"a bar", "a|b", "ab"},
      {"a tab", "Jo\tey", "Joey"},
      {"a newline", "Li\nne", "Line"},
      {"DEL and other controls", std::string("M\x7f" "a\x01x\x1f"), "Max"},
      {"40 characters", std::string(40, 'q'), std::string(16, 'q')},
      {"multi-byte", "Zoë✓日本語🐉abcdefghij", "Zoë✓日本語🐉abcdefgh"},
      {"empty", "", ""},
  };
  auto root = start_at_title();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_->clear();
    auto slots = show(root, make_obj<screen_Profile>(root));
    // Calls the slot screen directly, without the popup, so the cleaning is tested apart from the
    // field's own limit of 16.
    auto p = slots->check_Profile(2, true, c.typed);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->myName, c.stored);
    // rfind with position 0 only asks whether the string starts this way. An empty name makes it
    // start with the bar itself.
    EXPECT_EQ(store_->flushed().at("timePlayed2").as_text()->rfind(c.stored + "|0|0|0|0|0|0|0", 0), 0u);

    // The fields after the name come back as they were saved.
    auto rec = std::make_shared<profile_zorv>();
    rec->id = 1;
    rec->num = finder_Name_Cost::DINORK;
    rec->level = 9;
    rec->move1 = finder_Attacks::TACKLE;
    rec->numMoves = 1;
    rec->moveSelected = 1;
    p->zorvList.push_back(rec);
    p->money = 120;
    p->badges = 2;
    p->inventory = {3};
    ASSERT_TRUE(p->save_Profile());
    // Built from the store alone, so it shares nothing with p and shows what was really saved. A
    // name that upset the field order would give wrong money, badges or items here.
    auto again = make_obj<profile>(root, 2);
    EXPECT_EQ(again->myName, c.stored);
    EXPECT_EQ(again->money, 120);
    EXPECT_EQ(again->badges, 2);
    EXPECT_EQ(again->inventory, (std::vector<int>{3}));
    ASSERT_EQ(again->zorvList.size(), 1u);
    EXPECT_EQ(again->zorvList[0]->level, 9);
  }

  // Typed into the popup: the field keeps 16 characters, the slot none of the bars.
  store_->clear();
  auto slots = show(root, make_obj<screen_Profile>(root));
  tap(card(slots->gfx_BG, 1)->child("new_game_butt"));
  auto name = std::dynamic_pointer_cast<popups_Profile_Choose_Name>(slots->currentPopup);
  ASSERT_TRUE(name);
  ASSERT_EQ(name->name_Field()->max_chars, 16);
  host_.stage().type_text("ab|cd|efghijklmnopqrstuvwxyz");
  // The field counts the bars towards its 16 characters: two bars and fourteen letters fit. The
  // bars go only when the slot is made, which leaves the 14-letter name checked below.
  EXPECT_EQ(name->name_Field()->text, "ab|cd|efghijklmn");
  open_fully(name);
  tap(name->gfx->find("ok_butt"));
  EXPECT_EQ(slots->myProfile->myName, "abcdefghijklmn");
}

// The name as a player types it at a window: the popup's field takes the keys at once, a
// click elsewhere lets go of them and a click on the field takes them back.
TEST_F(MenuTest, TheNameIsTypedAtTheKeyboardAndKeptInTheSlot) {
  sdl_events::Window window;
  auto root = start_at_title();
  store_->clear();
  auto slots = show(root, make_obj<screen_Profile>(root));
  host_.tick();
  window.click_on(*card(slots->gfx_BG, 1)->child("new_game_butt"));
  auto name = std::dynamic_pointer_cast<popups_Profile_Choose_Name>(slots->currentPopup);
  ASSERT_TRUE(name);
  open_fully(name);
  window.type("Id");
  // A point near the lower left corner of the 800 by 480 stage, away from the field, so "lost"
  // must reach no text.
  window.click({5, 475});
  window.type("lost");
  window.click_on(*name->name_Field());
  // Continues after the "Id" that is already there; taking the focus back neither clears nor
  // replaces the text.
  window.type("rel");
  window.click_on(*name->gfx->find("ok_butt"));
  EXPECT_EQ(slots->myProfile->myName, "Idrel");
  // Six characters take in the bar after the name, so a longer name that merely starts with Idrel
  // would fail.
  EXPECT_EQ(store_->flushed().at("timePlayed1").as_text()->substr(0, 6), "Idrel|");
}

}  // namespace
