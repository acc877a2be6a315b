#include "shell/popups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/lifetime.h"
#include "platform/log.h"
#include "shell/audio_control.h"

namespace {

// Popups whose remove_Me is running because a successor is being added: a remove_Me that
// itself adds a popup must not close them a second time.
std::vector<const popups*>& closing() {
  static std::vector<const popups*> v;
  return v;
}

std::string label(const popups& p) { return p.gfx ? "'" + p.gfx->asset_name() + "'" : "a popup without art"; }

}  // namespace

void popup_enabled::remove_Hosted_Popup(plat::DisplayObject& host, std::shared_ptr<popups>& current,
                                        const std::shared_ptr<popups>& popup) {
  if (!popup || popup != current) return;
  plat::keep_alive(current);
  current->remove_from_parent();
  current.reset();
}

void popup_enabled::add_Hosted_Popup(plat::DisplayObject& host, std::shared_ptr<popups>& current,
                                     const std::shared_ptr<popups>& popup) {
  if (!popup) return;
  if (current && current != popup) {
    auto old = current;
    auto& c = closing();
    if (std::find(c.begin(), c.end(), old.get()) == c.end()) {
      plat::log("popups: " + label(*old) + " was still open; closing it before showing " + label(*popup));
      c.push_back(old.get());
      old->remove_Me();
      c.erase(std::find(c.begin(), c.end(), old.get()));
    }
    // Whatever is current now (the old one, if its remove_Me kept it, or one it opened)
    // leaves the display without further ado.
    if (current && current != popup) {
      plat::keep_alive(current);
      current->remove_from_parent();
      current.reset();
    }
  }
  current = popup;
  host.add_child(popup);
}

popups::popups(const std::shared_ptr<_obj>& host) : host_(host) {}

void popups::set_Up() {
  auto host = host_.lock();
  my_Parent = host;
  if (host) {
    if (auto* enabled = dynamic_cast<popup_enabled*>(host.get()))
      popupParent = std::shared_ptr<popup_enabled>(host, enabled);
    else
      plat::log("popups: host '" + host->name + "' hosts no popups");
  }
  init();
}

void popups::init() {
  gfx = get_Graphic();
  if (gfx) add_child(gfx);
}

void popups::remove_Me() {
  if (auto host = popupParent.lock()) host->remove_Popup(std::static_pointer_cast<popups>(self()));
}

void popups::play_Cry(int number) { audio_control::play_Cry(number); }
