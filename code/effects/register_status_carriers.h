#pragma once
// The carriers of the multi-hit, binding, area, lowering, status and displacing moves, with
// the kinds their pass-over asks about. Called once at start-up (host::register_game) after
// register_carriers; calling it again is harmless.
namespace fx {
void register_status_carriers();
}  // namespace fx
