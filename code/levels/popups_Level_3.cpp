/*
 * Scrolls the intro's clip on label cues and, for the win, brings the map home before the movie
 * plays. Both scenes start their motion through start_Tween, and the intro's "reset" ends its own
 * with stop_Tweens. The win's movie is made and driven during init but joins the map only in the
 * finish callback of the vertical ease, which is also what sets it playing.
 */
#include "levels/popups_Level_3.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

namespace {
// Shared by the intro's scrolls and the win's glide, so a change here alters both.
const plat::Easing kRegularOut{plat::Ease::regular, plat::EaseMode::out};
}  // namespace

popups_Level_3_Intro::popups_Level_3_Intro(const std::shared_ptr<screen_Level>& lvl)
    : scene_Story_Intro(lvl, "movie_scene_Intro_3", 3) {}

void popups_Level_3_Intro::init() {
  scene_Story_Intro::init();
  on_Label("city", [] { audio_control::play_Music("cityMusic"); });
  on_Label("route2", [] { audio_control::play_Music("route2Music"); });
  on_Label("dombish", [] { audio_control::play_Cry(finder_Name_Cost::DOMBISH); });
  for (const char* p : {"plaspis", "plaspis1"}) on_Label(p, [] { audio_control::play_Cry(finder_Name_Cost::PLASPIS); });
  on_Label("scroll_up", [this] {
    // Moves y alone, from wherever the clip stands to 600, and leaves x to "scroll_side".
    start_Tween(scene_Clip(), plat::TweenProp::y, kRegularOut, SCROLL_UP_Y, SCROLL_UP_SECONDS);
  });
  on_Label("scroll_side", [this] {
    start_Tween(scene_Clip(), plat::TweenProp::x, kRegularOut, SCROLL_SIDE_X, SCROLL_SIDE_SECONDS);
  });
  on_Label("reset", [this] {
    plat::sound().stop_all();
    // A scroll still running would carry the clip off again.
    stop_Tweens();
    if (auto clip = scene_Clip()) {
      // Undoes both scrolls at once: a clip left at (-533, 600) jumps back to (0, 0).
      clip->x = 0;
      clip->y = 0;
    }
  });
}

popups_Level_3_Win::popups_Level_3_Win(const std::shared_ptr<screen_Level>& lvl, int unlockedBefore)
    : level_Scene(lvl), unlockedBefore_(unlockedBefore) {}

void popups_Level_3_Win::init() {
  level_Scene::init();
  auto l = level();
  if (!l) {
    plat::log("popups_Level_3_Win: no level to play the scene in");
    return;
  }
  const bool firstWin = levels::first_Win(unlockedBefore_, l->get_Level_Num());
  plat::sound().stop_all();
  l->hit_Play(true);
  l->hide_UI();
  // Made now so that the never-stuck check sees its end button; it joins the map once the
  // map is home, and stands on its first frame until then.
  movie_ = plat::assets().make_clip("movie_scene_Win_3");
  movie_->goto_and_stop(1);
  drive(movie_);
  if (l->gfx_BG) {
    // Both axes take the same HOME_SECONDS, and only the vertical ease carries the finish
    // callback, so the movie is added once.
    start_Tween(l->gfx_BG, plat::TweenProp::x, kRegularOut, 0, HOME_SECONDS);
    auto ty = start_Tween(l->gfx_BG, plat::TweenProp::y, kRegularOut, 0, HOME_SECONDS);
    // Held weakly so that a running tween keeps neither clip alive; if either is gone at the
    // finish, the callback leaves without adding anything.
    std::weak_ptr<plat::Clip> movie = movie_, map = l->gfx_BG;
    if (ty)
      ty->on_finish = [movie, map] {
        auto m = movie.lock();
        auto bg = map.lock();
        if (!m || !bg) return;
        bg->add_child(m);
        m->play();
      };
  }
  on_Label("dombish", [] { audio_control::play_Cry(finder_Name_Cost::DOMBISH); });
  on_Label("plaspis", [] { audio_control::play_Cry(finder_Name_Cost::PLASPIS); });
  close_On_Button("butt_end");
  close_On_Button("butt_skip");
  hide_Skip(firstWin);
  ready();
}

void popups_Level_3_Win::close_Follow_Up() {
  if (auto l = level()) l->end_Level();
}
