#pragma once
// Story level 12: a chain of ten stages played in one go. Odd stages are defence stages
// (ordinary levels against a few strong trainer creatures), even stages attack stages (the
// reversed-role level, the player's own party sent past the trainer's towers). Each won
// stage builds the next on the same profile and parent and leaves for it: no scene, no
// counter. Only stage 10's win raises levelUnlocked (to 12) and shows the victory. A loss or
// the exit confirmation leaves the chain - the defence stages for the chapter-3 selection,
// the attack stages for the story map - and the next start of level 12 is stage 1 again,
// as no stage number is stored anywhere.
//
// The party chosen for stage 1 goes through the whole chain as the same records; each stage
// starts with an empty field and the whole party free.
//
// A stage left for the next is let go entirely: end_Level destroys its script, stops its
// map's tweens and ends the effects of its towers and walkers, and nothing outside it keeps
// a reference to it, so the root's change of screen releases it.
#include <span>
#include <string_view>

#include "battle/level/screen_Level_attack.h"
#include "levels/campaign_Level.h"

namespace levels {

// A stage's win leaves for the next stage, built through the screen factory on the same
// profile and parent; the fight list is emptied first so that the new stage draws a free
// party. Without such a screen (not registered) the stage ends for its back screen.
void leave_For_Stage(screen_Level& stage, std::string_view nextStage);

// What sets one defence stage apart from the others.
struct defence_Stage_Info {
  std::string_view map;
  std::string_view lostClip;
  std::string_view nextStage;
};

// A defence stage: level 12, one candy, battleWildMusic, its map, intro, script and lost
// clip; the back screen is the default (the chapter-3 selection).
class chain_Defence_Stage : public campaign_Level {
 public:
  chain_Defence_Stage(std::shared_ptr<profile> p, std::shared_ptr<_obj> parent, const defence_Stage_Info& info)
      : campaign_Level(std::move(p), std::move(parent)), info_(info) {}

  int get_Level_Num() override { return 12; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 1; }
  std::shared_ptr<popups> get_Lost_Popup() override;
  // Straight on to the next stage; no popup, no unlock.
  std::shared_ptr<popups> i_Win() override;

 protected:
  const defence_Stage_Info& info_;
};

// One opponent tower of an attack stage. `move2` is carried and never used: slot 1 is the
// selected move.
struct stage_Tower {
  int spot;
  int species;
  int level;
  int move1, move2;
};

struct attack_Stage_Info {
  std::string_view map;
  std::string_view lostClip;
  int energy;
  std::span<const stage_Tower> towers;
  // Empty for stage 10, whose win is the ordinary one.
  std::string_view nextStage;
};

// An attack stage on the reversed-role level: the player's own party as walkers, the
// stage's towers placed as the intro closes, its energy, battleWildMusic and the story map
// as the back screen. The wave script and the candy count are the base's.
class chain_Attack_Stage : public screen_Level_attack {
 public:
  chain_Attack_Stage(std::shared_ptr<profile> p, std::shared_ptr<_obj> parent, const attack_Stage_Info& info)
      : screen_Level_attack(std::move(p), std::move(parent)), info_(info) {}

  // The party stays; its creatures walk past the candy and never turn back at the start.
  // In memory only, and read by walkers only.
  void set_Party(const std::shared_ptr<profile>& p) override;
  // The base's set-up, then the stage's energy shown.
  void set_Up() override;
  // Never the base's two towers; the stage's own with readyGo.
  void start_Level(bool readyGo = true, bool skipTowers = false) override;

  int get_Level_Num() override { return 12; }
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  plat::ClipPtr get_Level_BG() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
  // The story map; the base's back screen when it is not registered.
  std::shared_ptr<_obj> get_Back_Screen() override;
  // Stages 2 to 8 go on to the next defence stage; stage 10 takes the ordinary win.
  std::shared_ptr<popups> i_Win() override;

 protected:
  const attack_Stage_Info& info_;
};

// The registered names of the ten stages, stage 1 first.
std::span<const std::string_view> chain_Stage_Names();

}  // namespace levels

#define ZV_DEFENCE_STAGE(NAME)                                                   \
  class NAME : public levels::chain_Defence_Stage {                              \
   public:                                                                       \
    NAME(std::shared_ptr<profile> p = nullptr, std::shared_ptr<_obj> parent = nullptr); \
    std::shared_ptr<popups> get_Intro_Popup() override;                          \
    std::shared_ptr<wave> get_Level_Wave() override;                             \
  };
#define ZV_ATTACK_STAGE(NAME)                                                    \
  class NAME : public levels::chain_Attack_Stage {                               \
   public:                                                                       \
    NAME(std::shared_ptr<profile> p = nullptr, std::shared_ptr<_obj> parent = nullptr); \
    std::shared_ptr<popups> get_Intro_Popup() override;                          \
  };

ZV_DEFENCE_STAGE(screen_Level_12)
ZV_ATTACK_STAGE(screen_Level_attack_12_2)
ZV_DEFENCE_STAGE(screen_Level_12_3)
ZV_ATTACK_STAGE(screen_Level_attack_12_3)
ZV_DEFENCE_STAGE(screen_Level_12_4)
ZV_ATTACK_STAGE(screen_Level_attack_12_4)
ZV_DEFENCE_STAGE(screen_Level_12_5)
ZV_ATTACK_STAGE(screen_Level_attack_12_5)
ZV_DEFENCE_STAGE(screen_Level_12_6)
#undef ZV_DEFENCE_STAGE
#undef ZV_ATTACK_STAGE

// Stage 10, the last: its win raises levelUnlocked to 12 and shows the level's victory.
class screen_Level_attack_12_6 : public levels::chain_Attack_Stage {
 public:
  screen_Level_attack_12_6(std::shared_ptr<profile> p = nullptr, std::shared_ptr<_obj> parent = nullptr);
  std::shared_ptr<popups> get_Intro_Popup() override;
  // As screen_Level's: raised to 12 when lower. Never the reversed-role level's prize.
  void unlock_Next_Level() override;
  std::shared_ptr<popups> get_Win_Popup() override;
};
