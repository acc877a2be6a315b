#pragma once
// Puts the menu screens into the screen factory, for the layers above that return to them.
namespace screens {

void register_screens();

}  // namespace screens
