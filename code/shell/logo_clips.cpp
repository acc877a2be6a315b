/*
 * Attaches timeline actions and tap links to logo clips, which it finds by asset name in a display
 * tree. bind_Under walks the tree and keeps one behaviour object per clip instance, each holding
 * its clip weakly. After that the frame actions drive the clip on its own timeline, while press
 * and release search the same list for the logo under the pointer.
 */
#include "shell/logo_clips.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "shell/game_settings.h"

void logo_Clip::advance_Parent(plat::Clip& c) {
  c.stop();
  // The cast gives null for a missing parent as well as for one that is not a clip; the logo then
  // just stays stopped.
  auto* art = dynamic_cast<plat::Clip*>(c.parent());
  if (!art) {
    plat::log("logo '" + c.asset_name() + "': not inside a clip, nothing to move on");
    return;
  }
  art->next_frame();
}

intro_Logo::intro_Logo(const std::shared_ptr<plat::Clip>& clip, int last_frame, bool waits) : logo_Clip(clip) {
  // The actions live on the clip and touch only the clip, so they never outlive what they use.
  plat::Clip* c = clip.get();
  if (waits)
    c->set_frame_action(1, [c] { c->stop(); });
  else
    c->set_frame_action(1, [c] { c->play(); });
  c->set_frame_action(last_frame, [c] { advance_Parent(*c); });
  if (c->total_frames() < last_frame)
    plat::log("logo '" + c->asset_name() + "': only " + std::to_string(c->total_frames()) + " frames");
  // A new instance stands on frame 1 without having run it.
  if (c->current_frame() == 1) {
    // A clip bound later on its timeline keeps its state: stopping a waiting one at frame 40 would
    // keep it from reaching its last frame by itself.
    if (waits)
      c->stop();
    else
      c->play();
  }
}

void Symbol4_367::tap() { game_settings::open_Link(game_settings::LINK_SPONSOR_1, true); }

// `link` is a setting's name, not an address, and is kept as a bare pointer, so it must outlive
// the logo; the game_settings constants do.
sponsor_Logo::sponsor_Logo(const std::shared_ptr<plat::Clip>& clip, const char* link) : logo_Clip(clip), link_(link) {
  plat::Clip* c = clip.get();
  c->set_frame_action(1, [c] { c->play(); });
}

void sponsor_Logo::tap() { game_settings::open_Link(link_, true); }

Wenlo_Logo1_338::Wenlo_Logo1_338(const std::shared_ptr<plat::Clip>& clip)
    : sponsor_Logo(clip, game_settings::LINK_SPONSOR_1) {}

logo_gra_342::logo_gra_342(const std::shared_ptr<plat::Clip>& clip)
    : sponsor_Logo(clip, game_settings::LINK_SPONSOR_FIRM) {}

// Making a behaviour already sets the clip's frame actions, so bind_Tree checks for an existing
// one first.
std::unique_ptr<logo_Clip> logo_Clips::make(const std::shared_ptr<plat::Clip>& clip) {
  if (!clip) return nullptr;
  const std::string& asset = clip->asset_name();
  if (asset == "LOGO_374") return std::make_unique<LOGO_374>(clip);
  if (asset == "Symbol4_367") return std::make_unique<Symbol4_367>(clip);
  if (asset == "Wenlo_Logo1_338") return std::make_unique<Wenlo_Logo1_338>(clip);
  if (asset == "logo_gra_342") return std::make_unique<logo_gra_342>(clip);
  return nullptr;
}

void logo_Clips::bind_Under(plat::DisplayObject& root) {
  // Entries of dead clips go first, or the list would grow each time a timeline recreates a logo.
  std::erase_if(logos_, [](const std::unique_ptr<logo_Clip>& l) { return !l->clip(); });
  bind_Tree(root.ptr());
}

void logo_Clips::bind_Tree(const std::shared_ptr<plat::DisplayObject>& node) {
  if (auto clip = std::dynamic_pointer_cast<plat::Clip>(node)) {
    // Compared by instance, not by name: two clips of the same asset get an entry each.
    bool bound = std::any_of(logos_.begin(), logos_.end(),
                             [&](const std::unique_ptr<logo_Clip>& l) { return l->clip() == clip; });
    if (!bound)
      if (auto logo = make(clip)) logos_.push_back(std::move(logo));
  }
  for (const auto& child : node->children()) bind_Tree(child);
}

logo_Clip* logo_Clips::tappable_Under(const plat::PointerEvent& event) const {
  if (!event.target) return nullptr;
  // Where several logos contain the target, the earliest in the list wins.
  for (const auto& l : logos_) {
    auto c = l->clip();
    if (c && l->takes_Taps() && c->contains(event.target.get())) return l.get();
  }
  return nullptr;
}

void logo_Clips::press(const plat::PointerEvent& event) {
  logo_Clip* l = tappable_Under(event);
  // A press beside the logos clears the memory, so an earlier press cannot pair with this one's
  // release.
  pressed_ = l ? l->clip() : nullptr;
}

bool logo_Clips::release(const plat::PointerEvent& event) {
  auto pressed = pressed_.lock();
  // Forgotten before the checks, so one press gives at most one tap.
  pressed_.reset();
  logo_Clip* l = tappable_Under(event);
  if (!l || !pressed || l->clip() != pressed) return false;
  // The result reports the tap, not whether a page opened.
  l->tap();
  return true;
}
