#pragma once

// Tells the moves how to make each effect that carries a hit, by its class name. Called once
// at start-up (host::register_game); calling it again is harmless.
namespace fx {

void register_carriers();

}  // namespace fx
