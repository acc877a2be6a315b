#pragma once
// Every level of the campaign as data: what each one is made of and who builds it. The
// selection screens build a level by its number through build_Level; only the levels whose
// screens are registered exist yet, the others answer none with a debug line.
#include <memory>
#include <span>
#include <string_view>

class _obj;

namespace levels {

enum class level_Kind { story, chain_Stage, challenge };

struct level_Entry {
  level_Kind kind;
  // The story level, the chain stage (1 to 10) or the challenge number.
  int number;
  // get_Level_Num: the chain's stages are all level 12.
  int levelNum;
  std::string_view screenClass;
  std::string_view waveScript;
  // get_Total_Waves of the script.
  int waves;
  std::string_view mapClip;
  std::string_view music;
  int candies;
  std::string_view introPopup;
  // Empty for the chain stages 1 to 9, whose win goes straight to the next stage.
  std::string_view winPopup;
  std::string_view lostClip;
  std::string_view backScreen;
  // The screen class that builds it.
  std::string_view builtBy;
  // The chain's reversed-role stages: the player sends walkers with this energy; 0 otherwise.
  int attackEnergy = 0;
};

// Story levels 1 to 14 (level 12 is the chain's stage 1), the ten chain stages and the four
// challenges, in that order.
std::span<const level_Entry> catalogue();
// The entry, or none for a number outside the campaign.
const level_Entry* find_Level(level_Kind kind, int number);
// A new level screen built with (profile, parent), as the catalogue's builder does; none,
// with a debug line, for a number outside the campaign or a level not built yet.
std::shared_ptr<_obj> build_Level(level_Kind kind, int number, std::shared_ptr<_obj> profile,
                                  std::shared_ptr<_obj> parent);

}  // namespace levels
