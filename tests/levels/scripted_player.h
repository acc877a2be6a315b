#pragma once
// A player on the headless host: reads the field as it is drawn (HUD blocks, spots, the
// scene's buttons) and uses it only by presses, moves and releases at stage points, as a
// finger would. Every input is noted with the frame it came on, so a run can be replayed
// from its seed and that list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/popups/popups_Caught.h"
#include "battle/popups/popups_Evolve.h"
#include "battle/popups/popups_New_Move.h"
#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "host/headless.h"
#include "levels/level_scene.h"
#include "platform/clip.h"

namespace level_test {

struct input {
  enum class kind { press, move, release } what;
  uint64_t frame;
  double x, y;
  bool operator==(const input&) const = default;
};

class scripted_Player {
 public:
  explicit scripted_Player(host::Headless& host) : host_(host) {}

  const std::vector<input>& inputs() const { return inputs_; }

  void press(plat::Point p) { act(input::kind::press, p); }
  void move(plat::Point p) { act(input::kind::move, p); }
  void release(plat::Point p) { act(input::kind::release, p); }
  void tap(plat::Point p) {
    press(p);
    release(p);
  }
  void wait(int frames) { host_.ticks(frames); }
  bool wait_For(int maxFrames, const std::function<bool()>& pred) { return host_.run_until(maxFrames, pred); }

  // The stage centre of a visible object, or none when it is not drawn (hidden, or not on
  // the stage at all).
  static std::optional<plat::Point> centre(const plat::DisplayObject* o) {
    const plat::DisplayObject* top = nullptr;
    for (auto* a = o; a; a = a->parent()) {
      if (!a->visible) return std::nullopt;
      top = a;
    }
    if (!o || top != &plat::stage().root()) return std::nullopt;
    plat::Rect r = o->stage_bounds();
    return plat::Point{r.x + r.w / 2, r.y + r.h / 2};
  }
  // The named button wherever it sits under `art`, when it is drawn.
  static std::optional<plat::Point> button(const plat::DisplayObject* art, std::string_view name) {
    return art ? centre(art->find(name)) : std::nullopt;
  }

  // Drags the party creature of the slot from its HUD block onto the spot, a few frames of
  // finger travel in between. The creature is held above the finger on a phone, so the
  // finger aims where the creature lands. True when a tower stands on the spot afterwards.
  bool place(screen_Level& level, int slot, int spotNumber) {
    auto from = level.gfx_UI ? button(level.gfx_UI.get(), "block_" + std::to_string(slot + 1)) : std::nullopt;
    auto where = level.get_Spot(spotNumber);
    if (!from || !where || !where->gfx) return false;
    press(*from);
    wait(1);
    if (!level.currentDrag) return false;
    const plat::Point held = level.currentDrag->local_to_stage({0, 0});
    const plat::Point lift{held.x - from->x, held.y - from->y};
    const plat::Point spotAt = where->gfx->local_to_stage({0, 0});
    const plat::Point to{spotAt.x - lift.x, spotAt.y - lift.y};
    for (int step = 1; step <= 4; ++step) {
      move({from->x + (to.x - from->x) * step / 4, from->y + (to.y - from->y) * step / 4});
      wait(1);
    }
    release(to);
    wait(1);
    return where->full;
  }

  // Presses the named button of the art once it is drawn; false when it never shows.
  bool press_Button(const plat::DisplayObject* art, std::string_view name, int maxFrames = 300) {
    std::optional<plat::Point> at;
    if (!wait_For(maxFrames, [&] { return (at = button(art, name)).has_value(); }) && !(at = button(art, name)))
      return false;
    tap(*at);
    return true;
  }

