#pragma once
// A software renderer drawing into a surface in memory: frames without a display, for tests,
// benchmarks and screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "host/window/renderer.h"

namespace host {

// An RGB image read back from a renderer, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const;  // 0xRRGGBB; 0 outside
};

// Reads a rectangle of the renderer's current target.
Image read_pixels(SDL_Renderer* renderer, const SDL_Rect& area);

class Offscreen {
 public:
  explicit Offscreen(int width = 800, int height = 480, std::string font_path = kDefaultFont);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  Renderer& renderer() { return *renderer_; }
  SDL_Renderer* sdl() { return sdl_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws the stage tree fitted to the surface, as a window of this size would show it.
  void draw(const plat::DisplayObject& root);
  Image capture();

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace host
