#pragma once
// The immutable description of a clip as the asset pack gives it: frames, labels,
// authored frame actions, looks per frame range and named children per frame range.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/look.h"

namespace plat {

struct ClipDef;

struct FrameAction {
  enum class Kind { stop, goto_and_play, goto_and_stop };
  Kind kind = Kind::stop;
  int frame = 0;       // target frame, or 0 when a label is given
  std::string label;   // target label
};

struct TextDef {
  std::string text;
  double size = 14;
  uint32_t color = 0xffffff;
  double width = 100, height = 20;
  std::string align = "left";  // left, center, right
  bool input = false;
  bool password = false;
  int max_chars = 0;
};

struct ChildDef {
  std::string name;
  std::string asset;                        // a named clip of the pack, or
  std::shared_ptr<const ClipDef> inline_def;  // one described in place, or
  std::optional<TextDef> text;              // a text field
  int from = 1, to = 0;                     // frame range; to == 0: to the last frame
  double x = 0, y = 0, scale_x = 1, scale_y = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool in_frame(int f, int total) const { return f >= from && f <= (to == 0 ? total : to); }
};

struct LookRange {
  int from = 1, to = 0;
  Look look;
};

// What a clip stepping through frames asks of its definition, by frame range: built on
// first use from the definition's maps and looks, which do not change once a clip shows it.
struct FrameIndex {
  // Disjoint and ascending, together covering every frame from 1 on: over each, the look
  // search's answer (an index into looks, or -1 for none) stays the same.
  struct LookSpan {
    int from, to, look;
    Rect bounds;  // a clip's own bounds over the span: the look's, or the hit box
  };
  // The authored actions in frame order, each with its target frame found once (0 when
  // its label is missing).
  struct Action {
    int frame;
    int target;
    const FrameAction* action;
  };
  // Where one step of a playing clip from a frame ends once the authored actions on its way
  // have run (the next frame, or the first after the last), as entering frame by frame
  // would leave it, by frame from 1 (entry 0 is unused); for a clip with no code actions and
  // no children to place. Not `plain` when an action on the way has no target: entering
  // frame by frame writes that to the log.
  struct Step {
    int to;
    int span;                  // the look span holding `to`
    int quiet_from, quiet_to;  // frames around `to` that have no action: [from, to)
    bool playing;
    bool plain;
  };
  std::vector<LookSpan> looks;
  std::vector<Action> actions;
  std::vector<Step> steps;
  std::vector<std::pair<std::string_view, int>> labels;  // in frame order

  int frame_of_label(std::string_view label) const;  // the first in frame order; 0 when absent
};

// Kept beside a definition and never copied with it: a copy (a renamed template, say) builds
// its own from what it holds.
class LazyFrameIndex {
 public:
  LazyFrameIndex() = default;
  LazyFrameIndex(const LazyFrameIndex&) {}
  LazyFrameIndex& operator=(const LazyFrameIndex&) {
    index_.reset();
    return *this;
  }
  const FrameIndex& get(const ClipDef& def) const {
    if (!index_) [[unlikely]]
      build(def);
    return *index_;
  }

 private:
  void build(const ClipDef& def) const;
  // Held in place: a clip entering a frame reads it through its definition alone.
  mutable std::optional<FrameIndex> index_;
};

struct ClipDef {
  std::string name;
  int total_frames = 1;
  std::map<int, std::string> labels;  // frame -> label
  std::map<int, FrameAction> actions;
  std::vector<LookRange> looks;
  std::vector<ChildDef> children;
  std::optional<Rect> hit_box;        // explicit bounds for a clip with no shapes
  bool off_centre = false;            // a popup panel placed off the stage's centre on purpose

  int frame_of_label(std::string_view label) const;  // 0 when absent
  const Look* look_at(int frame) const;
  const FrameIndex& index() const { return frame_index.get(*this); }

  // Not part of the description: what index() answers from.
  LazyFrameIndex frame_index;
};

}  // namespace plat
