#pragma once
// The win with scene that may offer a one-time trade (levels 10 and 14). The clip stops on
// a page labelled "trade_time" whose butt_next asks whether the offer holds: a creature of
// the level's remembered kind was placed during this visit and the trade's one-time flag is
// not yet set. Then the clip plays on into the offer frames ("trade_offer", the only ones with
// butt_yes and butt_no); otherwise it jumps to "after_trade". butt_yes trades and plays on,
// butt_no plays on.
//
// The trade itself: the remembered record is rewritten in place into the offered creature,
// so the party slot and the collection hold the new one; the flag is set and the slot saved.
// butt_yes trades only while the offer holds at the press and no trade has been made in this
// scene; anything else (offer frames reached by the clip's own timeline, a second press)
// answers as butt_no. A remembered creature still on the field first has its tower's
// effects ended, so that a type copy or a transformation cannot later write the old
// species back over the new one.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "levels/level_scene.h"

class profile_zorv;

namespace levels {

struct trade_Row {
  // The remembered creature of this visit, or none.
  std::function<std::shared_ptr<profile_zorv>()> remembered;
  // Its position in the slot's one-time flags.
  size_t flagPosition;
  // The offered creature written over the record (species, level, moves); id, shiny, the
  // battle multipliers and its places in the party and collection stay.
  std::function<void(profile_zorv&)> rewrite;
};

class scene_Trade_Win : public scene_Win_With_Scene {
 public:
  // `music`: the label that starts the scene's song, and the song.
  scene_Trade_Win(const std::shared_ptr<screen_Level>& level, std::string clip, int n, int unlockedBefore,
                  trade_Row row, std::string musicLabel, std::string music);
  void init() override;

  // The remembered creature is there and its flag is not set.
  bool offer_Holds() const;
  // The trade, when offer_Holds and none was made yet in this scene; true when it was made.
  bool trade();
  bool traded() const { return traded_; }

 protected:
  void next_Pressed() override;
  void other_Pressed(const std::string& button) override;
  // Every sound stops, then the level ends.
  void close_Follow_Up() override;

 private:
  trade_Row row_;
  std::string musicLabel_, music_;
  bool traded_ = false;
};

}  // namespace levels
