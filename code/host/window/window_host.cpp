#include "host/window/window_host.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "host/headless.h"
#include "host/root_factory.h"
#include "host/window/input.h"
#include "host/window/letterbox.h"
#include "host/window/offscreen.h"
#include "host/window/png_writer.h"
#include "host/window/renderer.h"
#include "host/window/services.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/timer.h"

namespace host {
namespace {

constexpr double kCatchUpFrames = 3;

double now_ms() {
  static const double per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  return static_cast<double>(SDL_GetPerformanceCounter()) / per_ms;
}

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Sdl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// SDL falls back on drivers that draw into memory when there is no display; those count
// only when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool real_display() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted && SDL_strcasecmp(wanted, driver) == 0;
}

// Without a Wayland socket to find, SDL's Wayland driver only prints a complaint of its own
// before the game says there is no display; it is left out of the drivers tried.
void skip_unreachable_wayland() {
  if (SDL_getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER) || SDL_getenv("WAYLAND_SOCKET")) return;
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  if ((display && display[0] == '/') || (runtime && runtime[0] == '/')) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The desktop's clipboard, while SDL's video is up.
class SdlClipboard final : public plat::Clipboard {
 public:
  std::string text() override {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
  }
  void set_text(std::string_view text) override { SDL_SetClipboardText(std::string(text).c_str()); }
};

WindowResult fail(std::string error) {
  return {1, std::move(error), 0};
}

}  // namespace

WindowResult run_window(const WindowOptions& options) {
  const int fps = options.fps > 0 ? std::clamp(options.fps, 1, 240) : fps_setting();
  Sdl sdl;
  const std::string no_display =
      "zorvel: no display found; from the game's folder, tools/run starts it on a virtual display (xvfb-run)";
  skip_unreachable_wayland();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    return fail(no_display + " [" + SDL_GetError() + "]");
  if (SDL_GetNumVideoDisplays() < 1 || !real_display()) return fail(no_display);
  sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(plat::Stage::width), static_cast<int>(plat::Stage::height),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) return fail(std::string("zorvel: cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(sdl.window, 200, 120);
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) return fail(std::string("zorvel: no renderer for the window: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl.renderer, &info);
  plat::log(std::string("window: ") + std::to_string(fps) + " frames a second, renderer " +
            (info.name ? info.name : "?"));

  const double period = 1000.0 / fps;
  // A frame may run late by a few frames' worth and still keep time; past that, the game
  // resumes where it stopped.
  auto clock = std::make_shared<plat::FrameClock>(static_cast<int64_t>(std::ceil(kCatchUpFrames * period)));
  plat::set_clock(clock);
  plat::stage().reset();
  plat::assets().clear();
  // Only the clips of the first screens are read before the first frame; the others are
  // read in the spare time between frames.
  plat::assets().load_folder(assets_folder(options.assets_dir), plat::Assets::Reading::on_use);
  if (options.real_services) install_real_services();
  plat::set_clipboard(std::make_shared<SdlClipboard>());

  WindowResult result;
  {
    Renderer renderer(sdl.renderer);
    InputMapper input;
    auto& stage = plat::stage();
    stage.root().add_child(make_root());

    double next = now_ms();
    bool running = true;
    bool awake = false;
    SDL_EnableScreenSaver();
    while (running) {
      int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
      SDL_GetWindowSize(sdl.window, &win_w, &win_h);
      SDL_GetRendererOutputSize(sdl.renderer, &out_w, &out_h);
      input.set_view(Letterbox::fit(win_w, win_h), win_w, win_h);

      SDL_Event e;
      while (running && SDL_PollEvent(&e))
        if (input.handle(e) == InputMapper::Outcome::leave) running = false;
      input.flush_moves();
      if (!running || stage.exit_requested()) break;

      double t = now_ms();
      if (t < next) {
        if (plat::assets().read_next_pending()) continue;
        int wait = static_cast<int>(next - t);
        if (wait > 0) SDL_WaitEventTimeout(nullptr, wait);
        continue;
      }
      // One logic step per frame; after a stall the rate resumes instead of catching up.
      next += period;
      if (t - next > period) next = t + period;

      clock->step();
      step_frame();
      ++result.frames;
      if (stage.keep_awake() != awake) {
        awake = stage.keep_awake();
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
      }
      Letterbox box = Letterbox::fit(out_w, out_h);
      renderer.draw_stage(stage.root(), box);
      if (!options.screenshot.empty() && result.frames >= options.frames) {
        Image shot = read_pixels(sdl.renderer, SDL_Rect{box.left(), box.top(), box.width(), box.height()});
        if (shot.width == 0 || !write_png(options.screenshot, shot.width, shot.height, shot.rgb)) {
          result.exit_code = 1;
          result.error = "zorvel: could not write the screenshot " + options.screenshot;
        } else {
          plat::log("window: frame " + std::to_string(result.frames) + " written to " + options.screenshot);
        }
        running = false;
      }
      SDL_RenderPresent(sdl.renderer);
      if (stage.exit_requested()) running = false;
    }
    stage.reset();
    plat::release_deferred();
  }
  if (options.real_services) release_real_services();
  plat::set_clipboard(std::make_shared<plat::MemoryClipboard>());
  return result;
}

}  // namespace host
