#pragma once
// The creature screen behind the party screen's tap, and the shop made by class name for the hub.
void register_creature_screens();
