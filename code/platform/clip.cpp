#include "platform/clip.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <set>
#include <string>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/text_field.h"

namespace plat {
namespace {

uint64_t g_pass = 0;
// A pass opened at the start of a tick, not yet run by advance_timelines.
bool g_pass_open = false;
// An authored loop that jumps onto a frame whose action jumps again must end somewhere.
constexpr int kMaxActionChain = 16;

// Bounds compared bit for bit: a NaN that stays is no change, a -0 for a 0 is one.
bool same_bits(const Rect& a, const Rect& b) {
  auto v = [](double d) { return std::bit_cast<uint64_t>(d); };
  return ((v(a.x) ^ v(b.x)) | (v(a.y) ^ v(b.y)) | (v(a.w) ^ v(b.w)) | (v(a.h) ^ v(b.h))) == 0;
}

// The authored action of a frame, or none, with the frames around it that have no action
// of their own: [quiet_from, quiet_to).
const FrameIndex::Action* action_at(const std::vector<FrameIndex::Action>& actions, int frame, int& quiet_from,
                                    int& quiet_to) {
  auto it = std::lower_bound(actions.begin(), actions.end(), frame,
                             [](const FrameIndex::Action& a, int f) { return a.frame < f; });
  const bool here = it != actions.end() && it->frame == frame;
  if (here) {
    auto next = std::next(it);
    quiet_from = frame + 1;
    quiet_to = next == actions.end() ? std::numeric_limits<int>::max() : next->frame;
  } else {
    quiet_from = it == actions.begin() ? std::numeric_limits<int>::min() : std::prev(it)->frame + 1;
    quiet_to = it == actions.end() ? std::numeric_limits<int>::max() : it->frame;
  }
  return here ? &*it : nullptr;
}

// The look span that holds a frame: the spans cover every frame from 1 on.
size_t span_holding(const std::vector<FrameIndex::LookSpan>& spans, int frame) {
  auto it = std::upper_bound(spans.begin(), spans.end(), frame,
                             [](int f, const FrameIndex::LookSpan& s) { return f < s.from; });
  return static_cast<size_t>(std::prev(it) - spans.begin());
}

std::shared_ptr<const ClipDef> empty_def() {
  static auto def = std::make_shared<const ClipDef>();
  return def;
}

}  // namespace

int FrameIndex::frame_of_label(std::string_view label) const {
  for (const auto& [l, frame] : labels)
    if (l == label) return frame;
  return 0;
}

int ClipDef::frame_of_label(std::string_view label) const { return index().frame_of_label(label); }

void LazyFrameIndex::build(const ClipDef& def) const {
  FrameIndex* out = &index_.emplace();
  out->labels.reserve(def.labels.size());
  for (const auto& [frame, label] : def.labels) out->labels.emplace_back(label, frame);
  out->actions.reserve(def.actions.size());
  for (const auto& [frame, a] : def.actions)
    out->actions.push_back({frame, a.label.empty() ? a.frame : out->frame_of_label(a.label), &a});

  // The first range that holds a frame answers for it. Sweep the frames from 1 on, keeping
  // the ranges open at each boundary by their place in the list: the lowest place answers.
  constexpr int kLast = std::numeric_limits<int>::max();
  struct Edge {
    int at, place;
    bool opens;
  };
  std::vector<Edge> edges;
  for (size_t i = 0; i < def.looks.size(); ++i) {
    const int from = std::max(def.looks[i].from, 1);
    const int to = def.looks[i].to == 0 ? kLast : def.looks[i].to;
    if (from > to) continue;
    edges.push_back({from, static_cast<int>(i), true});
    if (to < kLast) edges.push_back({to + 1, static_cast<int>(i), false});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.at < b.at; });
  std::set<int> open;
  auto answer = [&] { return open.empty() ? -1 : *open.begin(); };
  int from = 1;
  for (size_t e = 0; e < edges.size();) {
    const int at = edges[e].at;
    if (at > from) {
      out->looks.push_back({from, at - 1, answer(), {}});
      from = at;
    }
    for (; e < edges.size() && edges[e].at == at; ++e) {
      if (edges[e].opens) open.insert(edges[e].place);
      else open.erase(edges[e].place);
    }
  }
  out->looks.push_back({from, kLast, answer(), {}});
  // Neighbours with one answer make one span, so a clip stays in it as long as it can.
  std::vector<FrameIndex::LookSpan> merged;
  for (const auto& span : out->looks) {
    if (!merged.empty() && merged.back().look == span.look) merged.back().to = span.to;
    else merged.push_back(span);
  }
  for (auto& span : merged) {
    const Look* l = span.look >= 0 ? &def.looks[static_cast<size_t>(span.look)].look : nullptr;
    if (l && !l->shapes.empty()) span.bounds = l->bounds();
    else span.bounds = def.hit_box ? *def.hit_box : Rect{};
  }
  out->looks = std::move(merged);

