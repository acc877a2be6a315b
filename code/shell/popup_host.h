#pragma once
// The one popup a screen hosts at a time. Every screen that hosts popups keeps it here:
// `currentPopup`, the rule for a popup asked for while another is open, and two hooks the
// screen extends (the level pauses its field and resumes it; the party and creature screens
// hide their art and show it again).
//
// The screens that implement popup_enabled derive from popup_enabled_Host, which answers
// add_Popup and remove_Popup with it. The party selection and the creature screen keep their
// own add_Popup(popup, keepBackground) and remove_Popup() on top of open_Popup and
// close_Current_Popup.
#include <algorithm>
#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "shell/popups.h"

// What a host does with a popup asked for while another is open.
enum class second_Popup {
  // The open one stays, the newcomer is not shown, with a debug line: closing the open one
  // would run its follow-up (play resumed, the HUD shown) under the newcomer.
  refused,
  // The open one is closed first through its remove_Me, with a debug line, so that it is
  // never left drawn with no way to remove it.
  closes_Open_One,
  // The open one is taken off without its follow-up, with a debug line.
  drops_Open_One,
};

namespace popup_host_detail {
// Popups whose remove_Me is running because a successor is being added: a remove_Me that
// itself adds a popup must not close them a second time.
inline std::vector<const void*>& closing() {
  static std::vector<const void*> v;
  return v;
}
inline std::string label(const popups& p) {
  return p.gfx ? "'" + p.gfx->asset_name() + "'" : "a popup without art";
}
}  // namespace popup_host_detail

template <class P>
class popup_Host {
 public:
  virtual ~popup_Host() = default;

  // The open popup; none while no popup is open.
  std::shared_ptr<P> currentPopup;

 protected:
  // `who` names the host in its debug lines. The host is the display object this is part of.
  popup_Host(std::string who, second_Popup rule) : who_(std::move(who)), rule_(rule) {}

  // The popup becomes the current one, shown on top of the host's children, and popup_Shown
  // runs; unless another is open and the rule refuses it. True when it is current now.
  bool open_Popup(const std::shared_ptr<P>& popup) {
    if (!popup) return false;
    if (currentPopup && currentPopup != popup) {
      if (rule_ == second_Popup::refused) {
        plat::log(who_ + ": a popup was asked for while another is open; it is not shown");
        return false;
      }
      if (rule_ == second_Popup::closes_Open_One) close_For(popup);
      else drop_For(popup);
    }
    auto* host = dynamic_cast<plat::DisplayObject*>(this);
    if (!host) {
      plat::log(who_ + ": the popup host is no display object; the popup is not shown");
      return false;
    }
    currentPopup = popup;
    host->add_child(popup);
    popup_Shown();
    return true;
  }

  // Takes the popup off when it is the current one, and popup_Closed runs; any other is
  // ignored. A popup dropped here stays alive until the running dispatch returns, since it
  // is usually closing itself from its own handler.
  bool close_Popup(const std::shared_ptr<P>& popup) {
    if (!popup || popup != currentPopup) return false;
    take_Off();
    popup_Closed();
    return true;
  }

  // Takes off whichever popup is open; with none, only a debug line.
  bool close_Current_Popup() {
    if (!currentPopup) {
      plat::log(who_ + ": remove_Popup with no popup open");
      return false;
    }
    return close_Popup(currentPopup);
  }

  // --- the host's hooks
  // A popup has become the current one.
  virtual void popup_Shown() {}
  // The current popup has been taken off; none is open now.
  virtual void popup_Closed() {}

 private:
  void take_Off() {
    plat::keep_alive(currentPopup);
    currentPopup->remove_from_parent();
    currentPopup.reset();
  }

  std::string name_Of(const P& p) const {
    if constexpr (std::derived_from<P, popups>) return popup_host_detail::label(p);
    else return p.name;
  }

  void close_For(const std::shared_ptr<P>& popup) {
    auto old = currentPopup;
    if constexpr (std::derived_from<P, popups>) {
      auto& c = popup_host_detail::closing();
      if (std::find(c.begin(), c.end(), old.get()) == c.end()) {
        plat::log("popups: " + name_Of(*old) + " was still open; closing it before showing " + name_Of(*popup));
        c.push_back(old.get());
        old->remove_Me();
        c.erase(std::find(c.begin(), c.end(), old.get()));
      }
    }
    // Whatever is current now (the old one, if its remove_Me kept it, or one it opened)
    // leaves the display without further ado.
    if (currentPopup && currentPopup != popup) {
      take_Off();
      popup_Closed();
    }
  }

  void drop_For(const std::shared_ptr<P>& popup) {
    plat::log(who_ + ": " + name_Of(*currentPopup) + " was still open; it is dropped for " + name_Of(*popup));
    take_Off();
    popup_Closed();
  }

  std::string who_;
  second_Popup rule_;
};

// A screen that hosts popups through popup_enabled.
class popup_enabled_Host : public popup_enabled, public popup_Host<popups> {
 public:
  void remove_Popup(const std::shared_ptr<popups>& popup) override { close_Popup(popup); }
  void add_Popup(const std::shared_ptr<popups>& popup) override { open_Popup(popup); }

 protected:
  explicit popup_enabled_Host(std::string who, second_Popup rule = second_Popup::closes_Open_One)
      : popup_Host<popups>(std::move(who), rule) {}
};
