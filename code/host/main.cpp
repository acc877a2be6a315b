// The game program. Until the window host exists it runs the headless host and says so.
#include <cstdio>
#include <string>

#include "host/asset_check.h"
#include "host/headless.h"

int main(int argc, char** argv) {
  std::string assets;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string a = argv[i];
    if (a == "--assets") assets = argv[i + 1];
    if (a == "--check-assets") {
      auto problems = host::check_asset_pack(argv[i + 1]);
      for (const auto& p : problems) std::printf("%s\n", p.c_str());
      std::printf("%s: %zu problem(s)\n", argv[i + 1], problems.size());
      return problems.empty() ? 0 : 1;
    }
  }
  std::fprintf(stderr, "zorvel: no window host yet; running the headless host for 300 frames\n");
  host::Headless h({host::fps_setting(), assets, true});
  h.ticks(300);
  return 0;
}