  const int total = def.total_frames;
  if (total <= 1) return;
  out->steps.resize(static_cast<size_t>(total) + 1);
  for (int f = 1; f <= total; ++f) {
    // The chain of authored actions as enter follows it. Every way out of it looks the
    // last frame up last, so the quiet frames are those around it.
    int at = f >= total ? 1 : f + 1;
    bool playing = true, plain = true;
    int quiet_from = 0, quiet_to = 0;
    for (int depth = 0;; ++depth) {
      const FrameIndex::Action* a = action_at(out->actions, at, quiet_from, quiet_to);
      if (!a) break;
      if (a->action->kind == FrameAction::Kind::stop) {
        playing = false;
        break;
      }
      if (a->target < 1 || a->target > total) {
        plain = false;
        break;
      }
      if (depth >= kMaxActionChain) break;
      playing = a->action->kind == FrameAction::Kind::goto_and_play;
      if (a->target == at) break;
      at = a->target;
    }
    out->steps[static_cast<size_t>(f)] = {at, static_cast<int>(span_holding(out->looks, at)), quiet_from, quiet_to,
                                          playing, plain};
  }
}

const Look* ClipDef::look_at(int frame) const {
  for (const auto& r : looks)
    if (frame >= r.from && (r.to == 0 || frame <= r.to)) return &r.look;
  return nullptr;
}

uint64_t current_timeline_pass() { return g_pass; }

void begin_timeline_pass() {
  if (g_pass_open) return;
  ++g_pass;
  g_pass_open = true;
}

Clip::Clip() : Clip(empty_def()) {}

Clip::Clip(std::shared_ptr<const ClipDef> def) : def_(def ? std::move(def) : empty_def()), stamp_(g_pass) {
  name = def_->name;
  set_playing(true);
  timeline_children_.resize(def_->children.size());
  sync_children();
  start_first_frame();
}

void Clip::start_first_frame() {
  // The first frame's authored action holds from the start, as if the playhead had arrived.
  if (const FrameIndex::Action* first = authored_action_at(1)) {
    const FrameAction& a = *first->action;
    const int target = first->target;
    if (a.kind == FrameAction::Kind::stop) {
      set_playing(false);
    } else if (target >= 1 && target <= total_frames()) {
      set_playing(a.kind == FrameAction::Kind::goto_and_play);
      if (target != 1) enter(target, 1);
    }
  }
}

Clip::~Clip() = default;

const std::string& Clip::asset_name() const { return def_->name; }
int Clip::total_frames() const { return def_->total_frames; }

const std::string& Clip::current_label() const {
  static const std::string none;
  auto it = def_->labels.upper_bound(frame_);
  if (it == def_->labels.begin()) return none;
  return std::prev(it)->second;
}

std::string Clip::frame_label(int frame) const {
  auto it = def_->labels.find(frame);
  return it == def_->labels.end() ? std::string() : it->second;
}

int Clip::frame_of_label(std::string_view label) const { return def_->frame_of_label(label); }

// Asked only for a frame outside [look_lo_, look_hi_]: show_frame keeps look_frame_ in step
// while the frame stays within them.
void Clip::refresh_look() const {
  // The span that holds the frame: the spans cover every frame from 1 on, and a clip's
  // frame is never below 1.
  const auto& spans = def_->index().looks;
  // A playing clip mostly moves on into the next span, or wraps round to the first.
  size_t at;
  const size_t next = static_cast<size_t>(look_span_ + 1);
  if (next < spans.size() && frame_ >= spans[next].from && frame_ <= spans[next].to) {
    at = next;
  } else if (frame_ <= spans.front().to) {
    at = 0;
  } else {
    at = span_holding(spans, frame_);
  }
  take_span(spans, at);
  look_frame_ = frame_;
}

