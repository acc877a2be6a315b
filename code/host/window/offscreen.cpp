/*
 * Draws the stage into a memory surface and reads it back as packed RGB bytes. Surface, SDL
 * renderer and Renderer are built in that order, each on the one before. If a step fails,
 * renderer_ stays null, draw does nothing and capture returns an empty image.
 */
#include "host/window/offscreen.h"

#include "platform/log.h"

namespace host {

uint32_t Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Rows have no padding, matching the pitch of w * 3 in read_pixels: at width 800, pixel (2, 1)
  // starts at byte (800 + 2) * 3 = 2406.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
}

Image read_pixels(SDL_Renderer* renderer, const SDL_Rect& area) {
  Image img;
  if (area.w <= 0 || area.h <= 0) return img;
  img.width = area.w;
  img.height = area.h;
  img.rgb.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 3);
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB24, img.rgb.data(), area.w * 3) != 0) {
    plat::log(std::string("renderer: cannot read pixels: ") + SDL_GetError());
    return {};
  }
  return img;
}

Offscreen::Offscreen(int width, int height, std::string font_path) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    plat::log(std::string("renderer: no offscreen renderer: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, std::move(font_path));
}

Offscreen::~Offscreen() {
  // Reverse order of creation: Renderer destroys textures that belong to sdl_, and sdl_ draws into
  // the surface.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::draw(const plat::DisplayObject& root) {
  if (!renderer_) return;
  renderer_->draw_stage(root, Letterbox::fit(width_, height_));
  SDL_RenderFlush(sdl_);
}

Image Offscreen::capture() {
  if (!sdl_) return {};
  return read_pixels(sdl_, SDL_Rect{0, 0, width_, height_});
}

}  // namespace host
