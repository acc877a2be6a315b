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

#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "host/headless.h"
#include "platform/clip.h"

namespace level1_test {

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

  // The stage centre of a visible object, or none when it is not drawn.
  static std::optional<plat::Point> centre(const plat::DisplayObject* o) {
    for (auto* a = o; a; a = a->parent())
      if (!a->visible) return std::nullopt;
    if (!o) return std::nullopt;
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

}  // namespace level1_test
