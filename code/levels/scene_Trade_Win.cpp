/*
 * Runs a win scene that can swap one creature for another. The clip's buttons drive it:
 * next_Pressed picks the way into or round the offer, and other_Pressed makes the trade or
 * declines it. Both rest on offer_Holds, which is worked out anew at each press from the
 * remembered record and the profile's flag.
 */
#include "levels/scene_Trade_Win.h"

#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/one_time_flags.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

namespace levels {

scene_Trade_Win::scene_Trade_Win(const std::shared_ptr<screen_Level>& lvl, std::string clip, int n,
                                 int unlockedBefore, trade_Row row, std::string musicLabel, std::string music)
    : scene_Win_With_Scene(lvl, std::move(clip), n, unlockedBefore, "butt_close"),
      row_(std::move(row)),
      musicLabel_(std::move(musicLabel)),
      music_(std::move(music)) {}

void scene_Trade_Win::init() {
  // The level music plays on until the scene's own song starts.
  if (auto l = level(); l && l->gfx_BG) l->gfx_BG->visible = false;
  // The lambda holds its own copy of the song name, so it does not depend on the scene's field.
  on_Label(musicLabel_, [song = music_] { audio_control::play_Music(song); });
  scene_Win_With_Scene::init();
}

bool scene_Trade_Win::offer_Holds() const {
  auto l = level();
  // An empty `remembered` is caught here, since calling an empty std::function throws.
  if (!l || !l->currentProfile || !row_.remembered) return false;
  return row_.remembered() && !one_time_flags::is_Set(l->currentProfile->clevel1CodeUsed, row_.flagPosition);
}

// The order matters: effects end, the record is rewritten, the flag is set, and only then is the
// profile saved, so one save holds both the new creature and the used-up offer.
bool scene_Trade_Win::trade() {
  if (traded_ || !offer_Holds()) return false;
  auto l = level();
  auto record = row_.remembered();
  // Ended now, as leaving the level would end them later over the new creature.
  if (l->is_Zorv_Fighting(record))
    if (auto tower = l->get_Tower_By_Profile(record)) tower->end_All_Effects();
  // Dereferenced without a test of its own, because offer_Holds has just found a record.
  row_.rewrite(*record);
  one_time_flags::set_Flag(l->currentProfile->clevel1CodeUsed, row_.flagPosition);
  l->currentProfile->save_Profile();
  traded_ = true;
  return true;
}

void scene_Trade_Win::next_Pressed() {
  auto clip = scene_Clip();
  if (!clip) return;
  // Pages other than "trade_time" simply play on. On that page, a flag already set sends the clip
  // to "after_trade", past the offer.
  if (clip->current_label() != "trade_time") {
    clip->play();
  } else if (offer_Holds()) {
    clip->play();
  } else {
    clip->goto_and_play("after_trade");
  }
}

void scene_Trade_Win::other_Pressed(const std::string& button) {
  if (button != "butt_yes" && button != "butt_no") return;
  // trade() runs for butt_yes only, and its result decides no more than the log line; the clip
  // plays on in either case.
  if (button == "butt_yes" && !trade())
    plat::log("scene_Trade_Win: butt_yes without an offer standing (" +
              std::string(traded_ ? "already traded" : "nothing to trade") + "); taken as butt_no");
  if (auto clip = scene_Clip()) clip->play();
}

void scene_Trade_Win::close_Follow_Up() {
  plat::sound().stop_all();
  scene_Win_With_Scene::close_Follow_Up();
}

}  // namespace levels
