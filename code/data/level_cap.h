#pragma once

// Levels are bought up to this cap; the level screen and the creature record share it.
inline constexpr int MAX_LEVEL = 40;

// A saved record may hold any level up to this (enemies, caught and traded creatures go past
// the buying cap; the tables reach 90). The slot loader clamps only outside 1..this.
inline constexpr int MAX_RECORD_LEVEL = 100;
