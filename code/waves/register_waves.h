#pragma once

// Makes the wave scripts known to the battle engine's wave registry by class name, for the
// levels of the engine itself. Called once at start-up (host::register_game).
namespace waves {

void register_waves();

}  // namespace waves
