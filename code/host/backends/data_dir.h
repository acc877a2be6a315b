#pragma once
// The game's data folder: ZORVEL_DATA_DIR when set, else $XDG_DATA_HOME/zorvel, else
// ~/.local/share/zorvel. Relative XDG paths are ignored, as the XDG rules ask.
#include <filesystem>

namespace host {

std::filesystem::path data_dir();
// Creates the folder (owner-only for the parts it makes). False, with a log line, on failure.
bool ensure_dir(const std::filesystem::path& dir);

}  // namespace host
