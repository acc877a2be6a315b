#pragma once
// Challenges 3 and 4. Both count in clevelCompleted, give no prize and go back to the
// challenge selection.
//
// Challenge 3 starts with the empty party the selection left: its creatures are the ones
// caught there, which join the party for this level only and never the collection (nothing
// of them is saved; the money spent on them is).
//
// Challenge 4 is played with the party brought through the party selection, on story level
// 8's map.
#include <memory>

#include "battle/level/screen_Level.h"

namespace levels {

// What the two challenges share: the challenge's number as the level number, the counter
// raised on a first win, the challenge selection as the back screen.
class challenge_Level : public screen_Level {
 public:
  using screen_Level::screen_Level;
  // Only while clevelCompleted is below the challenge: it becomes the challenge, then saved.
  void unlock_Next_Level() override;
  // A new challenge selection on the same slot; the base's back screen, with a debug line,
  // when it is not registered.
  std::shared_ptr<_obj> get_Back_Screen() override;
};

}  // namespace levels

class screen_Challenge_Level_3 : public levels::challenge_Level {
 public:
  using challenge_Level::challenge_Level;

  int get_Level_Num() override { return 3; }
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 10; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
  // The next id and fresh species data, then the first empty party slot; never the
  // collection. With six in the party it joins nothing.
  void captured_Zorv(const std::shared_ptr<zorv>& creature) override;
};

class screen_Challenge_Level_4 : public levels::challenge_Level {
 public:
  using challenge_Level::challenge_Level;

  int get_Level_Num() override { return 4; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 3; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
