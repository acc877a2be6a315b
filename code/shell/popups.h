#pragma once
// Modal popups and the screens that host one at a time.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"

class popups;

// Implemented by the screens that host popups. A host keeps at most one current popup, in a
// popup_Host (shell/popup_host.h).
class popup_enabled {
 public:
  virtual ~popup_enabled() = default;
  // 1. Takes the popup off the display when it is the current one; any other is ignored.
  virtual void remove_Popup(const std::shared_ptr<popups>& popup) = 0;
  // 2. Makes the popup current and shows it above the host's other children.
  virtual void add_Popup(const std::shared_ptr<popups>& popup) = 0;
};

class popups : public _obj {
 public:
  // Only stores the host; the base set-up (set_Up, run by make_popup) makes it `my_Parent`
  // and `popupParent` and calls init, once the subclass's own fields are in place.
  explicit popups(const std::shared_ptr<_obj>& host);

  // The host, seen as a popup host; the same object as `my_Parent`.
  std::weak_ptr<popup_enabled> popupParent;
  // The popup's clip, or none.
  plat::ClipPtr gfx;

  // --- in their slot order
  // 1. Fetches the clip and adds it as the popup's child.
  virtual void init();
  // 2.
  virtual plat::ClipPtr get_Graphic() { return nullptr; }
  // 3. Asks the host to remove this popup.
  virtual void remove_Me();

  // Subclasses extend init, never the set-up itself.
  void set_Up() final;

 protected:
  // A species cry, once, at the effects volume; nothing for a species without one.
  static void play_Cry(int number);

 private:
  std::weak_ptr<_obj> host_;
};

// Makes a popup: T(host, args...) stores its fields, then the base set-up runs. The host
// shows it afterwards with add_Popup.
template <class T, class H, class... A>
  requires std::derived_from<T, popups>
std::shared_ptr<T> make_popup(const std::shared_ptr<H>& host, A&&... args) {
  return make_obj<T>(host, std::forward<A>(args)...);
}
