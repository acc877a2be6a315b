#pragma once
// Draws the display tree with an SDL renderer: each clip's placeholder look (shapes and
// caption), text fields, alpha, colour transforms, rotation, scale, z order, visibility and
// the pixel dissolve. Works on a window's renderer and on a software renderer that draws
// into a surface (tests and benchmarks need no display).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "host/window/letterbox.h"
#include "host/window/text_cache.h"
#include "platform/display_object.h"
#include "platform/text_field.h"

namespace plat {
class Dissolve;
}

namespace host {

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl, std::string font_path = kDefaultFont);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The colour of the stage behind everything; the bars around it stay black.
  void set_background(uint32_t rgb) { background_ = rgb; }

  // Clears the output (out_w x out_h pixels) and draws the stage tree fitted into it.
  void draw_stage(const plat::DisplayObject& root, const Letterbox& box);
  // Draws a tree into the current target without clearing; `to_output` maps the root's
  // parent space (the stage) to output pixels.
  void draw_tree(const plat::DisplayObject& root, const plat::Matrix& to_output);

  struct Stats {
    size_t objects = 0;
    size_t triangles = 0;
    size_t text_lines = 0;
  };
  const Stats& stats() const { return stats_; }
  TextCache& text() { return text_; }

 private:
  void node(const plat::DisplayObject& obj, const plat::Matrix& parent, const plat::ColorTransform& parent_color);
  void contents(const plat::DisplayObject& obj, const plat::Matrix& m, const plat::ColorTransform& color);
  void dissolved(const plat::DisplayObject& obj, const plat::Dissolve& d, const plat::Matrix& m,
                 const plat::ColorTransform& color);
  void look(const plat::Look& look, const plat::Matrix& m, const plat::ColorTransform& color);
  void shape(const plat::Shape& s, const plat::Matrix& m, const plat::ColorTransform& color);
  void text_field(const plat::TextField& f, const plat::Matrix& m, const plat::ColorTransform& color);
  // A line of text with its box's top left corner at (x, y) in local coordinates; returns its local width.
  double text_line(std::string_view text, double size, double x, double y, const plat::Matrix& m, SDL_Color c,
                   bool measure_only = false);

  void fill_polygon(const std::vector<plat::Point>& pts, const plat::Matrix& m, SDL_Color c);
  void fill_rect(const plat::Rect& box, const plat::Matrix& m, SDL_Color c);
  void fill_convex(const std::vector<plat::Point>& pts, const plat::Matrix& m, SDL_Color c);
  void stroke_path(const std::vector<plat::Point>& pts, bool closed, double half_width, const plat::Matrix& m,
                   SDL_Color c);
  void triangle(plat::Point a, plat::Point b, plat::Point c, SDL_Color col);
  void textured_quad(SDL_Texture* tex, const plat::Point corners[4], const SDL_FPoint uv[4], SDL_Color c);
  void spans(const plat::Point* q, size_t n, SDL_Color c);
  void flush_spans();
  void flush();

  struct Target {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  SDL_Texture* target_for(int depth, int w, int h, int& tex_w, int& tex_h);

  SDL_Renderer* sdl_;
  TextCache text_;
  uint32_t background_ = 0xffffff;
  std::vector<SDL_Vertex> batch_;
  bool batch_opaque_ = true;
  bool spans_ = false;
  std::vector<SDL_FRect> span_rects_;
  SDL_Color span_colour_{};
  std::vector<Target> targets_;  // one per nesting depth of dissolves
  int dissolve_depth_ = 0;
  Stats stats_;
  uint64_t frame_ = 0;
  // Scratch space reused by every shape, so a frame allocates nothing once warmed up.
  std::vector<plat::Point> outline_, mapped_, path_, outer_, inner_;
  std::vector<SDL_Vertex> blocks_;
  std::vector<int> block_indices_;
  struct Triangulation {
    std::vector<plat::Point> points;
    std::vector<uint32_t> triangles;
    uint64_t used = 0;
  };
  std::unordered_map<const std::vector<plat::Point>*, Triangulation> triangulations_;
};

// Scale of a transform along its larger axis (how many output pixels one local unit covers).
double output_scale(const plat::Matrix& m);

}  // namespace host
