/*
 * Lays a help clip over the party selection and dims the art beneath it; a press on the close
 * button restores the art and has the screen drop the popup.
 */
#include "screens/popups_How_To_Select_Party.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "screens/screen_Party_Select.h"

popups_How_To_Select_Party::popups_How_To_Select_Party(const std::shared_ptr<screen_Party_Select>& screen)
    : _obj(screen), screen(screen) {
  name = "popups_How_To_Select_Party";
}

void popups_How_To_Select_Party::set_Up() {
  gfx = plat::assets().make_clip("popup_How_To_Select_Party");
  add_child(gfx);
  if (auto s = screen.lock(); s && s->gfx_BG) s->gfx_BG->alpha = DIM;
}

bool popups_How_To_Select_Party::mouse_Down(const plat::PointerEvent& event) {
  const plat::DisplayObject* close = gfx->find("butt_close");
  // Without the null check, art lacking the button would match a press that has no target.
  if (!close || event.target.get() != close) return false;
  auto s = screen.lock();
  if (!s) return false;
  if (s->gfx_BG) s->gfx_BG->alpha = 1;
  s->remove_Popup();
  return true;
}
