#pragma once
// The story map, the chapter screens and the challenge select, made by class name for the
// hub, the tutorial and the levels that return to them.
void register_selection_screens();
