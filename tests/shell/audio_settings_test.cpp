/*
 * Follows the sound switches from stored text to the settings, from the settings to the volume of
 * started sounds, and from taps on the options screen back to the store. The settings are static
 * and outlast screens and game roots, so tests set them by hand where an old value could hide a
 * failure. Cases on ShellTest use the in-memory store, while those on StoreFileTest work on an
 * SQLite file. There a new run is played as restart_store() followed by restart_game(), in that
 * order, so that the game loads from the reopened file. The delete popup is driven by taps and
 * must finish opening before it reacts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/backends/sqlite_store.h"
#include "screens/popups_Delete_Data_Confirmation.h"
#include "screens/screen_Options.h"
#include "shell/sound_stat_change.h"
#include "shell_fixture.h"
#include "scratch.h"

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, SettingsAreOnUnlessTheStoreSaysOff) {
  // The exact text "off" is what switches a setting off. Another text or another type leaves it on
  // and is logged, so "OFF" in capitals, the number 0 and a plain false all read as on; a missing
  // key is on without a log line.
  struct Case {
    const char* what;
    plat::Value stored;
    double expected;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"missing", plat::Value(), 1, false},  {"on", "on", 1, false},       {"off", "off", 0, false},
      {"empty", "", 1, false},               {"other text", "OFF", 1, true}, {"a number", 0, 1, true},
      {"a bool", false, 1, true},
  };
  // Keys and settings are matched by index, so both arrays must stay in the same order.
  const char* keys[] = {audio_control::MUSIC_KEY, audio_control::SOUND_KEY, audio_control::DAMAGE_TEXT_KEY};
  double* settings[] = {&audio_control::MUSIC_VOL_SETTING, &audio_control::SOUND_FX_VOL_SETTING,
                        &audio_control::DAMAGE_TEXT};
  for (const auto& c : cases) {
    for (int k = 0; k < 3; ++k) {
      store_->clear();
      // Loading gives 0 or 1 here, so a setting it failed to touch would still be 0.5 and be
      // caught.
      for (int j = 0; j < 3; ++j) *settings[j] = 0.5;
      if (!c.stored.is_none()) store_->set(keys[k], c.stored);
      plat::LogCapture cap;
      audio_control::load_Settings();
      // One key is stored at a time. The other two are missing and must come out as 1, which shows
      // that the keys do not affect one another.
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(*settings[j], j == k ? c.expected : 1) << c.what << " under " << keys[k] << ", setting " << j;
      EXPECT_EQ(!cap.lines().empty(), c.logged) << c.what;
    }
  }
}

TEST_F(ShellTest, EverySoundObeysTheSwitches) {
  audio_control::MUSIC_VOL_SETTING = 0;
  audio_control::SOUND_FX_VOL_SETTING = 1;
  audio_control::play_Music("cry_001");
  audio_control::play_Effect("cry_005", 0.5);
  audio_control::MUSIC_VOL_SETTING = 1;
  audio_control::SOUND_FX_VOL_SETTING = 0;
  // Starts at 300 ms, and the closing false leaves running sounds alone. That is why two music
  // starts give a single stop.
  audio_control::play_Music("cry_006", 2, 300, false);
  audio_control::play_Effect("cry_007");
  auto plays = sound_->calls_of(plat::SoundCall::Kind::play);
  // All four calls start a sound: a switch that is off sets the volume to 0 and does not skip the
  // start.
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].volume, 0);
  EXPECT_EQ(plays[0].loops, 10);
  EXPECT_EQ(plays[1].volume, 0.5);
  EXPECT_EQ(plays[1].loops, 1);
  EXPECT_EQ(plays[2].volume, 1);
  EXPECT_EQ(plays[2].start_ms, 300);
  EXPECT_EQ(plays[3].volume, 0);
  EXPECT_TRUE(plays[3].ok);  // silent, but still started
  // A music start stops every sound first, unless asked not to.
  EXPECT_EQ(sound_->calls_of(plat::SoundCall::Kind::stop_all).size(), 1u);
  EXPECT_EQ(sound_->calls()[0].kind, plat::SoundCall::Kind::stop_all);
}

TEST_F(ShellTest, TheStatCuesPlayAtHalfTheEffectsVolumeAndABadIdIsLogged) {
  struct Case {
    // A null sound marks an id that must be refused.
    int id;
    double fx;
    const char* sound;
  };
  const std::vector<Case> cases = {{sound_stat_change::LOWER_STAT, 1, "lower_Stat_Sound"},
                                   {sound_stat_change::INCREASE_STAT, 1, "increase_Stat_Sound"},
                                   {sound_stat_change::INCREASE_STAT, 0, "increase_Stat_Sound"},
                                   {2, 1, nullptr},
                                   {-1, 1, nullptr}};
  for (const auto& c : cases) {
    sound_->clear_calls();
    audio_control::SOUND_FX_VOL_SETTING = c.fx;
    plat::LogCapture cap;
    // Building the object is what plays the cue; no further call is needed.
    sound_stat_change cue(c.id);
    auto plays = sound_->calls_of(plat::SoundCall::Kind::play);
    if (!c.sound) {
      EXPECT_TRUE(sound_->calls().empty()) << c.id;
      EXPECT_TRUE(cap.contains("ERROR SOUND_STAT_CHANGE->CONSTRUCTOR(INT):VOID NEED TO SEND A VALID SOUND ID"));
      continue;
    }
    ASSERT_EQ(plays.size(), 1u) << c.id;
    EXPECT_EQ(plays[0].name, c.sound);
    EXPECT_TRUE(plays[0].ok);
    EXPECT_EQ(plays[0].loops, 1);
    EXPECT_EQ(plays[0].start_ms, 0);
    // With effects on this is 0.5, and with effects off it is 0, though the cue is still started.
    EXPECT_EQ(plays[0].volume, 0.5 * c.fx);
    EXPECT_TRUE(cap.lines().empty());
  }
  // No channel to be had: skipped without a word.
  sound_->set_channel_limit(0);
  plat::LogCapture cap;
  sound_stat_change cue(sound_stat_change::LOWER_STAT);
  EXPECT_TRUE(cap.lines().empty());
}

// The options screen against a real store file: what it writes is what the next run reads.
class StoreFileTest : public ShellTest {
 protected:
  // Puts a memory store back in place of the file store before the members are destroyed, so the
  // file is let go before its temporary folder goes.
  void TearDown() override { plat::set_store(std::make_shared<plat::MemoryStore>()); }
  // What a new run finds: the file opened afresh.
  void restart_store() {
    // Setting a memory store first releases the file store in use. The file is thus closed before
    // it is opened again, and what is read next comes from the file and not from the old object.
    plat::set_store(std::make_shared<plat::MemoryStore>());
    auto s = std::make_shared<host::SqliteStore>(host::default_store_path());
    ASSERT_TRUE(s->persistent());
    ASSERT_EQ(s->path(), dir_ / "vantrel.db");
    plat::set_store(s);
  }
  std::shared_ptr<screen_Options> open_options(const std::shared_ptr<main>& root) {
    auto o = make_obj<screen_Options>(root);
    EXPECT_TRUE(root->send_Msg(Msg("change_Screen", o)).is_true());
    return o;
  }
  // Returns "missing" for an absent mark, so a wrong name fails the comparison instead of
  // crashing.
  static std::string frame_label_of(const std::shared_ptr<screen_Options>& o, const char* mark) {
    auto* m = o->gfx_BG->child_as<plat::Clip>(mark);
    return m ? m->current_label() : "missing";
  }
  // Must be declared before the environment override, which builds its path from this folder.
  // Members are destroyed in reverse order, so the override ends first.
  testing_support::TempDir dir_;
  testing_support::ScopedEnv store_env_{"ZORVEL_STORE", (dir_ / "vantrel.db").c_str()};
};

TEST_F(StoreFileTest, SwitchesAreWrittenAtOnceAndReadByTheNextRun) {
  restart_store();
  auto root = start_game();
  auto options = open_options(root);
  EXPECT_EQ(frame_label_of(options, "music_on"), "checked");
  EXPECT_EQ(frame_label_of(options, "music_off"), "unchecked");

  tap(options->gfx_BG->child("music_off_butt"));
  tap(options->gfx_BG->child("sound_off_butt"));
  EXPECT_EQ(audio_control::MUSIC_VOL_SETTING, 0);
  EXPECT_EQ(audio_control::SOUND_FX_VOL_SETTING, 0);
  EXPECT_EQ(frame_label_of(options, "music_on"), "unchecked");
  EXPECT_EQ(frame_label_of(options, "music_off"), "checked");
  EXPECT_EQ(frame_label_of(options, "sound_off"), "checked");
  // A switch only changes the setting.
  EXPECT_TRUE(sound_->calls().empty());
  tap(options->gfx_BG->child("sound_on_butt"));
  // A second tap on the same button repeats the choice and does not toggle it; the file must still
  // say "on".
  tap(options->gfx_BG->child("sound_on_butt"));

  // Sets the static values to on by hand, so the music setting of 0 after the restart can only
  // have come from the file.
  audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = 1;
  restart_store();
  EXPECT_EQ(*plat::store().get("musicSetting").as_text(), "off");
  EXPECT_EQ(*plat::store().get("soundSetting").as_text(), "on");
  // Switches that were not touched are not written. Damage text has no key in the file and still
  // loads as 1.
  EXPECT_FALSE(plat::store().has("damageText"));
  root = restart_game(root);
  EXPECT_EQ(audio_control::MUSIC_VOL_SETTING, 0);
  EXPECT_EQ(audio_control::SOUND_FX_VOL_SETTING, 1);
  EXPECT_EQ(audio_control::DAMAGE_TEXT, 1);
  options = open_options(root);
  EXPECT_EQ(frame_label_of(options, "music_off"), "checked");
  EXPECT_EQ(frame_label_of(options, "sound_on"), "checked");
}

TEST_F(StoreFileTest, DeletingAllDataEmptiesTheFileAndThePasswordAndTheNextRunStartsOn) {
  restart_store();
  plat::store().set("timePlayed1", "Ann|3|0|0|0|0|0|0");
  plat::store().set("p1", plat::Value::object({{"hmp", 3}}));
  plat::store().set("onlineProfile", plat::Value::object({{"email", "ann@example.org"}}));
  plat::store().set("gameVersion", 2.5);
  plat::store().flush();
  // The password is kept in the credential store, apart from the file, so deleting has to clear
  // both places.
  credentials_->set("secret");
  auto root = start_game();
  auto options = open_options(root);
  tap(options->gfx_BG->child("music_off_butt"));

  tap(options->gfx_BG->child("delete_Data_butt"));
  auto popup = std::dynamic_pointer_cast<popups_Delete_Data_Confirmation>(options->currentPopup);
  ASSERT_TRUE(popup);
  EXPECT_EQ(options->gfx_BG->alpha, 0.4);
  auto* actual = popup->gfx->child_as<plat::Clip>("actual");
  ASSERT_TRUE(actual);
  // Presses wait for the opening to end.
  tap(actual->child("yes_butt"));
  EXPECT_FALSE(actual->child("ok_butt"));
  EXPECT_TRUE(plat::store().has("timePlayed1"));
  ASSERT_TRUE(host_.run_until(60, [&] { return popup->gfx->current_label() == "end"; }));
  // While the popup is up the screen's own buttons are dead.
  tap(options->gfx_BG->child("music_on_butt"));
  EXPECT_EQ(audio_control::MUSIC_VOL_SETTING, 0);

  // The same tap now deletes. The popup moves to its done page and stays up until ok is pressed.
  tap(actual->child("yes_butt"));
  EXPECT_EQ(actual->current_label(), "confirm");
  EXPECT_FALSE(credentials_->read());
  EXPECT_EQ(options->currentPopup, popup);
  // The settings in force stay until the next start.
  EXPECT_EQ(audio_control::MUSIC_VOL_SETTING, 0);
  tap(actual->child("ok_butt"));
  EXPECT_FALSE(options->currentPopup);
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_EQ(options->gfx_BG->alpha, 1);

  // Reopening the file proves that the deletion reached the disk. The music switch written earlier
  // is gone too, so the next run falls back to on.
  restart_store();
  EXPECT_TRUE(plat::store().keys().empty());
  root = restart_game(root);
  EXPECT_EQ(audio_control::MUSIC_VOL_SETTING, 1);
}

TEST_F(ShellTest, TheDeletePopupClosesOnNoAndGoesWithTheScreenOnTheBackKey) {
  auto root = start_game();
  store_->set("timePlayed1", "Ann|3|0|0|0|0|0|0");
  auto options = make_obj<screen_Options>(root);
  root->send_Msg(Msg("change_Screen", options));
  tap(options->gfx_BG->child("delete_Data_butt"));
  // Keeps a reference of its own, so the popup can still be inspected after the screen has dropped
  // it.
  auto popup = options->currentPopup;
  ASSERT_TRUE(popup);
  ASSERT_TRUE(host_.run_until(60, [&] { return popup->gfx->current_label() == "end"; }));
  auto* actual = popup->gfx->child_as<plat::Clip>("actual");
  // On the question page the done page's button is not there to press.
  EXPECT_EQ(actual->child("ok_butt"), nullptr);
  // A press on a picture inside a button is a press on the button.
  auto label_def = std::make_shared<plat::ClipDef>();
  label_def->name = "button_label";
  // A box of 20 by 20 around the label's origin, so that a press at its centre hits the label and
  // not the button beneath.
  label_def->hit_box = plat::Rect{-10, -10, 20, 20};
  auto label = std::make_shared<plat::Clip>(label_def);
  ASSERT_TRUE(actual->child("no_butt"));
  actual->child("no_butt")->add_child(label);
  // Confirms that the press lands on the label itself; otherwise the tap would prove nothing about
  // presses passing from a picture to its button.
  ASSERT_EQ(host_.stage().root().pick(centre(label.get())), label.get());
  tap(label.get());
  EXPECT_FALSE(options->currentPopup);
  EXPECT_EQ(options->gfx_BG->alpha, 1);
  EXPECT_TRUE(store_->has("timePlayed1"));

  tap(options->gfx_BG->child("delete_Data_butt"));
  ASSERT_TRUE(options->currentPopup);
  // Back with the popup open goes straight to the title screen, and leaving that way deletes
  // nothing.
  EXPECT_FALSE(host_.back());
  auto title = std::dynamic_pointer_cast<screen_Main>(root->currentFocus);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->gfx_BG->asset_name(), "gfx_screen_main");
  EXPECT_TRUE(store_->has("timePlayed1"));
}

}  // namespace
