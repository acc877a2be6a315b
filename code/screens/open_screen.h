#pragma once
// Opening a screen by its class name through the screen factory: the way to every screen of
// a higher layer or of one not yet in the build.
#include <memory>
#include <string_view>

#include "shell/_obj.h"

// Asks the root (through `from`) to change to the new screen. False when nothing is
// registered under `name` (the factory logs it) or the change was refused; `from` stays.
bool open_Screen(_obj& from, std::string_view name, std::shared_ptr<_obj> profile, std::shared_ptr<_obj> root);

// Asks the root to change to `next`; false (and a log line naming `who`) without one.
bool change_To(_obj& from, std::shared_ptr<_obj> next, std::string_view who);
