/*
 * Ties a popup to its host in set_Up, which runs after construction, then lets init add the clip;
 * remove_Me hands the popup back to that host.
 */
#include "shell/popups.h"

#include <string>

#include "platform/log.h"
#include "shell/audio_control.h"

popups::popups(const std::shared_ptr<_obj>& host) : host_(host) {}

void popups::set_Up() {
  auto host = host_.lock();
  my_Parent = host;
  if (host) {
    // The pointer shares ownership with the host, so popupParent expires together with it.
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
