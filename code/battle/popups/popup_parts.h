#pragma once
// Small pieces the level's evolution and move popups share: their texts, buttons and
// pictures sit in the clip's child `actual`.
#include <string>
#include <string_view>

#include "platform/clip.h"
#include "platform/log.h"

// The named child of the clip's `actual`, or none with a debug line.
template <class T = plat::Clip>
T* actual_Part(const plat::ClipPtr& gfx, std::string_view child) {
  plat::DisplayObject* actual = gfx ? gfx->child("actual") : nullptr;
  plat::DisplayObject* found = actual ? actual->child(child) : nullptr;
  if (!found) plat::log("popup art has no actual." + std::string(child));
  return dynamic_cast<T*>(found);
}

// A species picture: the frame labelled with the number, "s" in front for a shiny one.
inline void show_Species(plat::Clip* picture, int num, bool shiny) {
  if (picture) picture->goto_and_stop((shiny ? "s" : "") + std::to_string(num));
}
