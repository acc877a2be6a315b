#pragma once
// The shown name of a move, as the creature screen and its popups print it.
#include <string>

// "" (and one log line) for an id that names no move.
std::string move_Display_Name(int moveId);