  // Plays a story scene through as a player who may not skip: each page waited for until the
  // clip stands on it, then butt_next; on a page without butt_next its end button
  // (butt_close or butt_end). butt_skip is never pressed. True once the scene has closed.
  bool play_Through(const std::shared_ptr<levels::level_Scene>& scene, int maxPages = 60) {
    if (!scene) return false;
    for (int page = 0; page < maxPages && !scene->closed(); ++page) {
      std::optional<plat::Point> next, end;
      const bool standing = wait_For(900, [&] {
        if (scene->closed()) return true;
        auto clip = scene->scene_Clip();
        if (!clip || clip->is_playing()) return false;
        next = button(clip.get(), "butt_next");
        end = button(clip.get(), "butt_close");
        if (!end) end = button(clip.get(), "butt_end");
        return next || end;
      });
      if (scene->closed()) break;
      if (!standing) return false;
      tap(next ? *next : *end);
      wait(1);
    }
    return scene->closed();
  }

  // Feeds a noted run back: each input on its frame, the frames ticked in between.
  static void replay(host::Headless& host, const std::vector<input>& list, uint64_t untilFrame) {
    size_t next = 0;
    while (host.frames() < untilFrame || next < list.size()) {
      while (next < list.size() && list[next].frame == host.frames()) {
        const auto& in = list[next++];
        if (in.what == input::kind::press) host.press(in.x, in.y);
        else if (in.what == input::kind::move) host.move(in.x, in.y);
        else host.release(in.x, in.y);
      }
      if (next < list.size() && list[next].frame < host.frames()) {
        ADD_FAILURE() << "the replay missed an input's frame";
        return;
      }
      if (host.frames() >= untilFrame && next >= list.size()) break;
      host.tick();
    }
  }

  // Sends the party creature of the slot down the path, as a player does in a reversed-role
  // level: a tap on its HUD block. True when a walker on that record is on the field after.
  bool send(screen_Level& level, int slot) {
    auto at = level.gfx_UI ? button(level.gfx_UI.get(), "block_" + std::to_string(slot + 1)) : std::nullopt;
    if (!at) return false;
    tap(*at);
    wait(1);
    const auto& party = level.currentProfile ? level.currentProfile->partyList
                                             : std::vector<std::shared_ptr<profile_zorv>>{};
    if (static_cast<size_t>(slot) >= party.size() || !party[static_cast<size_t>(slot)]) return false;
    for (const auto& e : level.enemyList)
      if (e->myProfile == party[static_cast<size_t>(slot)] && level.is_On_Field(*e)) return true;
    return false;
  }

  // Drags the ball from the HUD's zorvball onto the enemy and lets go there, a few frames of
  // finger travel in between. The ball is held above the finger on a phone and the map may
  // scroll while the finger is near an edge, so the aim is taken afresh on every step. True
  // when the enemy was caught (it has left the field and the caught notice is up).
  bool throw_Ball(screen_Level& level, const std::shared_ptr<zorv>& enemy) {
    auto from = level.gfx_UI ? button(level.gfx_UI.get(), "zorvball") : std::nullopt;
    if (!from || !enemy) return false;
    press(*from);
    wait(1);
    if (!level.currentBallDrag) return false;
    const plat::Point held = level.currentBallDrag->local_to_stage({0, 0});
    const plat::Point lift{held.x - from->x, held.y - from->y};
    auto aim = [&] {
      const plat::Rect r = enemy->stage_bounds();
      return plat::Point{r.x + r.w / 2 - lift.x, r.y + r.h / 2 - lift.y};
    };
    plat::Point to = aim();
    for (int step = 1; step <= 4; ++step) {
      to = aim();
      move({from->x + (to.x - from->x) * step / 4, from->y + (to.y - from->y) * step / 4});
      wait(1);
    }
    release(aim());
    wait(1);
    return !level.is_On_Field(*enemy) && std::dynamic_pointer_cast<popups_Caught>(level.currentPopup) != nullptr;
  }

