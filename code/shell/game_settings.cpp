/*
 * Finds named settings and builds or opens links from them. lookup asks the values given to set
 * first, then the environment, then the settings file, which is read on first need and kept until
 * reload. get hands out a copy, while the link functions use the stored text in place.
 */
#include "shell/game_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/browser.h"
#include "platform/log.h"

namespace game_settings {
namespace {

struct State {
  std::map<std::string, std::string, std::less<>> overrides;
  // Unset means not read yet; set but empty means reading was tried and gave no settings.
  std::optional<Lines> file;
};

State& state() {
  static State s;
  return s;
}

std::string_view trim(std::string_view s) {
  // Lines are split at the newline only, so the carriage return of a Windows line end has to be
  // trimmed here.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// getenv for a name that is no C string; asked several times for every link the game opens,
// so a name of usual length needs no allocation.
const char* env(std::string_view name) {
  char buf[64];
  // Strictly less leaves a byte for the terminator: 63 characters fit, 64 take the allocating
  // path.
  if (name.size() < sizeof buf) {
    name.copy(buf, name.size());
    buf[name.size()] = '\0';
    return std::getenv(buf);
  }
  return std::getenv(std::string(name).c_str());
}

std::filesystem::path settings_path() {
  // An empty variable counts as unset, and when none of the three helps, the empty path means
  // there is no file to read.
  if (const char* p = std::getenv("ZORVEL_SETTINGS"); p && *p) return p;
  // Relative XDG paths are ignored, as the XDG rules ask.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
    return std::filesystem::path(x) / "zorvel" / "settings.conf";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".config" / "zorvel" / "settings.conf";
  return {};
}

const Lines& file_settings() {
  auto& f = state().file;
  if (f) return *f;
  // Set before reading, so that each early return leaves an empty result and a missing or
  // unreadable file is not tried and logged again at every lookup.
  f.emplace();
  auto path = settings_path();
  if (path.empty()) return *f;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // A missing file is normal at the default places and is worth a log line only when the
    // variable is set.
    if (std::getenv("ZORVEL_SETTINGS")) plat::log("settings: no file " + path.string());
    return *f;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    plat::log("settings: cannot read " + path.string());
    return *f;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  *f = read_File(text, path.string());
  return *f;
}

}  // namespace

Lines read_File(std::string_view text, std::string_view source) {
  Lines out;
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    // Steps over the newline; after a last line without one, this passes the text's size and ends
    // the loop.
    at = end + 1;
    ++number;
    const std::string_view t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    // Only the first equals sign splits the line, so "link = a?b=c" gives the key link and the
    // value a?b=c.
    size_t eq = t.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(t.substr(0, eq));
    if (key.empty()) {
      plat::log("settings: " + std::string(source) + ":" + std::to_string(number) + " is not NAME = value; skipped");
      continue;
    }
    const std::string_view value = trim(t.substr(eq + 1));
    // A repeated name keeps its last value.
    if (auto it = out.find(key); it != out.end()) {
      it->second.assign(value);
    } else {
      out.emplace(std::string(key), std::string(value));
    }
  }
  return out;
}

namespace {

// Where a setting stands, read in place: the links below only pass it on, so they take no copy.
std::string_view lookup(std::string_view name) {
  // An override wins even when it is empty, which hides the other sources, whereas an empty
  // environment variable falls through to the file. The returned view points into the stored text,
  // so it must not be kept across a set or reload.
  if (auto it = state().overrides.find(name); it != state().overrides.end()) return it->second;
  if (const char* v = env(name); v && *v) return trim(v);
  const auto& f = file_settings();
  if (auto it = f.find(name); it != f.end()) return it->second;
  return {};
}

}  // namespace

std::string get(std::string_view name) { return std::string(lookup(name)); }

std::string get_Or(std::string_view name, std::string_view fallback) {
  std::string value = get(name);
  // An empty override therefore yields the fallback too.
  return value.empty() ? std::string(fallback) : value;
}

void set(std::string_view name, std::string value) {
  auto& overrides = state().overrides;
  if (auto it = overrides.find(name); it != overrides.end())
    it->second = std::move(value);
  else
    overrides.emplace(std::string(name), std::move(value));
}

// Drops the overrides as well; the file is read anew by the next lookup that gets as far as it.
void reload() {
  state().overrides.clear();
  state().file.reset();
}

std::string server_Link(std::string_view path) {
  std::string_view server = lookup(SERVER);
  if (server.empty()) {
    plat::log(std::string("settings: no server address (") + SERVER + ")");
    return {};
  }
  while (!server.empty() && server.back() == '/') server.remove_suffix(1);
  // The path is appended as it is, so it must bring its own leading slash: "host//" with "/a"
  // gives "host/a".
  return std::string(server).append(path);
}

bool open_Link(std::string_view name, bool new_window) {
  const std::string_view url = lookup(name);
  if (url.empty()) {
    plat::log("settings: no address for " + std::string(name) + "; nothing opened");
    return false;
  }
  return plat::browser().open(url, new_window);
}

}  // namespace game_settings
