// The game program: opens the game window. Also checks an asset pack (--check-assets DIR).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/asset_check.h"
#include "host/backends/log_file.h"
#include "host/game_registry.h"
#include "host/root_factory.h"
#include "host/window/window_host.h"
#include "screens/screen_Main.h"
#include "platform/log.h"
#include "shell/main.h"

namespace {

void usage() {
  std::printf(
      "usage: zorvel [--assets DIR] [--screenshot FILE.png [--frames N]]\n"
      "       zorvel --check-assets DIR\n"
      "  --assets DIR        the asset pack (default: $ZV_ASSETS, else the source tree's assets/)\n"
      "  --screenshot FILE   write frame N (default 60) as a PNG, then leave\n"
      "  ZORVEL_FPS          frames a second (default 30)\n"
      "  ZORVEL_LOG          the debug log's file (default: zorvel.log in the data folder; - for stderr)\n");
}

}  // namespace

// Options are read from left to right, and --help and --check-assets end the program where they
// stand, before anything is registered or logged. The exit code is 0 for help or a pack without
// problems, 1 for a pack with problems, 2 for a bad option, and otherwise what the window run
// returns.
int main(int argc, char** argv) {
  host::WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but stands last matches no branch and falls through to the
    // final else, hence "unknown or incomplete" in its message.
    bool has_value = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (a == "--check-assets" && has_value) {
      const char* dir = argv[++i];
      auto problems = host::check_asset_pack(dir);
      for (const auto& p : problems) std::printf("%s\n", p.c_str());
      std::printf("%s: %zu problem(s)\n", dir, problems.size());
      return problems.empty() ? 0 : 1;
    } else if (a == "--assets" && has_value) {
      options.assets_dir = argv[++i];
    } else if (a == "--screenshot" && has_value) {
      options.screenshot = argv[++i];
    } else if (a == "--frames" && has_value) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      // strtol stops at the first character it cannot use: "60x" leaves *end at 'x' and is
      // refused, while an empty argument reads as 0 and fails n < 1. The upper limit also lets the
      // cast to int below keep the value.
      if (!end || *end || n < 1 || n > 1'000'000) {
        std::fprintf(stderr, "zorvel: --frames wants a number from 1 to 1000000, not '%s'\n", argv[i]);
        return 2;
      }
      options.frames = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "zorvel: unknown or incomplete option '%s'\n", a.c_str());
      usage();
      return 2;
    }
  }
  host::register_game();
  // Only the callable is stored here; create_main runs when make_root() calls it, by which time
  // the registrations above must be done.
  host::set_root_factory([] { return create_main(&screen_Main::make); });
  // The terminal gets one line naming the log and the lines that end the game.
  if (const std::string where = host::start_log(); !where.empty()) std::fprintf(stderr, "%s\n", where.c_str());
  auto result = host::run_window(options);
  if (result.exit_code != 0 && !result.error.empty()) {
    // The log gets the error only when plat::log_file() names a file; stderr gets it either way.
    if (!plat::log_file().empty()) plat::log(result.error);
    std::fprintf(stderr, "%s\n", result.error.c_str());
  }
  return result.exit_code;
}