  // Closes the caught notice once it stands at its end, as any press does then. True when it
  // closed and play went on.
  bool close_Caught(screen_Level& level, int maxFrames = 300) {
    auto notice = std::dynamic_pointer_cast<popups_Caught>(level.currentPopup);
    if (!notice || !notice->gfx) return false;
    if (!wait_For(maxFrames, [&] { return notice->gfx->current_label() == "end"; })) return false;
    auto at = centre(notice->gfx.get());
    if (!at) return false;
    tap(*at);
    wait(1);
    return level.currentPopup == nullptr && level.levelPlaying;
  }

  // The check overlay of the party creature on the field, opened by its HUD block: the
  // overlay's page, or none when it did not open.
  plat::DisplayObject* open_Check(screen_Level& level, int slot) {
    auto at = level.gfx_UI ? button(level.gfx_UI.get(), "block_" + std::to_string(slot + 1)) : std::nullopt;
    if (!at) return nullptr;
    tap(*at);
    wait(1);
    auto* page = host_.stage().root().find("done_butt");
    return page ? page->parent() : nullptr;
  }
  // On the open overlay: the move of the slot (1 to 4) chosen, then the overlay closed with
  // its done button. True when the overlay closed.
  bool choose_Move(screen_Level& level, int slot, int moveSlot) {
    auto* page = open_Check(level, slot);
    if (!page) return false;
    if (!press_Button(page, "attack_" + std::to_string(moveSlot), 30)) return false;
    wait(1);
    if (!press_Button(page, "done_butt", 30)) return false;
    wait(1);
    return host_.stage().root().find("done_butt") == nullptr;
  }
  // One level bought for the party creature on the field through its overlay's upgrade
  // button; an overlay that refuses is closed with its done button. True when it was bought.
  bool buy_Level(screen_Level& level, int slot) {
    auto record = slot >= 0 && level.currentProfile && static_cast<size_t>(slot) < level.currentProfile->partyList.size()
                      ? level.currentProfile->partyList[static_cast<size_t>(slot)]
                      : nullptr;
    if (!record) return false;
    const int before = record->level;
    auto* page = open_Check(level, slot);
    if (!page) return false;
    if (!press_Button(page, "upgrade_butt", 30)) return false;
    wait(1);
    if (auto* still = host_.stage().root().find("done_butt")) {
      press_Button(still->parent(), "done_butt", 30);
      wait(1);
    }
    return record->level == before + 1;
  }

  // After a bought level: the evolution watched to its end and closed, a learned move's
  // notice closed, an offer of a fifth move declined, until no such popup is left. False
  // when another popup stands in the way or they never close.
  bool close_Level_Up_Popups(screen_Level& level, int maxFrames = 1800) {
    for (int f = 0; f < maxFrames; ++f) {
      auto popup = level.currentPopup;
      if (!popup) return true;
      auto* clip = popup->gfx.get();
      const std::string label = clip ? clip->current_label() : "";
      if (std::dynamic_pointer_cast<popups_Evolve>(popup)) {
        auto* actual = clip ? clip->child_as<plat::Clip>("actual") : nullptr;
        if (label == "end_evolve" && actual && actual->current_label() == "done_evolving") {
          if (auto at = centre(clip)) tap(*at);
        }
      } else if (std::dynamic_pointer_cast<popups_Learned_New_Move>(popup)) {
        if (label == "end_learn_move")
          if (auto at = centre(clip)) tap(*at);
      } else if (std::dynamic_pointer_cast<popups_Trying_New_Move>(popup)) {
        if (label == "end_trying_learn_move")
          if (auto at = button(clip, "stop_learning_butt")) tap(*at);
      } else {
        return false;
      }
      wait(1);
    }
    return level.currentPopup == nullptr;
  }

 private:
  void act(input::kind what, plat::Point p) {
    inputs_.push_back({what, host_.frames(), p.x, p.y});
    if (what == input::kind::press) host_.press(p.x, p.y);
    else if (what == input::kind::move) host_.move(p.x, p.y);
    else host_.release(p.x, p.y);
  }
  host::Headless& host_;
  std::vector<input> inputs_;
};

}  // namespace level_test

namespace level1_test {
using namespace level_test;
}  // namespace level1_test
