#pragma once
// The real back ends of the window host: SDL2_mixer sound on the pack's sound entries, the
// SQLite store, the credential store, libcurl HTTP and the browser launcher.
namespace host {

void install_real_services();
// Flushes the store and drops the back ends that must go before SDL shuts down.
void release_real_services();

}  // namespace host
