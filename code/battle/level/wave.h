#pragma once
// The base of every wave script: the object that decides, tick by tick, which enemies enter
// the field, on which path and when.
//
// Making one: make_wave<T>(level, ...). The constructor only stores; set_Up then reads
// `totalWaves` from the script's own get_Total_Waves. A script's constructor body may add
// clips to the level's map. The level builds its script through its get_Level_Wave hook when
// the countdown ends, starts it, pauses and resumes it with the field and destroys it when the
// level is won or left; no tick arrives after destroy_Wave, nor once the script is released.
//
// A tick: the timer restores its delay (4000 ms unless the script made it otherwise), then
// do_Wave runs; it adds enemies with the level's add_Enemy_Zorv on records from
// create_Zorv_Profile, may set `time->set_delay` for the next tick, counts `turn`, shows the
// wave with update_Wave and calls wave_Finished after its last enemy.
#include <memory>

#include "battle/level/PauseTimer.h"

class profile_zorv;
class screen_Level;

class wave : public std::enable_shared_from_this<wave> {
 public:
  explicit wave(const std::shared_ptr<screen_Level>& level);
  virtual ~wave();

  // --- fields, in their order
  // The main timer, calling do_Wave; none before start_Wave and after destroy_Wave.
  std::shared_ptr<PauseTimer> time;
  // The second timer, calling do_Wave_2; made only by start_Wave_2.
  std::shared_ptr<PauseTimer> time_2;
  std::weak_ptr<screen_Level> my_Parent;
  // The script's own step counter; the base never changes it.
  int turn = 0;
  int totalWaves = 0;
  int currentWave = 1;
  // The last enemy has been made; the level wins once the field is empty.
  bool finished = false;

  // --- hooks, in their slot order
  virtual int get_Total_Waves() { return 0; }
  // Wave 1 shown, then `time` (4000 ms) started.
  virtual void start_Wave();
  // One tick of `time`, and of `time_2`; `tick` is the timer's tick count.
  virtual void do_Wave(int tick);
  virtual void do_Wave_2(int tick);
  // An enemy record; every script overrides it.
  virtual std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0);
  // Called by the level on every frame of play while no enemy is on the field.
  virtual void wave_Gone() {}

  // --- helpers for the scripts
  void update_Wave(int n = 1);
  void start_Wave_2();
  // One chance in 1000.
  bool is_Shiny();
  // get_Zorv_Profile, and the shiny-sighting report for the record when it qualifies.
  std::shared_ptr<profile_zorv> create_Zorv_Profile(int kind = 0, int band = 0, int level = 0);
  // Finished, and the timers are gone.
  void wave_Finished();

  // --- driven by the level
  void pause_Wave();
  // Starts time_2, then time, whichever exist (also a timer the script had stopped).
  void unpause_Wave();
  // Stops and drops both timers; again does nothing.
  void destroy_Wave();

  // The report of a shiny early-species sighting to the achievements service, for a player
  // whose login is saved; nobody listens to the answer.
  void check_Achievement_1(const profile_zorv& record);

  // The second phase of construction, run by make_wave.
  virtual void set_Up();

  // The level, while it exists.
  std::shared_ptr<screen_Level> level() const { return my_Parent.lock(); }

 private:
  std::shared_ptr<PauseTimer> new_Timer(void (wave::*step)(int));
};

template <class T, class... A>
  requires std::derived_from<T, wave>
std::shared_ptr<T> make_wave(A&&... args) {
  auto w = std::make_shared<T>(std::forward<A>(args)...);
  w->set_Up();
  return w;
}
