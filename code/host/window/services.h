#pragma once
// The real back ends of the window host: SDL2_mixer sound on the pack's sound entries, the
// SQLite store, the credential store, libcurl HTTP and the browser launcher.
#include <filesystem>

namespace host {

void install_real_services();
// The SQLite store on `path` as the game's store. A file there that is not a database is
// kept aside under a new name and the player is told so on screen.
void install_store(const std::filesystem::path& path);
// Flushes the store and drops the back ends that must go before SDL shuts down.
void release_real_services();

}  // namespace host
