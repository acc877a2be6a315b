#pragma once
// Text drawn with SDL2_ttf: white glyph textures per (text, pixel size), tinted when drawn,
// kept while they are in use and freed some frames after their last use.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace host {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string font_path);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False when the font could not be opened: text is then not drawn (logged once).
  bool available() const { return ok_; }

  struct Line {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  // The text as a white texture at a pixel size; none for empty text or without a font.
  const Line* line(const std::string& text, int px);
  int line_skip(int px);
  int measure(const std::string& text, int px);
  // The text broken into lines at newlines and, where a line is wider, between words.
  const std::vector<std::string>& wrap(const std::string& text, int px, int max_width);

  // Frees what has not been used for a while; call once per drawn frame.
  void end_frame();
  size_t cached_lines() const { return lines_.size(); }

 private:
  TTF_Font* font(int px);
  SDL_Renderer* renderer_;
  std::string path_;
  bool ok_ = true;
  bool ttf_ = false;
  uint64_t frame_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, Line> lines_;
  struct Wrapped {
    std::vector<std::string> lines;
    uint64_t used = 0;
  };
  std::map<std::tuple<std::string, int, int>, Wrapped> wraps_;
};

}  // namespace host
