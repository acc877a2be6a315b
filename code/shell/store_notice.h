#pragma once
// What the player must hear about their saves: a save the store could not keep, or a store
// file that could not be read at start. The texts go to the screen (on top of every screen,
// for a few seconds each, oldest first), not only to the debug log.
#include <string>
#include <string_view>
#include <vector>

class _obj;

namespace store_notice {

inline constexpr std::string_view SAVE_FAILED = "The game could not be saved. Your last save is kept.";
// A store file that was not a database, kept aside under `kept_as` (a file name).
std::string store_Set_Aside(std::string_view kept_as);

inline constexpr int SHOW_FRAMES = 150;
// The text field's name on the root.
inline constexpr std::string_view FIELD = "store_notice";

// Queues a text for the screen; one already waiting or showing is not queued again.
void tell(std::string_view text);
// Called once a frame by the root: shows the next text, keeps it on top, then takes it away.
void show_On(_obj& root);
// Every text told this run, in order (tests).
const std::vector<std::string>& told();
// Forgets the queue and what was told (tests).
void forget();

}  // namespace store_notice
