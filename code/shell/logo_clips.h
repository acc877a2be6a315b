#pragma once
// The logo clips inside the title art. Their behaviour belongs to the asset: wherever a
// clip of one of these names is shown, logo_Clips binds the behaviour to that instance
// (frame actions on its own timeline, and one tap handler), once per instance.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "platform/stage.h"

class logo_Clip {
 public:
  explicit logo_Clip(const std::shared_ptr<plat::Clip>& clip) : gfx(clip) {}
  virtual ~logo_Clip() = default;
  logo_Clip(const logo_Clip&) = delete;
  logo_Clip& operator=(const logo_Clip&) = delete;

  std::shared_ptr<plat::Clip> clip() const { return gfx.lock(); }
  // A clip that takes taps is a button: a press and a release on it run tap().
  virtual bool takes_Taps() const { return false; }
  virtual void tap() {}

 protected:
  // Stops the clip and sends its display parent, the title art, to the next frame, where the
  // art stays.
  static void advance_Parent(plat::Clip& c);
  std::weak_ptr<plat::Clip> gfx;
};

// The two intro clips: at their last scripted frame they stop and move the art on.
class intro_Logo : public logo_Clip {
 protected:
  // `waits`: frame 1 stops the clip until something plays it; otherwise frame 1 plays on.
  intro_Logo(const std::shared_ptr<plat::Clip>& clip, int last_frame, bool waits);
};

// The intro logo: plays on from frame 1; at frame 108 it moves the art on.
class LOGO_374 : public intro_Logo {
 public:
  static constexpr int LAST_FRAME = 108;
  explicit LOGO_374(const std::shared_ptr<plat::Clip>& clip) : intro_Logo(clip, LAST_FRAME, false) {}
};

// The sponsor intro: waits on frame 1 until the title screen plays it; at frame 120 it moves
// the art on. Tappable all the while: the first sponsor's site.
class Symbol4_367 : public intro_Logo {
 public:
  static constexpr int LAST_FRAME = 120;
  explicit Symbol4_367(const std::shared_ptr<plat::Clip>& clip) : intro_Logo(clip, LAST_FRAME, true) {}
  bool takes_Taps() const override { return true; }
  void tap() override;
};

// Sponsor logos: loop, and open their sponsor's site (a link setting) on a tap.
class sponsor_Logo : public logo_Clip {
 public:
  bool takes_Taps() const override { return true; }
  void tap() override;

 protected:
  sponsor_Logo(const std::shared_ptr<plat::Clip>& clip, const char* link);

 private:
  const char* link_;
};

// The first sponsor's ("kol").
class Wenlo_Logo1_338 : public sponsor_Logo {
 public:
  explicit Wenlo_Logo1_338(const std::shared_ptr<plat::Clip>& clip);
};

// The second sponsor's ("rux"): the sponsor firm, whose site the rux title's link opens too.
class logo_gra_342 : public sponsor_Logo {
 public:
  explicit logo_gra_342(const std::shared_ptr<plat::Clip>& clip);
};

class logo_Clips {
 public:
  // The behaviour for a clip of one of the four asset names; none for any other clip.
  static std::unique_ptr<logo_Clip> make(const std::shared_ptr<plat::Clip>& clip);

  // Binds every logo instance below `root` that has none yet, and forgets instances that
  // have gone. Called when the art is made and on every frame, so an instance that a
  // timeline creates anew is bound before its first step.
  void bind_Under(plat::DisplayObject& root);
  // Remembers the tappable logo under a press...
  void press(const plat::PointerEvent& event);
  // ...and taps it when the release lands on the same one. True when a logo was tapped.
  bool release(const plat::PointerEvent& event);
  size_t bound_Count() const { return logos_.size(); }

 private:
  void bind_Tree(const std::shared_ptr<plat::DisplayObject>& node);
  logo_Clip* tappable_Under(const plat::PointerEvent& event) const;
  std::vector<std::unique_ptr<logo_Clip>> logos_;
  std::weak_ptr<plat::Clip> pressed_;
};
