#pragma once
// The pixel dissolve: a display object appears (or disappears) block by block, in a random
// order, over seconds of the clock. The grid is laid over the object's bounds in its own
// coordinates when the dissolve starts. The dissolve system holds a running dissolve and the
// dissolve holds its object weakly: dropping the object drops the dissolve without a
// callback. The hosts step it once a tick; the window host draws only the
// blocks that are shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display_object.h"
#include "platform/tween.h"

namespace plat {

struct DissolveOptions {
  // The grid is given either as sections across and down, or as the size of one block in the
  // object's own pixels; sections win when both are set.
  int sections_x = 0, sections_y = 0;
  double block_w = 0, block_h = 0;
  double seconds = 1;
  bool reveal = true;  // false: hide
  Easing easing{Ease::none, EaseMode::out};

  static DissolveOptions sections(int across, int down, double seconds, bool reveal = true);
  static DissolveOptions blocks(double w, double h, double seconds, bool reveal = true);
};

class Dissolve : public std::enable_shared_from_this<Dissolve> {
 public:
  // Starts now: a reveal makes the object visible and shows none of it; a hide shows all of
  // it. A dissolve already running on the object is stopped first (without its callback). An
  // object without bounds has a one-block grid. On finishing, a hidden object is left
  // invisible and a revealed one whole; then on_finish runs once.
  static std::shared_ptr<Dissolve> start(const DisplayPtr& obj, const DissolveOptions& options);

  // Stops where it is, without a callback; the object is drawn whole again.
  void stop();
  bool running() const { return running_; }
  bool reveals() const { return reveal_; }
  std::function<void()> on_finish;

  // The grid, in the object's own coordinates.
  const Rect& area() const { return area_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  double block_width() const { return area_.w / columns_; }
  double block_height() const { return area_.h / rows_; }
  size_t block_count() const { return rank_.size(); }
  // Blocks that have changed so far (appeared in a reveal, gone in a hide).
  size_t switched() const { return switched_; }
  // Whether the block is drawn now.
  bool shows(int column, int row) const;

  bool is_on(const DisplayObject& obj) const { return target_.lock().get() == &obj; }

  // One step by the clock; false once done.
  bool update(int64_t now_ms);

 private:
  Dissolve() = default;
  std::weak_ptr<DisplayObject> target_;
  Rect area_;
  int columns_ = 1, rows_ = 1;
  std::vector<uint32_t> rank_;  // place of each block in the random order
  size_t switched_ = 0;
  bool reveal_ = true;
  Easing easing_;
  int64_t begin_ms_ = 0;
  double duration_ms_ = 0;
  bool running_ = false;
};

// The running dissolve of an object, or none.
const Dissolve* dissolve_of(const DisplayObject& obj);
// Steps every running dissolve; the hosts call it once per tick.
void update_dissolves();
size_t running_dissolve_count();

}  // namespace plat
