/*
 * Picks the game's data folder from the environment, falling back to the home folder, and creates
 * folders on request. Choosing a path creates nothing, so a writer must call ensure_dir first.
 */
#include "host/backends/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/log.h"

namespace host {
namespace {

// An empty HOME counts as unset; the user database comes next, then /tmp.
std::filesystem::path home_dir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

}  // namespace

std::filesystem::path data_dir() {
  if (const char* d = std::getenv("ZORVEL_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::filesystem::path(x) / "zorvel";
  return home_dir() / ".local" / "share" / "zorvel";
}

// Walks the path from its root: with /a present, /a/b/c makes /a/b and then /a/b/c. A part that
// appears between the test and mkdir is accepted if it is a folder.
bool ensure_dir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::path so_far;
  for (const auto& part : dir) {
    so_far /= part;
    if (std::filesystem::is_directory(so_far, ec)) continue;
    if (::mkdir(so_far.c_str(), 0700) == 0) {
      ::chmod(so_far.c_str(), 0700);  // the umask may have taken the owner's own bits
    } else if (errno != EEXIST || !std::filesystem::is_directory(so_far, ec)) {
      plat::log("data folder: cannot create " + so_far.string() + ": " +
                (errno == EEXIST ? "a file is in the way" : std::strerror(errno)));
      return false;
    }
  }
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace host
