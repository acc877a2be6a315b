#pragma once
// The cue of a stat going down or up on the field. Making one plays it; nothing is kept.
class sound_stat_change {
 public:
  static constexpr int LOWER_STAT = 0;
  static constexpr int INCREASE_STAT = 1;
  // The stat cues are played at half the effects volume.
  static constexpr double CUE_FACTOR = 0.5;

  explicit sound_stat_change(int id);
};
