#pragma once
// Text drawn with SDL2_ttf: white glyph textures per (text, pixel size), tinted when drawn,
// kept while they are in use and freed some frames after their last use.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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
  const Line* line(std::string_view text, int px);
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
  // Keys are looked up by view, so a frame's lookups copy no text.
  struct LineKey {
    std::string text;
    int px;
  };
  struct LineLess {
    using is_transparent = void;
    static std::pair<std::string_view, int> of(const LineKey& k) { return {k.text, k.px}; }
    static std::pair<std::string_view, int> of(const std::pair<std::string_view, int>& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return of(a) < of(b); }
  };
  std::map<LineKey, Line, LineLess> lines_;
  struct Wrapped {
    std::vector<std::string> lines;
    uint64_t used = 0;
  };
  struct WrapKey {
    std::string text;
    int px, width;
  };
  struct WrapLess {
    using is_transparent = void;
    static std::tuple<std::string_view, int, int> of(const WrapKey& k) { return {k.text, k.px, k.width}; }
    static std::tuple<std::string_view, int, int> of(const std::tuple<std::string_view, int, int>& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return of(a) < of(b); }
  };
  std::map<WrapKey, Wrapped, WrapLess> wraps_;
};

}  // namespace host
