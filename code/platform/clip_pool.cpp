#include "platform/clip_pool.h"

#include "platform/assets.h"

namespace plat {

ClipPtr ClipPool::take(std::string_view name) {
  auto def = assets().def(name);
  if (!def) return assets().make_clip(name);
  Shelf* shelf = nullptr;
  for (auto& s : shelves_) {
    if (s.name == name) {
      shelf = &s;
      break;
    }
  }
  if (!shelf) shelf = &shelves_.emplace_back(Shelf{std::string(name), {}});
  // Clips of a pack since reloaded stay with their users and are not handed out again.
  if (!shelf->clips.empty() && shelf->clips.front()->definition() != def) shelf->clips.clear();
  for (auto& clip : shelf->clips) {
    if (clip.use_count() == 1 && clip->children_unshared()) {
      clip->reset_fresh();
      return clip;
    }
  }
  auto clip = assets().make_clip(name);
  if (shelf->clips.size() < kKeptPerName) shelf->clips.push_back(clip);
  return clip;
}

size_t ClipPool::kept() const {
  size_t n = 0;
  for (const auto& s : shelves_) n += s.clips.size();
  return n;
}

}  // namespace plat
