#pragma once
// The game in an SDL2 window: an 800 x 480 stage in a resizable window (scaled, with
// letterboxing), the real back ends installed, input mapped to the stage, and the logic run
// once per frame at a fixed frame rate whatever the drawing costs.
#include <string>

namespace host {

struct WindowOptions {
  std::string assets_dir;   // empty: $ZV_ASSETS, else the source tree's assets/
  int fps = 0;              // 0: host::fps_setting()
  std::string screenshot;   // when set: write frame `frames` there as a PNG and leave
  int frames = 60;
  // Real back ends (sound, store, credentials, HTTP, browser); tests turn them off.
  bool real_services = true;
  std::string title = "Zorvel";
};

struct WindowResult {
  int exit_code = 0;
  std::string error;  // for the user, when exit_code is not 0
  long frames = 0;    // frames run
};

// Runs until the window is closed, the back key's default runs or the game asks to exit.
WindowResult run_window(const WindowOptions& options);

}  // namespace host
