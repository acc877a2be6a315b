// The ball and the catch, the caught notice, the in-level menu with its settings, and the
// exit question reached from the menu.
#include "battle/popups/popups_Caught.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/popups/popups_Menu.h"
#include "hands_fixture.h"
#include "host/backends/sqlite_store.h"
#include "platform/text_field.h"
#include "scratch.h"

namespace hands_test {
namespace {

class Capture : public HandsTest {
 protected:
  // A playing level with a weakened enemy standing still on the path.
  std::shared_ptr<zorv> weakened_Enemy(int species = 16) {
    // This also replaces the level in play, so a test that loops over cases starts each one on a
    // fresh field.
    auto l = hands_Level();
    auto rec = species_Record(species, 7);
    // With speed 0 the enemy stays put during ticks, so a stage point taken before the drag still
    // lies on it afterwards.
    rec->speed = 0;
    auto e = l->add_Enemy_Zorv(rec, 1, "p", 0);
    // Set after add_Enemy_Zorv, which places the enemy at the start of the path.
    e->x = 500;
    e->weakened = true;
    return e;
  }
  plat::Point ball() const { return centre(*level_->gfx_UI, "zorvball"); }
  // The ball carried over a point and held there for a frame.
  void hold_Ball_At(plat::Point p) {
    // The button stays down on return: the caller checks the drag first and then calls release().
    // The tick lets the level react to the new position before those checks.
    press(ball());
    host_.move(p.x, p.y);
    host_.tick();
  }
  // Null when no popup is open or when the open one is of another kind.
  std::shared_ptr<popups_Caught> notice() const { return std::dynamic_pointer_cast<popups_Caught>(level_->currentPopup); }
};

// One catch is followed from the lift to the closing of the notice, for a party with room, a full
// one and one whose list is shorter than six.
TEST_F(Capture, TheBallLiftsAWeakenedEnemyAndReleasingItCatchesTheCreature) {
  struct Case {
    const char* what;
    int partyCount;
    bool shiny;
  } cases[] = {{"a free slot", 3, false}, {"a full party", 6, false}, {"a party of five", 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = weakened_Enemy();
    auto l = level_;
    // With five creatures the list itself has length 5, so the catch has to lengthen it; with
    // three it has length 6 and null entries from index 3 on.
    profile_->partyList.assign(static_cast<size_t>(c.partyCount == 5 ? 5 : 6), nullptr);
    for (int i = 0; i < c.partyCount; ++i) profile_->partyList[static_cast<size_t>(i)] = record();
    // The party was changed behind the level's back, so the HUD blocks have to be rebuilt from it
    // before the catch.
    l->reset_Zorv();
    // Shiny belongs to the creature and must outlast the refill of the species data, unlike the
    // reward set next.
    e->myProfile->shiny = c.shiny;
    e->myProfile->reward = 999;  // a wave's changes do not survive the catch
    const int lastId = profile_->latestID;
    const size_t collection = profile_->zorvList.size();
    // The pointer is kept to prove that the very same record enters the collection and the party,
    // not a copy.
    auto caught = e->myProfile;
    // Taken before the lift, because the enemy then changes parent and its own x and y no longer
    // refer to the map.
    const plat::Point at = e->local_to_stage({0, 0});

    hold_Ball_At(at);
    ASSERT_TRUE(l->currentBallDrag);
    EXPECT_EQ(l->currentBallDrag->current_frame(), 2) << "over a weakened enemy";
    EXPECT_EQ(e->parent(), l.get()) << "lifted above the map and the HUD";
    // The lift changes the parent but not the place on the stage, so the coordinates have to be
    // converted to the new parent.
    EXPECT_EQ(e->local_to_stage({0, 0}).x, at.x);
    EXPECT_EQ(l->lastSelectedEnemy, e);
    release(at);

    auto n = notice();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->capturedZorv, e);
    EXPECT_FALSE(l->is_On_Field(*e));
    EXPECT_EQ(e->parent(), nullptr);
    EXPECT_TRUE(e->effect_List.empty());
    EXPECT_FALSE(l->levelPlaying);
    // The new id is the old latestID plus one, and latestID moves up with it, so the next catch
    // cannot get the same id.
    EXPECT_EQ(caught->id, lastId + 1);
    EXPECT_EQ(profile_->latestID, lastId + 1);
    EXPECT_EQ(profile_->zorvList.size(), collection + 1);
    EXPECT_EQ(profile_->zorvList.back(), caught);
    EXPECT_EQ(caught->reward, species_Record(16)->reward) << "species data refilled";
    EXPECT_EQ(caught->level, 7);
    EXPECT_EQ(caught->shiny, c.shiny);
    auto* text = n->gfx->find_as<plat::TextField>("whoCaught");
    EXPECT_EQ(text->text, "You caught a " + caught->name + "!");
    EXPECT_EQ(n->gfx->find_as<plat::Clip>("gfx_zorv")->current_label(), (c.shiny ? "s16" : "16"));
    // Checked while the notice is still open: the save belongs to the catch and does not wait for
    // the closing press.
    EXPECT_TRUE(store_->flushed().size() > 0 && !store_->dirty()) << "the profile is saved";
    const bool slotFree = c.partyCount < 6;
    // Exactly one entry when there was room, none for a full party, whose catch goes to the
    // collection alone.
    EXPECT_EQ(std::count(profile_->partyList.begin(), profile_->partyList.end(), caught), slotFree ? 1 : 0);

    // Presses before its "end" do nothing; after it any press closes it.
    host_.tap(400, 240);
    // The early press is ignored, so a player still tapping from the drag cannot dismiss the
    // notice unseen.
    EXPECT_EQ(notice(), n);
    ASSERT_TRUE(host_.run_until(60, [&] { return n->gfx->current_label() == "end"; }));
    // Reaching "end" only permits closing; the notice does not close by itself.
    EXPECT_EQ(notice(), n);
    EXPECT_TRUE(l->currentBallDrag) << "the ball stays until the notice closes";
    host_.tap(700, 100);
    EXPECT_EQ(l->currentPopup, nullptr);
    EXPECT_EQ(l->currentBallDrag, nullptr);
    EXPECT_TRUE(l->levelPlaying);
    EXPECT_TRUE(l->gfx_UI->visible);
    const int slot = c.partyCount;
    // Slots count from 0 and blocks from 1: three creatures give slot 3 and block_4, five give
    // slot 5 and block_6. For a full party the name is merely kept valid, as the block is not
    // examined then.
    auto* b = l->gfx_UI->child_as<plat::Clip>("block_" + std::to_string(slot == 6 ? 6 : slot + 1));
    if (slotFree) {
      EXPECT_EQ(profile_->partyList[static_cast<size_t>(slot)], caught);
      EXPECT_EQ(b->current_frame(), 1) << "its block shows it";
      EXPECT_EQ(b->child_as<plat::Clip>("zorv")->current_label(), (c.shiny ? "s16" : "16"));
    } else {
      // The full party keeps its sixth creature; the catch does not push it out.
      EXPECT_NE(profile_->partyList[5], caught);
    }
  }
}

// Each case breaks one condition and keeps the others favourable, so a wrong catch points at the
// check that let it through.
TEST_F(Capture, TheBallCatchesNothingOverAnUnweakenedEnemyAnEnemyOffTheFieldOrEmptyGround) {
  struct Case {
    const char* what;
    bool weakened, offField, overEnemy;
  } cases[] = {
      {"an enemy that is not weakened", false, false, true},
      // Still drawn where it stood, but it has left the field: it takes nothing.
      {"a weakened enemy that has left the field", true, true, true},
      {"empty ground", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = weakened_Enemy();
    e->weakened = c.weakened;
    // The flag alone takes the enemy off the field; it keeps its parent and place, so the ball
    // really is over its picture.
    e->offField = c.offField;
    const size_t collection = profile_->zorvList.size();
    // The enemy stands at x 500, well away from (300, 300), and is weakened and on the field in
    // that case, so position alone decides.
    const plat::Point at = c.overEnemy ? e->local_to_stage({0, 0}) : plat::Point{300, 300};
    hold_Ball_At(at);
    EXPECT_EQ(level_->currentBallDrag->current_frame(), 1);
    // The enemy was not lifted: it is still a child of the map, not of the level.
    EXPECT_EQ(e->parent(), level_->gfx_BG.get());
    EXPECT_EQ(level_->lastSelectedEnemy, nullptr);
    release(at);
    EXPECT_EQ(level_->currentPopup, nullptr);
    EXPECT_EQ(level_->currentBallDrag, nullptr);
    // Letting go must not change whether the enemy is on the field, whichever way that was before.
    EXPECT_EQ(level_->is_On_Field(*e), !c.offField);
    EXPECT_EQ(profile_->zorvList.size(), collection);
    EXPECT_TRUE(level_->levelPlaying);
    EXPECT_TRUE(level_->gfx_UI->visible);
  }
}

TEST_F(Capture, MovingTheBallOffAnEnemyPutsItBackOnTheMapWhereItStood) {
  auto e = weakened_Enemy();
  const plat::Point at = e->local_to_stage({0, 0});
  // The x in map coordinates, to be compared after the trip to the level and back.
  const double mapX = e->x;
  hold_Ball_At(at);
  ASSERT_EQ(e->parent(), level_.get());
  host_.move(300, 300);
  host_.tick();
  EXPECT_EQ(e->parent(), level_->gfx_BG.get());
  // It returns as the last child of the map, so it is drawn above the map's other children.
  EXPECT_EQ(level_->gfx_BG->index_of(e.get()), static_cast<int>(level_->gfx_BG->num_children()) - 1);
  EXPECT_EQ(e->x, mapX);
  EXPECT_EQ(level_->lastSelectedEnemy, nullptr);
  release({300, 300});
}

// Both ways of leaving the field are sent while the ball holds the enemy, so the level has to
// forget its selection before the button is released.
TEST_F(Capture, AnEnemyThatFaintedOrEscapedUnderTheBallIsNotCaught) {
  for (const char* gone : {"fainted", "escape"}) {
    SCOPED_TRACE(gone);
    auto e = weakened_Enemy();
    const size_t collection = profile_->zorvList.size();
    const int lastId = profile_->latestID;
    hold_Ball_At(e->local_to_stage({0, 0}));
    // Makes sure the enemy was really selected; without this the test would pass even if the ball
    // had missed it.
    ASSERT_EQ(level_->lastSelectedEnemy, e);
    level_->send_Msg(Msg(gone, std::shared_ptr<zorv>(e)));
    release(e->local_to_stage({0, 0}));
    EXPECT_EQ(level_->currentPopup, nullptr);
    EXPECT_EQ(profile_->zorvList.size(), collection);
    // No id is used up when nothing is caught.
    EXPECT_EQ(profile_->latestID, lastId);
    EXPECT_EQ(e->parent(), nullptr) << "not put back on the map";
    EXPECT_EQ(level_->currentBallDrag, nullptr);
    EXPECT_TRUE(level_->levelPlaying);
  }
}

// --- the menu

class Menu : public HandsTest {
 protected:
  // Goes through the HUD button like a player. The result is null if the press opened no menu,
  // which the tests assert on.
  std::shared_ptr<popups_Menu> open_Menu() {
    tap(centre(*level_->gfx_UI, "exit_butt"));
    return std::dynamic_pointer_cast<popups_Menu>(level_->currentPopup);
  }
  // An absent child gives "missing", so a wrong name shows up as a readable mismatch instead of a
  // null access.
  static std::string box(const popups_Menu& m, const std::string& name) {
    auto* b = m.gfx->child_as<plat::Clip>(name);
    return b ? b->current_label() : "missing";
  }
  void tap_In(const popups& p, const std::string& name) { tap(centre(*p.gfx, name)); }
  // Filters the recorded sounds down to the level music, so button sounds do not disturb the
  // counts.
  std::vector<plat::SoundCall> music_Plays() const {
    std::vector<plat::SoundCall> out;
    for (const auto& c : plays())
      if (c.name == "battleWildMusic") out.push_back(c);
    return out;
  }
};

TEST_F(Menu, TheSettingsAreWrittenToTheStoreFileAtOnceAndTheMusicRestartsWithTheChosenVolume) {
  testing_support::TempDir dir;
  const auto file = dir / "vantrel.db";
  // Installed before the level starts, so the menu's writes go to a real file that a second store
  // can read back.
  plat::set_store(std::make_shared<host::SqliteStore>(file));
  auto l = hands_Level();
  // Lets the music run for a while; a position of 0 could not tell resuming from starting over.
  host_.ticks(30);
  auto menu = open_Menu();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(l->levelPlaying);
  EXPECT_FALSE(l->gfx_UI->visible);
  EXPECT_EQ(l->levelMusicChannel, nullptr) << "the music is paused";
  const double stoppedAt = l->levelMusicPosition;
  EXPECT_GT(stoppedAt, 0);
  for (const char* on : {"damage_on", "music_on", "sound_on"}) EXPECT_EQ(box(*menu, on), "checked");
  for (const char* off : {"damage_off", "music_off", "sound_off"}) EXPECT_EQ(box(*menu, off), "unchecked");

  // The presses run in order on one open menu and leave music off, damage text off and sound on,
  // which is the state the reload at the end expects. The repeated sound_on press shows that
  // choosing the current value again does not toggle it.
  struct Press {
    const char* button;
    const char* key;
    const char* value;
    double* setting;
  } presses[] = {
      {"music_off_butt", "musicSetting", "off", &audio_control::MUSIC_VOL_SETTING},
      {"damage_off_butt", "damageText", "off", &audio_control::DAMAGE_TEXT},
      {"sound_off_butt", "soundSetting", "off", &audio_control::SOUND_FX_VOL_SETTING},
      {"sound_on_butt", "soundSetting", "on", &audio_control::SOUND_FX_VOL_SETTING},
      {"sound_on_butt", "soundSetting", "on", &audio_control::SOUND_FX_VOL_SETTING},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.button);
    tap_In(*menu, p.button);
    EXPECT_EQ(l->currentPopup, menu) << "the menu stays open";
    EXPECT_FALSE(l->levelPlaying);
    EXPECT_EQ(*p.setting, std::string(p.value) == "on" ? 1 : 0);
    // Read back from the file by a store of its own: written and flushed at once.
    host::SqliteStore fresh(file);
    ASSERT_TRUE(fresh.get(p.key).as_text());
    EXPECT_EQ(*fresh.get(p.key).as_text(), p.value);
    // The part before the first underscore names the pair of boxes: music_off_butt gives "music",
    // so music_off must be checked and music_on unchecked.
    const std::string group = std::string(p.button).substr(0, std::string(p.button).find('_'));
    EXPECT_EQ(box(*menu, group + "_" + p.value), "checked");
    EXPECT_EQ(box(*menu, group + (std::string(p.value) == "on" ? "_off" : "_on")), "unchecked");
  }
  // A press beside the buttons does nothing.
  host_.tap(230, 440);
  EXPECT_EQ(l->currentPopup, menu);

  // Counted before closing, so that exactly one new play can be put down to the back button.
  const size_t before = music_Plays().size();
  tap_In(*menu, "back_butt");
  EXPECT_EQ(l->currentPopup, nullptr);
  EXPECT_TRUE(l->levelPlaying);
  EXPECT_TRUE(l->gfx_UI->visible);
  ASSERT_EQ(music_Plays().size(), before + 1);
  EXPECT_EQ(music_Plays().back().start_ms, stoppedAt) << "at the old position";
  EXPECT_EQ(music_Plays().back().volume, 0) << "silently, as chosen";

  // The next run reads what the menu wrote.
  audio_control::MUSIC_VOL_SETTING = audio_control::DAMAGE_TEXT = audio_control::SOUND_FX_VOL_SETTING = 1;
  // The memory store takes the place of the first file store before the file is opened again, as
  // between two runs. The settings were just forced to 1, so the zeros below can come only from
  // the file.
  plat::set_store(std::make_shared<plat::MemoryStore>());
  plat::set_store(std::make_shared<host::SqliteStore>(file));
  audio_control::load_Settings();
  EXPECT_EQ(audio_control::MUSIC_VOL_SETTING, 0);
  EXPECT_EQ(audio_control::DAMAGE_TEXT, 0);
  EXPECT_EQ(audio_control::SOUND_FX_VOL_SETTING, 1);
  // Puts the fixture's own store back in place of the one on the temporary file.
  plat::set_store(store_);
}

// The question takes the menu's place without the field running in between, so the music position
// saved when the menu opened must survive the change of popup.
TEST_F(Menu, LeavingByTheExitQuestionAnsweredNoResumesTheMusicWhereTheMenuStoppedIt) {
  auto l = hands_Level();
  host_.ticks(20);
  auto menu = open_Menu();
  ASSERT_TRUE(menu);
  const double stoppedAt = l->levelMusicPosition;
  tap_In(*menu, "exit_butt");
  auto confirm = std::dynamic_pointer_cast<popups_Exit_Confirm>(l->currentPopup);
  ASSERT_TRUE(confirm);
  EXPECT_FALSE(l->levelPlaying);
  EXPECT_FALSE(l->gfx_UI->visible);
  EXPECT_EQ(l->levelMusicChannel, nullptr);
  tap_In(*confirm, "butt_no");
  EXPECT_EQ(l->currentPopup, nullptr);
  EXPECT_TRUE(l->levelPlaying);
  EXPECT_TRUE(l->gfx_UI->visible);
  ASSERT_TRUE(l->levelMusicChannel);
  // The last play starts where the menu stopped the music, at full volume since no setting was
  // touched.
  EXPECT_EQ(music_Plays().back().start_ms, stoppedAt);
  EXPECT_EQ(music_Plays().back().volume, 1);
}

// Money is changed on the live profile and not saved by the test, so finding it in a newly loaded
// profile proves that leaving wrote it.
TEST_F(Menu, AnsweringYesLeavesAtOnceKeepingWhatWasEarned) {
  auto l = hands_Level();
  auto rec = record();
  profile_->partyList[0] = rec;
  profile_->zorvList.push_back(rec);
  // Rebuilds the HUD blocks after the party change, so there is a creature to place by hand.
  l->reset_Zorv();
  auto tower = place_By_Hand(1, 3);
  ASSERT_TRUE(tower);
  profile_->money = 321;
  auto menu = open_Menu();
  ASSERT_TRUE(menu);
  tap_In(*menu, "exit_butt");
  auto confirm = std::dynamic_pointer_cast<popups_Exit_Confirm>(l->currentPopup);
  ASSERT_TRUE(confirm);
  tap_In(*confirm, "butt_yes");
  EXPECT_TRUE(l->levelEnded);
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  // Leaving also empties the fight list, although a tower was still standing.
  EXPECT_TRUE(profile_->fightList.empty());
  // A second profile object for the same slot reads the store, not the live profile's memory.
  auto saved = make_obj<profile>(root_, 1);
  EXPECT_EQ(saved->money, 321);
  EXPECT_EQ(saved->zorvList.size(), profile_->zorvList.size());
}

TEST_F(Menu, OnePopupAtATimeASecondIsRefusedAndTheFirstStillClosesCleanly) {
  auto l = hands_Level();
  auto menu = open_Menu();
  ASSERT_TRUE(menu);
  // Cleared so that the line found below must come from the refused popup.
  log_.clear();
  // Added directly, because the menu's own exit button would replace the menu and never meet the
  // refusal.
  l->add_Popup(make_popup<popups_Exit_Confirm>(l));
  EXPECT_EQ(l->currentPopup, menu);
  // The refused popup must not have detached the first one; its back button still has to resume
  // the level.
  EXPECT_EQ(menu->parent(), l.get());
  EXPECT_TRUE(log_.contains("another is open"));
  tap_In(*menu, "back_butt");
  EXPECT_EQ(l->currentPopup, nullptr);
  EXPECT_TRUE(l->levelPlaying);
  EXPECT_TRUE(l->gfx_UI->visible);
  // The field runs again: the menu opens anew.
  EXPECT_TRUE(open_Menu());
}

}  // namespace
}  // namespace hands_test
