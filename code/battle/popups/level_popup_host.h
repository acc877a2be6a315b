#pragma once
// What the in-level popups and the check overlays ask of the level they are shown on. The
// level screen implements it; the popups stand below the level, which makes them, and so
// reach it only through this. The default arguments are the level's own.
#include <memory>

class _obj;
class zorv_Tower;

class level_Popup_Host {
 public:
  virtual ~level_Popup_Host() = default;

  // hit_Play(true) pauses; hit_Play() flips between playing and paused.
  virtual void hit_Play(bool force = false) = 0;
  virtual void hide_UI() = 0;
  virtual void show_UI() = 0;
  virtual void pause_Level_Music() = 0;
  virtual void resume_Level_Music() = 0;
  // Redraws the party blocks.
  virtual void reset_Zorv() = 0;
  virtual void start_Level(bool readyGo = true, bool skipTowers = false) = 0;
  virtual void end_Level(std::shared_ptr<_obj> next = nullptr) = 0;
  // The caught notice has closed.
  virtual void caught_Closed() = 0;
  // After an evolution: the move the record learns at its level, if any.
  virtual void check_Learn_Move(const std::shared_ptr<zorv_Tower>& tower) = 0;
  virtual void show_Replace_Move(const std::shared_ptr<zorv_Tower>& tower, int moveId) = 0;
  // A tower's check overlay has closed.
  virtual void return_From_Check_Zorv(const std::shared_ptr<zorv_Tower>& tower, bool leveled = false) = 0;
};
