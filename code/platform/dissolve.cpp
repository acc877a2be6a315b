/*
 * Turns clock time into a count of switched blocks. start fixes the grid and gives each block a
 * place in a shuffled order, update sets the count from the elapsed time and the easing, and shows
 * compares a block's place with that count, so no state is kept per block while a dissolve runs. A
 * shared registry owns the running dissolves and finds one by its object's address;
 * update_dissolves steps them and removes the ended ones, and nothing here locks it.
 */
#include "platform/dissolve.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace plat {
namespace {

// Past this a grid costs more to draw than it is worth to the eye.
constexpr int kMaxSections = 256;

struct Registry {
  std::vector<std::shared_ptr<Dissolve>> running;
  // The key is only compared, never dereferenced, so an entry may outlast its object until the
  // next update; the weak pointer leaves ownership to the running list.
  std::unordered_map<const DisplayObject*, std::weak_ptr<Dissolve>> by_object;
};

Registry& registry() {
  static Registry r;
  return r;
}

int clamp_sections(double wanted, const char* which) {
  // Written as a negation so that NaN ends here along with zero and negatives: sections(8, 0)
  // gives 8 columns and 1 row.
  if (!(wanted >= 1)) return 1;
  if (wanted > kMaxSections) {
    log(std::string("dissolve: ") + which + " limited to " + std::to_string(kMaxSections) + " blocks");
    return kMaxSections;
  }
  return static_cast<int>(wanted);
}

}  // namespace

DissolveOptions DissolveOptions::sections(int across, int down, double seconds, bool reveal) {
  DissolveOptions o;
  o.sections_x = across;
  o.sections_y = down;
  o.seconds = seconds;
  o.reveal = reveal;
  return o;
}

DissolveOptions DissolveOptions::blocks(double w, double h, double seconds, bool reveal) {
  DissolveOptions o;
  o.block_w = w;
  o.block_h = h;
  o.seconds = seconds;
  o.reveal = reveal;
  return o;
}

std::shared_ptr<Dissolve> Dissolve::start(const DisplayPtr& obj, const DissolveOptions& options) {
  auto d = std::shared_ptr<Dissolve>(new Dissolve());
  // The caller still gets a usable pointer, but this dissolve is neither running nor registered,
  // so an on_finish set on it is not called.
  if (!obj) {
    log("dissolve: no object to dissolve");
    return d;
  }
  auto& reg = registry();
  if (auto it = reg.by_object.find(obj.get()); it != reg.by_object.end())
    if (auto old = it->second.lock()) old->stop();

  d->target_ = obj;
  d->reveal_ = options.reveal;
  d->easing_ = options.easing;
  Rect area = obj->local_bounds();
  if (area.empty()) area = {0, 0, 1, 1};
  if (options.sections_x > 0 || options.sections_y > 0) {
    d->columns_ = clamp_sections(options.sections_x, "columns");
    d->rows_ = clamp_sections(options.sections_y, "rows");
  } else if (options.block_w > 0 && options.block_h > 0) {
    // A width of 100 with blocks of 30 gives 4 columns and a grid 120 wide. A width of 10000 with
    // blocks of 10 stops at 256 columns; the area then stays 10000 wide and the blocks stretch to
    // about 39.
    d->columns_ = clamp_sections(std::ceil(area.w / options.block_w), "columns");
    d->rows_ = clamp_sections(std::ceil(area.h / options.block_h), "rows");
    // Whole blocks of the asked size: the grid may reach past the bounds.
    area.w = std::max(area.w, d->columns_ * options.block_w);
    area.h = std::max(area.h, d->rows_ * options.block_h);
  } else {
    log("dissolve: neither sections nor a block size given; one block");
  }
  d->area_ = area;

  size_t n = static_cast<size_t>(d->columns_) * static_cast<size_t>(d->rows_);
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  // Fisher-Yates shuffle from the back; the min keeps the index in range should the product round
  // up to i.
  for (size_t i = n; i > 1; --i) {
    auto j = static_cast<size_t>(random().next() * static_cast<double>(i));
    std::swap(order[i - 1], order[std::min(j, i - 1)]);
  }
  d->rank_.resize(n);
  // Inverts the order so that shows needs one lookup: order {2, 0, 1} gives rank {1, 2, 0}, and
  // block 2 switches first.
  for (size_t k = 0; k < n; ++k) d->rank_[order[k]] = static_cast<uint32_t>(k);

  d->begin_ms_ = clock().now_ms();
  // Negative and non-finite times become 0, which update treats as finished on its first step.
  d->duration_ms_ = std::isfinite(options.seconds) ? std::max(0.0, options.seconds * 1000.0) : 0.0;
  d->running_ = true;
  if (d->reveal_) obj->visible = true;
  reg.running.push_back(d);
  reg.by_object[obj.get()] = d;
  return d;
}

void Dissolve::stop() { running_ = false; }

bool Dissolve::shows(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return !reveal_;
  bool changed = rank_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] <
                 switched_;
  return reveal_ ? changed : !changed;
}

bool Dissolve::update(int64_t now) {
  if (!running_) return false;
  auto obj = target_.lock();
  if (!obj) {
    running_ = false;
    return false;
  }
  size_t n = rank_.size();
  double t = duration_ms_ <= 0 ? 1.0 : static_cast<double>(now - begin_ms_) / duration_ms_;
  if (t < 1) {
    double p = std::clamp(ease(easing_, std::max(t, 0.0)), 0.0, 1.0);
    // The easings' rounding (1 - 0.9 is not 0.1) must not hold a block back a tick.
    switched_ = std::min(n, static_cast<size_t>(std::floor(p * static_cast<double>(n) + 1e-9)));
    return true;
  }
  switched_ = n;
  // Cleared before the callback, which may therefore start a new dissolve on the same object.
  running_ = false;
  if (!reveal_) obj->visible = false;
  if (on_finish) {
    auto fn = on_finish;  // the callback may drop the last owner of this dissolve
    auto self = shared_from_this();
    fn();
  }
  return false;
}

const Dissolve* dissolve_of(const DisplayObject& obj) {
  auto& reg = registry();
  if (reg.by_object.empty()) return nullptr;
  auto it = reg.by_object.find(&obj);
  if (it == reg.by_object.end()) return nullptr;
  auto d = it->second.lock();
  // The address may belong to a newer object than the one that was dissolving.
  if (!d || !d->running() || !d->is_on(obj)) return nullptr;
  // The raw pointer stays valid because the running list shares ownership; do not keep it past the
  // next update_dissolves.
  return d.get();
}

void update_dissolves() {
  auto& reg = registry();
  if (reg.running.empty()) return;
  int64_t now = clock().now_ms();
  // Dissolves started by a finishing callback begin on the next update.
  auto snapshot = reg.running;
  for (auto& d : snapshot) d->update(now);
  std::erase_if(reg.running, [](const std::shared_ptr<Dissolve>& d) { return !d->running(); });
  std::erase_if(reg.by_object, [](const auto& entry) {
    auto d = entry.second.lock();
    return !d || !d->running();
  });
}

size_t running_dissolve_count() {
  size_t n = 0;
  // Stopped dissolves stay listed until the next update, so the list's size would count too many.
  for (auto& d : registry().running)
    if (d->running()) ++n;
  return n;
}

}  // namespace plat