void Clip::take_span(const std::vector<FrameIndex::LookSpan>& spans, size_t at) const {
  const FrameIndex::LookSpan& span = spans[at];
  look_span_ = static_cast<int>(at);
  look_ = span.look >= 0 ? &def_->looks[static_cast<size_t>(span.look)].look : nullptr;
  look_lo_ = span.from;
  look_hi_ = span.to;
  own_bounds_ = span.bounds;
}

bool Clip::own_hit(Point local) const {
  if (const Look* l = look(); l && !l->shapes.empty()) return l->hit(local);
  return def_->hit_box && def_->hit_box->contains(local);
}

void Clip::next_frame() {
  set_playing(false);
  if (frame_ < total_frames()) enter(frame_ + 1, 0);
}

void Clip::prev_frame() {
  set_playing(false);
  if (frame_ > 1) enter(frame_ - 1, 0);
}

bool Clip::go(int frame, bool play) {
  if (frame < 1 || frame > total_frames()) return false;
  set_playing(play);
  stamp_ = g_pass;
  if (frame != frame_) enter(frame, 0);
  return true;
}

// The log text is built only for a miss: these run for every walking creature's turn.
void Clip::goto_and_play(int frame) {
  if (!go(frame, true)) log("clip '" + def_->name + "': no frame " + std::to_string(frame));
}
void Clip::goto_and_stop(int frame) {
  if (!go(frame, false)) log("clip '" + def_->name + "': no frame " + std::to_string(frame));
}
void Clip::goto_and_play(std::string_view label) {
  if (!go(frame_of_label(label), true)) log("clip '" + def_->name + "': no label '" + std::string(label) + "'");
}
void Clip::goto_and_stop(std::string_view label) {
  if (!go(frame_of_label(label), false)) log("clip '" + def_->name + "': no label '" + std::string(label) + "'");
}

void Clip::set_frame_action(int frame, std::function<void()> action) {
  if (action)
    code_actions_[frame] = std::move(action);
  else
    code_actions_.erase(frame);
  has_code_actions_ = !code_actions_.empty();
}

void Clip::show_frame(int frame) {
  frame_ = frame;
  stamp_ = g_pass;
  // Frames of one look range share their bounds; a new range marks them.
  if (look_frame_ != 0 && frame >= look_lo_ && frame <= look_hi_) {
    look_frame_ = frame;
  } else if (look_frame_ != 0) {
    const Rect before = own_bounds_;
    refresh_look();
    if (!same_bits(before, own_bounds_)) mark_bounds();
  }
  // Sized to the definition's children once: the clip's own field spares a read of it.
  if (!timeline_children_.empty()) sync_children();
}

const FrameIndex::Action* Clip::look_up_action(int frame) {
  return action_at(def_->index().actions, frame, quiet_from_, quiet_to_);
}

bool Clip::advance_by_index() {
  if (look_frame_ == 0 || has_code_actions_ || !timeline_children_.empty()) return false;
  const FrameIndex& index = def_->index();
  if (static_cast<size_t>(frame_) >= index.steps.size()) return false;
  const FrameIndex::Step& step = index.steps[static_cast<size_t>(frame_)];
  if (!step.plain) return false;
  frame_ = step.to;
  stamp_ = g_pass;
  look_frame_ = step.to;
  quiet_from_ = step.quiet_from;
  quiet_to_ = step.quiet_to;
  if (step.span != look_span_) {
    const Rect before = own_bounds_;
    take_span(index.looks, static_cast<size_t>(step.span));
    // Only the look it ends on counts: nothing reads the bounds in between.
    if (!same_bits(before, own_bounds_)) mark_bounds();
  }
  if (playing_ != step.playing) set_playing(step.playing);
  return true;
}

void Clip::enter(int frame, int depth) {
  show_frame(frame);
  const FrameIndex::Action* authored = authored_action_at(frame);
  const auto coded = has_code_actions_ ? code_actions_.find(frame) : code_actions_.end();
  if (!authored && coded == code_actions_.end()) return;
  // A code action may drop the clip; an authored one only moves the playhead, and once it
  // has sent the clip on, nothing here reads it again.
  DisplayPtr self = coded != code_actions_.end() ? weak_from_this().lock() : nullptr;
  if (authored) {
    const FrameAction& a = *authored->action;
    if (a.kind == FrameAction::Kind::stop) {
      set_playing(false);
    } else {
      const int target = authored->target;
      bool play = a.kind == FrameAction::Kind::goto_and_play;
      if (target < 1 || target > total_frames()) {
        log("clip '" + def_->name + "': frame action at " + std::to_string(frame) + " has no target");
      } else if (depth < kMaxActionChain) {
        set_playing(play);
        if (target != frame) {
          enter(target, depth + 1);
          return;
        }
      }
    }
  }
  if (coded != code_actions_.end()) {
    auto action = coded->second;  // the action may replace itself
    action();
  }
}

