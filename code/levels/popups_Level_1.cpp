/*
 * Runs two scenes of different build: a paged how-to-play clip over a dimmed map, whose close
 * undims it and starts the level, and a win movie played inside the map, whose close ends the
 * level. Each init runs the base init first, registers its buttons and labels, and calls ready()
 * last. The level is fetched through level() at each use and tested, since it may be gone by then.
 */
#include "levels/popups_Level_1.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "shell/audio_control.h"

// --- the how-to-play pages

plat::ClipPtr popups_Level_1_Intro::get_Graphic() {
  auto clip = plat::assets().make_clip("popup_How_To_Play");
  clip->x = 20;
  clip->y = 37;
  // Each frame is a page, so a playing clip would turn the pages by itself.
  clip->stop();
  return clip;
}

void popups_Level_1_Intro::init() {
  level_Scene::init();
  if (auto l = level()) {
    if (l->gfx_BG) l->gfx_BG->alpha = 0.3;
    if (l->gfx_UI) l->gfx_UI->alpha = 0.3;
  }
  close_On_Button("butt_close");
  close_On_Button("butt_skip");
  ready();
}

void popups_Level_1_Intro::next_Pressed() {
  if (!gfx) return;
  // Frames count from 1: on page 3 of 5 this goes to page 4, while on page 5 the test 5 < 5 fails
  // and the press does nothing.
  if (gfx->current_frame() < gfx->total_frames()) gfx->goto_and_stop(gfx->current_frame() + 1);
}

void popups_Level_1_Intro::close_Follow_Up() {
  auto l = level();
  if (!l) return;
  if (l->gfx_BG) l->gfx_BG->alpha = 1;
  if (l->gfx_UI) l->gfx_UI->alpha = 1;
  l->start_Level();
}

// --- the win scene in the map

popups_Level_1_Win::popups_Level_1_Win(const std::shared_ptr<screen_Level>& lvl, int unlockedBefore)
    : level_Scene(lvl), unlockedBefore_(unlockedBefore) {}

popups_Level_1_Win::~popups_Level_1_Win() {
  if (wait_) wait_->stop();
}

void popups_Level_1_Win::init() {
  level_Scene::init();
  auto l = level();
  if (!l) {
    plat::log("popups_Level_1_Win: no level to play the scene in");
    return;
  }
  l->hit_Play(true);
  l->hide_UI();
  movie_ = plat::assets().make_clip("movie_scene_win_1");
  movie_->goto_and_stop(1);
  if (l->gfx_BG) {
    l->gfx_BG->add_child(movie_);
    const plat::Easing strong{plat::Ease::strong, plat::EaseMode::out};
    tweenX_ = plat::Tween::start(l->gfx_BG, plat::TweenProp::x, strong, l->gfx_BG->x, HOME_X, 1);
    tweenY_ = plat::Tween::start(l->gfx_BG, plat::TweenProp::y, strong, l->gfx_BG->y, HOME_Y, 1);
  }
  drive(movie_);
  // The tick callback holds movie and timer weakly. A strong copy of wait_ inside its own on_tick
  // would form a cycle and keep the timer alive.
  std::weak_ptr<plat::Clip> movie = movie_;
  wait_ = plat::Timer::create(1000);
  std::weak_ptr<plat::Timer> wait = wait_;
  wait_->on_tick = [movie, wait] {
    // Stopping on the first tick makes this a single delay, so play() is not called again a second
    // later.
    if (auto t = wait.lock()) t->stop();
    if (auto m = movie.lock()) m->play();
  };
  wait_->start();
  on_Label("hovrask_shows", [] { audio_control::play_Music("rival_song"); });
  on_Label("karurk_show", [] { audio_control::play_Cry(finder_Name_Cost::KARURK); });
  on_Label("hits", [] { audio_control::play_Effect("regularHitSound"); }, 2);
  close_On_Label("end");
  close_On_Button("butt_skip");
  hide_Skip(levels::first_Win(unlockedBefore_, l->get_Level_Num()));
  ready();
}

void popups_Level_1_Win::close_Follow_Up() {
  // butt_skip can close the scene within the first second, while the timer is still waiting to
  // play the movie.
  if (wait_) wait_->stop();
  plat::sound().stop_all();
  if (auto l = level()) l->end_Level();
}
