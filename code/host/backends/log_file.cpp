/*
 * Picks the debug log's destination from the environment or the data folder, hands it to
 * plat::set_log_file, and returns the line the terminal should show.
 */
#include "host/backends/log_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/backends/data_dir.h"
#include "platform/log.h"

namespace host {

std::string start_log() {
  const char* setting = std::getenv("ZORVEL_LOG");
  const std::string wanted = setting ? setting : "";
  if (wanted == "-") {
    plat::set_log_file("");
    return "";
  }
  std::string path = wanted;
  // An unset and an empty ZORVEL_LOG both land here. Only this default path rotates; a file named
  // by the user is not renamed.
  if (path.empty()) {
    const std::filesystem::path dir = data_dir();
    if (!ensure_dir(dir)) return "";
    const std::filesystem::path file = dir / "zorvel.log";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, dir / "zorvel.log.1", ec);
    path = file.string();
  }
  if (!plat::set_log_file(path)) {
    plat::log("log: cannot write " + path + "; the log stays on the terminal");
    return "";
  }
  return "zorvel: the debug log is in " + path + " (ZORVEL_LOG=- shows it here)";
}

}  // namespace host
