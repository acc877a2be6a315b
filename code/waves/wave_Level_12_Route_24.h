#pragma once
// The scripts of the level-12 chain's five defence stages, on Route 24: one wave of a few
// strong trainer creatures each. Turn 0 brings nobody, so the first comes on the second
// tick; each later one follows after its own gap and the last one finishes the script.
// None can be caught and none is shiny; all walk on past the candy (freeRoam) and pay five
// times their species reward.
#include <span>

#include "waves/wave_script.h"

namespace waves {

// One opponent of a schedule: its kind, and the gap to the next tick (0 for the last).
struct chain_Spawn {
  int kind;
  int nextDelay;
};

// One row of a factory.
struct chain_Opponent {
  int kind;
  int species;
  int level;
  int move1, move2;
  int hpTimes;
};

class chain_Defence_Script : public wave_Script {
 public:
  using wave_Script::wave_Script;

  static constexpr int REWARD_TIMES = 5;

  int get_Total_Waves() override { return 1; }
  void do_Wave(int tick) override;
  // The row of the kind; only the kind is read. An unknown kind makes none, with a debug line.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

 protected:
  // Turn 1 brings the first entry.
  virtual std::span<const chain_Spawn> schedule() const = 0;
  virtual std::span<const chain_Opponent> opponents() const = 0;
};

}  // namespace waves

class wave_Level_12_Route_24 : public waves::chain_Defence_Script {
 public:
  using chain_Defence_Script::chain_Defence_Script;
  static constexpr int BOSS_FLEMARN = 1, BOSS_BOGESH = 2, BOSS_GRALAX = 3, BOSS_FREKAMOK = 4;

 protected:
  std::span<const waves::chain_Spawn> schedule() const override;
  std::span<const waves::chain_Opponent> opponents() const override;
};

class wave_Level_12_3_Route_24 : public waves::chain_Defence_Script {
 public:
  using chain_Defence_Script::chain_Defence_Script;
  static constexpr int BOSS_DOMBISH = 1, BOSS_PRASKIL = 2, BOSS_MOKURESK = 3;

 protected:
  std::span<const waves::chain_Spawn> schedule() const override;
  std::span<const waves::chain_Opponent> opponents() const override;
};

class wave_Level_12_4_Route_24 : public waves::chain_Defence_Script {
 public:
  using chain_Defence_Script::chain_Defence_Script;
  static constexpr int BOSS_KORMIRK = 1, BOSS_WOSALIX = 2;

 protected:
  std::span<const waves::chain_Spawn> schedule() const override;
  std::span<const waves::chain_Opponent> opponents() const override;
};

class wave_Level_12_5_Route_24 : public waves::chain_Defence_Script {
 public:
  using chain_Defence_Script::chain_Defence_Script;
  static constexpr int BOSS_THOLMEK_MALE = 1, BOSS_THOLMEK_FEMALE = 2;

 protected:
  std::span<const waves::chain_Spawn> schedule() const override;
  std::span<const waves::chain_Opponent> opponents() const override;
};

class wave_Level_12_6_Route_24 : public waves::chain_Defence_Script {
 public:
  using chain_Defence_Script::chain_Defence_Script;
  static constexpr int BOSS_FOLZERK = 1;

 protected:
  std::span<const waves::chain_Spawn> schedule() const override;
  std::span<const waves::chain_Opponent> opponents() const override;
};