namespace {

void place_child(DisplayObject& obj, const ChildDef& cd) {
  obj.name = cd.name;
  obj.x = cd.x;
  obj.y = cd.y;
  obj.scale_x = cd.scale_x;
  obj.scale_y = cd.scale_y;
  obj.rotation = cd.rotation;
  obj.alpha = cd.alpha;
  obj.visible = cd.visible;
}

void reset_text(TextField& t, const TextDef& d) {
  t.text = d.text;
  t.size = d.size;
  t.text_color = d.color;
  t.box_width = d.width;
  t.box_height = d.height;
  t.align = d.align;
  t.input = d.input;
  t.password = d.password;
  t.max_chars = d.max_chars;
}

bool held_only_by_parents(const DisplayObject& o) {
  for (const auto& c : o.children())
    if (c.use_count() != 1 || !held_only_by_parents(*c)) return false;
  return true;
}

}  // namespace

bool Clip::children_unshared() const { return held_only_by_parents(*this); }

int Clip::timeline_index(const DisplayObject* child) const {
  for (size_t i = 0; i < timeline_children_.size(); ++i)
    if (timeline_children_[i].object == child && timeline_children_[i].here(this)) return static_cast<int>(i);
  return -1;
}

void Clip::reset_fresh() {
  code_actions_.clear();
  has_code_actions_ = false;
  // What the game added goes; the authored children go back to their authored order and state.
  for (size_t i = num_children(); i-- > 0;) {
    DisplayObject* c = child_at(i);
    if (timeline_index(c) < 0) remove_child(c);
  }
  const auto& defs = def_->children;
  size_t at = 0;
  for (size_t i = 0; i < defs.size(); ++i) {
    TimelineChild& tc = timeline_children_[i];
    if (!tc.here(this)) continue;
    DisplayObject* obj = tc.object;
    if (index_of(obj) != static_cast<int>(at)) set_child_index(obj, at);
    ++at;
    const ChildDef& cd = defs[i];
    auto* clip = dynamic_cast<Clip*>(obj);
    if (clip) {
      clip->reset_fresh();
    } else {
      obj->remove_all_children();
      obj->reset_properties();
    }
    if (auto* text = dynamic_cast<TextField*>(obj); text && cd.text) reset_text(*text, *cd.text);
    place_child(*obj, cd);
  }
  reset_properties();
  name = def_->name;
  set_playing(true);
  show_frame(1);
  start_first_frame();
}

DisplayPtr Clip::make_child(const ChildDef& cd) {
  DisplayPtr obj;
  if (cd.text) {
    obj = std::make_shared<TextField>(*cd.text);
  } else if (cd.inline_def) {
    obj = std::make_shared<Clip>(cd.inline_def);
  } else if (!cd.asset.empty()) {
    obj = assets().make_clip(cd.asset);
  } else {
    obj = std::make_shared<DisplayObject>();
  }
  place_child(*obj, cd);
  return obj;
}

// Children that live on some frames only: a fresh instance on entering their range,
// removed on leaving it. They keep the authored z order among themselves.
void Clip::sync_children() {
  const auto& defs = def_->children;
  int total = total_frames();
  for (size_t i = 0; i < defs.size(); ++i) {
    TimelineChild& current = timeline_children_[i];
    bool present = current.here(this);
    bool wanted = defs[i].in_frame(frame_, total);
    if (wanted && !present) {
      size_t at = 0;
      for (size_t j = i; j-- > 0;) {
        const TimelineChild& before = timeline_children_[j];
        if (before.here(this)) {
          at = static_cast<size_t>(index_of(before.object)) + 1;
          break;
        }
      }
      auto made = make_child(defs[i]);
      current = {made, made.get()};
      add_child_at(made, at);
    } else if (!wanted && present) {
      DisplayPtr leaving = current.watch.lock();
      current = {};
      remove_child(leaving.get());
    }
  }
}

