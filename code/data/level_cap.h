#pragma once

// Levels are bought up to this cap; the level screen and the creature record share it.
inline constexpr int MAX_LEVEL = 40;
