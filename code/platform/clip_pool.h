#pragma once
// Clips made and dropped many times a second (a hit's flash, a damage number) are kept here
// and handed out again instead of being built anew. A kept clip goes out again only once this
// pool is its last owner, reset to exactly what make_clip would give; so to its users a
// taken clip is a new clip.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"

namespace plat {

class ClipPool {
 public:
  // At most this many clips are kept per asset name; beyond, clips are made and not kept.
  static constexpr size_t kKeptPerName = 64;

  // A clip of the named asset, as make_clip makes it. An unknown name is make_clip's empty
  // clip and log line, and is not kept.
  ClipPtr take(std::string_view name);
  // Lets go of every kept clip; those still in use live on with their users.
  void clear() { shelves_.clear(); }
  // Clips kept, in use or not.
  size_t kept() const;

 private:
  struct Shelf {
    std::string name;
    std::vector<ClipPtr> clips;
  };
  std::vector<Shelf> shelves_;
};

}  // namespace plat
