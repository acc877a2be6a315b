/*
 * Drives a wave script's two timers and reports shiny sightings. Each start method makes a
 * PauseTimer whose ticks arrive in the virtual do_Wave or do_Wave_2, so a derived script acts
 * simply by overriding them. The script in turn fetches its enemy records through
 * create_Zorv_Profile, which also checks each record for the report. Stopping, whether by
 * wave_Finished, the level or the destructor, goes through destroy_Wave.
 */
#include "battle/level/wave.h"

#include <string>

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "data/stored_login.h"
#include "data/trunc_int.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/online_form.h"

namespace {

constexpr double WAVE_DELAY = 4000;

// The report's position for each early species; -1 for every other one.
int achievement_Position(int species) {
  switch (species) {
    case finder_Name_Cost::PLASPIS: return 0;
    case finder_Name_Cost::DOMBISH: return 1;
    case finder_Name_Cost::DERZOV: return 2;
    case finder_Name_Cost::TIRILOK: return 3;
    default: return -1;
  }
}

}  // namespace

wave::wave(const std::shared_ptr<screen_Level>& level) : my_Parent(level) {}

// destroy_Wave is not virtual, so it can still be called here, when the derived script is already
// gone.
wave::~wave() { destroy_Wave(); }

// Kept out of the constructor: there the virtual call would reach the base get_Total_Waves and
// yield 0.
void wave::set_Up() { totalWaves = get_Total_Waves(); }

// The script owns the timer and the timer owns on_tick, so the callback captures both weakly; a
// strong capture would make a cycle that keeps them alive. A tick that finds either one gone does
// nothing.
std::shared_ptr<PauseTimer> wave::new_Timer(void (wave::*step)(int)) {
  auto t = PauseTimer::create(WAVE_DELAY);
  std::weak_ptr<wave> me = weak_from_this();
  std::weak_ptr<PauseTimer> weakTimer = t;
  t->on_tick = [me, weakTimer, step] {
    auto script = me.lock();
    auto timer = weakTimer.lock();
    if (script && timer) ((*script).*step)(timer->current_count());
  };
  t->start();
  return t;
}

void wave::start_Wave() {
  update_Wave();
  if (time) time->stop();
  time = new_Timer(&wave::do_Wave);
}

void wave::start_Wave_2() {
  if (time_2) time_2->stop();
  time_2 = new_Timer(&wave::do_Wave_2);
}

void wave::do_Wave(int) { plat::log("doing wave"); }
void wave::do_Wave_2(int) { plat::log("doing wave"); }

std::shared_ptr<profile_zorv> wave::get_Zorv_Profile(int, int, int) { return nullptr; }

void wave::update_Wave(int n) {
  currentWave = n;
  if (auto l = level()) l->update_Wave_Info(currentWave, totalWaves);
}

// The draw passes from 0.999 to just under 1: 0.9995 gives 1000.5, cut to 1000, while 0.5 gives
// 501 and fails.
bool wave::is_Shiny() { return trunc_int(plat::random().next() * 1000 + 1) == 1000; }

// Returns null when the script supplies no record, as the base get_Zorv_Profile does, so callers
// must check.
std::shared_ptr<profile_zorv> wave::create_Zorv_Profile(int kind, int band, int level) {
  auto record = get_Zorv_Profile(kind, band, level);
  if (!record) {
    plat::log("wave: the script made no enemy record");
    return nullptr;
  }
  check_Achievement_1(*record);
  return record;
}

void wave::check_Achievement_1(const profile_zorv& record) {
  if (!record.shiny) return;
  const int pos = achievement_Position(record.num);
  if (pos < 0) return;
  auto login = read_Stored_Login();
  if (!login) return;
  std::string link = online_form::catalox_Link();
  if (link.empty()) {
    plat::log("wave: no server address; the shiny sighting is not reported");
    return;
  }
  online_form::send_Unheard({link,
                             "updateAccount",
                             {{"Email", login->email}, {"Pass", login->pass}, {"type", "1"}, {"pos", std::to_string(pos)}}});
}

void wave::wave_Finished() {
  finished = true;
  destroy_Wave();
}

void wave::pause_Wave() {
  if (time) time->pause();
  if (time_2) time_2->pause();
}

void wave::unpause_Wave() {
  if (time_2) time_2->start();
  if (time) time->start();
}

// Moving a timer out leaves the member null before anything is stopped, which is why a repeated
// call finds nothing to do.
void wave::destroy_Wave() {
  // Held: a script may finish from inside its own tick.
  if (auto t = std::move(time)) {
    t->stop();
    t->on_tick = nullptr;
  }
  if (auto t = std::move(time_2)) {
    t->stop();
    t->on_tick = nullptr;
  }
}
