/*
 * Queues notices and shows them one at a time in a single reused text field. tell only fills the
 * queue; show_On, driven once a frame, counts the current text down, takes the next and keeps the
 * field on top.
 */
#include "shell/store_notice.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/log.h"
#include "platform/text_field.h"
#include "shell/_obj.h"

namespace store_notice {
namespace {

struct State {
  std::deque<std::string> waiting;
  std::vector<std::string> told;
  std::shared_ptr<plat::TextField> field;
  std::string showing;
  int frames_left = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::string store_Set_Aside(std::string_view kept_as) {
  return "Your saved games could not be read. The damaged file is kept as " + std::string(kept_as) +
         "; the game starts with a fresh save.";
}

void tell(std::string_view text) {
  State& s = state();
  // Only texts waiting or showing are compared, so one whose turn has ended can be queued and
  // recorded again.
  if (s.showing == text || std::find(s.waiting.begin(), s.waiting.end(), text) != s.waiting.end()) return;
  s.waiting.emplace_back(text);
  s.told.emplace_back(text);
  plat::log("store notice: " + std::string(text));
}

void show_On(_obj& root) {
  State& s = state();
  // A text set with 150 frames left goes on the 150th call after that, and the same call can
  // already show the next one.
  if (s.frames_left > 0 && --s.frames_left == 0) {
    if (s.field) s.field->remove_from_parent();
    s.showing.clear();
  }
  if (s.frames_left == 0 && !s.waiting.empty()) {
    if (!s.field) {
      s.field = std::make_shared<plat::TextField>();
      s.field->name = std::string(FIELD);
      s.field->x = 20;
      s.field->y = 20;
      s.field->box_width = 760;
      s.field->box_height = 60;
      s.field->size = 18;
    }
    s.showing = std::move(s.waiting.front());
    s.waiting.pop_front();
    s.field->text = s.showing;
    s.frames_left = SHOW_FRAMES;
  }
  if (s.frames_left == 0) return;
  if (s.field->parent() != &root) {
    s.field->remove_from_parent();
    root.add_child(s.field);
  } else {
    root.raise_to_top(s.field.get());
  }
}

const std::vector<std::string>& told() { return state().told; }

void forget() {
  State& s = state();
  // Detached first, because the fresh state no longer holds the field.
  if (s.field) s.field->remove_from_parent();
  s = State{};
}

}  // namespace store_notice