namespace {

// Visits by plain address: holding every object of the tree for the walk would cost two
// atomic counts per object a tick. An action may add, remove or end objects while we walk;
// the tree's change count tells when that happened, and only then is an entry checked
// against the objects that ended.
//
// The walk's snapshots, one part per open level: plain addresses, so opening a part and
// taking it off costs a bound check and no per-entry work. Growing may move the entries.
class WalkStack {
 public:
  size_t size() const { return size_; }
  DisplayObject*& operator[](size_t i) { return data_[i]; }
  void grow_to(size_t n) {
    if (n > capacity_) {
      size_t c = std::max<size_t>(n, capacity_ * 2 + 64);
      auto bigger = std::make_unique<DisplayObject*[]>(c);
      std::copy(data_.get(), data_.get() + size_, bigger.get());
      data_ = std::move(bigger);
      capacity_ = c;
    }
    size_ = n;
  }
  void shrink_to(size_t n) { size_ = n; }

 private:
  std::unique_ptr<DisplayObject*[]> data_;
  size_t size_ = 0, capacity_ = 0;
};

void walk_children(DisplayObject& node, uint64_t entered, uint64_t pass, WalkStack& scratch);

void advance_tree(DisplayObject& node, uint64_t pass, WalkStack& scratch) {
  if (node.frozen) return;
  DisplayObject* parent = node.parent();
  const uint64_t entered = tree_changes();
  if (node.timeline_live()) node.advance(pass);
  if (tree_changes() != entered && ended_since(&node, entered)) return;
  // Its own action took it off its parent or froze it: its children stay as they are.
  if (node.parent() != parent || node.frozen) return;
  walk_children(node, entered, pass, scratch);
}

// The children of a node that was alive when the count stood at `entered`.
void walk_children(DisplayObject& node, uint64_t entered, uint64_t pass, WalkStack& scratch) {
  // No child has a timeline to move or children of its own: there is nothing to call.
  uint32_t left = node.walked_children();
  if (left == 0) return;
  const auto& children = node.children();
  const size_t count = children.size();
  // Until a child's step can change the tree, the list itself is the snapshot: a leaf clip
  // whose step only moves its playhead is stepped from it.
  size_t from = 0;
  for (; from < count; ++from) {
    DisplayObject* c = children[from].get();
    if (!c->walked()) continue;
    if (c->num_children() != 0) break;
    if (!c->frozen && !static_cast<Clip*>(c)->advance_quietly(pass)) break;
    if (--left == 0) return;
  }
  if (from == count) return;
  // The rest by a snapshot: actions may add or remove children while we walk. Deeper walks
  // only add to it behind this one's part and take their own part off.
  const size_t base = scratch.size(), end = base + (count - from);
  scratch.grow_to(end);
  for (size_t i = base; i < end; ++i) scratch[i] = children[from + (i - base)].get();
  const uint64_t taken = tree_changes();
  for (size_t i = base; i < end; ++i) {
    DisplayObject* c = scratch[i];
    if (tree_changes() != taken) {
      // The node's children went with it.
      if (ended_since(&node, entered)) break;
      if (ended_since(c, taken)) continue;
    } else if (left == 0) {
      // Nothing changed since the snapshot, and every child it held that is walked was:
      // the rest are not worth touching.
      break;
    }
    if (c->parent() != &node || !c->walked()) continue;
    if (left > 0) --left;  // read only while nothing has changed, when it counts down exactly
    if (c->num_children() != 0) {
      // A container with no timeline of its own (a creature, a layer) is what advance_tree
      // would walk straight into.
      if (c->timeline_live()) advance_tree(*c, pass, scratch);
      else if (!c->frozen) walk_children(*c, tree_changes(), pass, scratch);
      continue;
    }
    // What advance_tree does, for a playing clip with no children (most of them), without
    // the call.
    if (c->frozen) continue;
    const uint64_t before = tree_changes();
    c->advance(pass);
    // Only an action that changed something can have given it children, or ended it.
    if (tree_changes() == before || ended_since(c, before)) continue;
    if (c->parent() == &node && !c->frozen) walk_children(*c, before, pass, scratch);
  }
  scratch.shrink_to(base);
}

}  // namespace

void advance_timelines(DisplayObject& root) {
  begin_timeline_pass();
  g_pass_open = false;
  static WalkStack scratch;
  auto keep = root.weak_from_this().lock();
  open_tree_walk();
  struct Close {
    ~Close() { close_tree_walk(); }
  } close;
  advance_tree(root, g_pass, scratch);
}

}  // namespace plat
