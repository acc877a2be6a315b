#pragma once
// Start-up registration of everything a lower layer makes by name: the moves of the move
// factory, the screens of the screen factory. Both hosts, and tests that play the whole
// game, call it once before the root is made; calling it again is harmless.
namespace host {

void register_game();

}  // namespace host
