#pragma once
// A display object with a timeline. Frames are numbered from 1.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_def.h"
#include "platform/display_object.h"

namespace plat {

class Clip;
using ClipPtr = std::shared_ptr<Clip>;

class Clip : public DisplayObject {
 public:
  // An empty one-frame clip.
  Clip();
  explicit Clip(std::shared_ptr<const ClipDef> def);
  ~Clip() override;

  const std::string& asset_name() const;
  const std::shared_ptr<const ClipDef>& definition() const { return def_; }
  int current_frame() const { return frame_; }
  int total_frames() const;
  // The label of the current frame, or of the nearest labelled frame before it; "" when none.
  // The text belongs to the clip's definition, which outlives the clip.
  const std::string& current_label() const;
  // The label of exactly this frame, or "".
  std::string frame_label(int frame) const;
  int frame_of_label(std::string_view label) const;
  bool has_label(std::string_view label) const { return frame_of_label(label) > 0; }
  bool is_playing() const { return playing_; }

  void play() { set_playing(true); }
  void stop() { set_playing(false); }
  void next_frame();
  void prev_frame();
  // A missing frame or label is a no-op with one log line. A label that looks like a
  // number is still a label: goto_and_stop("25") looks for the label "25".
  void goto_and_play(int frame);
  void goto_and_play(std::string_view label);
  void goto_and_stop(int frame);
  void goto_and_stop(std::string_view label);

  // A code action at a frame: runs every time the playhead arrives there. One per frame;
  // setting it again replaces it, so the same action never runs twice; nullptr clears it.
  void set_frame_action(int frame, std::function<void()> action);

  // For a pool of clips. True when no object below the clip is held by anyone but its
  // parent, so that reset_fresh changes nothing another owner still looks at.
  bool children_unshared() const;
  // Back to the state make_clip hands out: the first frame with its authored action, no code
  // actions, only the authored children (in their order, each as authored), and every
  // property as a new clip has it. For a clip that is off the display tree.
  void reset_fresh();

  const Look* look() const override {
    if (look_frame_ != frame_) refresh_look();
    return look_;
  }

  // One step of the timeline; called by advance_timelines, once per tick.
  void advance(uint64_t pass) final {
    if (!advance_quietly(pass) && !advance_by_index()) enter(frame_ >= total_frames() ? 1 : frame_ + 1, 0);
  }
  // The step when it only moves the playhead: the next frame has the look of this one and no
  // action, and the clip has no children to place. Changes nothing else, and answers false,
  // having done nothing, for any other step.
  bool advance_quietly(uint64_t pass) {
    if (!playing_ || stamp_ == pass) return true;
    const int total = def_->total_frames;
    if (total <= 1) return true;
    const int next = frame_ >= total ? 1 : frame_ + 1;
    if (look_frame_ == 0 || next < look_lo_ || next > look_hi_ || next < quiet_from_ || next >= quiet_to_ ||
        has_code_actions_ || !timeline_children_.empty())
      return false;
    frame_ = next;
    look_frame_ = next;
    stamp_ = pass;
    return true;
  }
  uint64_t stamp() const { return stamp_; }

 protected:
  Rect own_bounds() const override {
    if (look_frame_ != frame_) refresh_look();
    return own_bounds_;
  }
  bool own_hit(Point local) const override;

 private:
  void refresh_look() const;
  // The look, range and bounds of one span of the definition's index.
  void take_span(const std::vector<FrameIndex::LookSpan>& spans, size_t at) const;
  // A step of a playing clip taken whole from its definition's index: the frame, play state,
  // look and marks that entering frame by frame leaves. False, having done nothing, where
  // the index does not answer (code actions, children to place, an action with no target).
  bool advance_by_index();
  bool go(int frame, bool play);
  void enter(int frame, int depth);
  // The frame, its look and its children, without its actions.
  void show_frame(int frame);
  void start_first_frame();
  int timeline_index(const DisplayObject* child) const;
  void sync_children();
  // The authored action of that frame, or none. The definition never changes: the frames
  // around the last one asked that have no action of their own are remembered, and a clip
  // stepping through them looks nothing up.
  const FrameIndex::Action* authored_action_at(int frame) {
    return frame >= quiet_from_ && frame < quiet_to_ ? nullptr : look_up_action(frame);
  }
  const FrameIndex::Action* look_up_action(int frame);
  DisplayPtr make_child(const ChildDef& cd);

  // Every change of playing_ goes through here: the timeline pass reads the base's flag.
  void set_playing(bool play) {
    playing_ = play;
    set_timeline_live(play && def_->total_frames > 1);
  }

  // What a step of the timeline reads comes first (see DisplayObject).
  std::shared_ptr<const ClipDef> def_;
  int frame_ = 1;
  // The frame's look and bounds as last asked for; the definition never changes, so the
  // frame number alone tells whether they still hold.
  mutable int look_frame_ = 0;
  bool playing_ = true;
  // Whether code_actions_ holds any: most clips have none, and their map stays untouched.
  bool has_code_actions_ = false;
  // The look span last found, where the next search starts.
  mutable int look_span_ = -1;
  uint64_t stamp_ = 0;
  mutable const Look* look_ = nullptr;
  // The frames around look_frame_ that the same look range (or none) holds for.
  mutable int look_lo_ = 0, look_hi_ = -1;
  // Frames known to have no authored action: [quiet_from_, quiet_to_).
  int quiet_from_ = 0, quiet_to_ = 0;
  mutable Rect own_bounds_;
  // By index of def_->children: the instance made for it, watched, with its address for the
  // presence test of every frame (valid while the watch has not expired).
  struct TimelineChild {
    std::weak_ptr<DisplayObject> watch;
    DisplayObject* object = nullptr;
    bool here(const DisplayObject* parent) const { return object && !watch.expired() && object->parent() == parent; }
  };
  std::vector<TimelineChild> timeline_children_;
  std::map<int, std::function<void()>> code_actions_;
};

// Opens the timeline pass of a tick; the hosts call it before anything else of the tick
// runs, so that clips made or sent to a frame by timers or network answers show that frame
// through the tick, as those made by the frame logic do.
void begin_timeline_pass();
// Advances every clip under root by one frame, parents before children. Frozen subtrees,
// and clips created or sent to a frame during this pass (since begin_timeline_pass, or
// since this call when no pass was begun), stay where they are.
void advance_timelines(DisplayObject& root);
// The id of the pass in progress or last run; clips made or moved now carry it.
uint64_t current_timeline_pass();

}  // namespace plat
