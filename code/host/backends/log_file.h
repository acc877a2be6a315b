#pragma once
// Where the debug log of a game run goes: ZORVEL_LOG=- keeps it on stderr, another
// ZORVEL_LOG names a file to append to, and by default it is zorvel.log in the data folder,
// the previous run's kept as zorvel.log.1.
#include <string>

namespace host {

// Sends the log where the settings say. Returns the line for the terminal that names the
// file, or "" when the log stays on stderr.
std::string start_log();

}  // namespace host
