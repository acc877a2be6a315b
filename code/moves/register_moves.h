#pragma once

// Fills the battle engine's move registry: the catalogue of names, and one maker per move
// class. Called once at start-up (host::register_game); calling it again is harmless.
namespace moves {

void register_moves();

}  // namespace moves
