/*
 * Renders text lines to textures, measures them and breaks paragraphs, keeping fonts, textures and
 * wrapped lines in maps. Each hit in line() or wrap() stamps its entry with the current frame
 * number, and end_frame() advances that number and drops entries whose stamp has grown old.
 * Results handed out point into the maps, so they hold only until an end_frame() that drops them.
 */
#include "host/window/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <tuple>

#include "platform/log.h"

namespace host {
namespace {

// Frames an unused texture is kept: text that blinks or pages back and forth stays cached.
constexpr uint64_t kKeepFrames = 90;
// Larger sizes are clamped to this, so requests for 300 and 400 share the font and textures of
// 256.
constexpr int kMaxPixels = 256;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_path) : renderer_(renderer), path_(std::move(font_path)) {
  if (TTF_Init() != 0) {
    plat::log(std::string("text: SDL_ttf does not start: ") + TTF_GetError() + "; text is not drawn");
    ok_ = false;
    return;
  }
  ttf_ = true;
  // Opening one size now tests the path, so available() is already right before any text is drawn.
  if (!font(16)) ok_ = false;
}

TextCache::~TextCache() {
  // Textures belong to the renderer, so it must outlive this cache; fonts must be closed before
  // TTF_Quit.
  for (auto& [key, l] : lines_) SDL_DestroyTexture(l.texture);
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

TTF_Font* TextCache::font(int px) {
  if (!ttf_) return nullptr;
  px = std::clamp(px, 1, kMaxPixels);
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
  if (!f) {
    // Logged only while ok_ still holds, so repeated failures give one message.
    if (ok_) plat::log("text: cannot open the font " + path_ + ": " + TTF_GetError() + "; text is not drawn");
    ok_ = false;
    return nullptr;
  }
  fonts_[px] = f;
  return f;
}

const TextCache::Line* TextCache::line(std::string_view text, int px) {
  if (text.empty() || !ok_) return nullptr;
  px = std::clamp(px, 1, kMaxPixels);
  if (auto it = lines_.find(std::pair<std::string_view, int>(text, px)); it != lines_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  TTF_Font* f = font(px);
  if (!f) return nullptr;
  LineKey key{std::string(text), px};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  Line l;
  l.texture = SDL_CreateTextureFromSurface(renderer_, s);
  l.w = s->w;
  l.h = s->h;
  l.used = frame_;
  SDL_FreeSurface(s);
  if (!l.texture) return nullptr;
  SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
  // Map nodes do not move, so this pointer survives later insertions.
  return &(lines_[std::move(key)] = l);
}

int TextCache::line_skip(int px) {
  TTF_Font* f = font(px);
  return f ? TTF_FontLineSkip(f) : px;
}

int TextCache::measure(const std::string& text, int px) {
  TTF_Font* f = font(px);
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

const std::vector<std::string>& TextCache::wrap(const std::string& text, int px, int max_width) {
  if (auto found = wraps_.find(std::tuple<std::string_view, int, int>(text, px, max_width)); found != wraps_.end()) {
    found->second.used = frame_;
    return found->second.lines;
  }
  auto& entry = wraps_[WrapKey{text, px, max_width}];
  entry.used = frame_;
  size_t start = 0;
  // The <= lets a trailing newline yield a last empty line: "a\n" gives "a" and "", and empty text
  // gives one empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    // Greedy: as many words as fit; a single word wider than the box stands alone.
    std::string cur;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
      std::string tried = cur.empty() ? word : cur + " " + word;
      // A max_width of 0 or less turns off breaking between words, leaving only the newlines.
      if (!cur.empty() && max_width > 0 && measure(tried, px) > max_width) {
        entry.lines.push_back(cur);
        cur = word;
      } else {
        cur = tried;
      }
      if (sp == std::string::npos) break;
      i = sp + 1;
    }
    entry.lines.push_back(cur);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return entry.lines;
}

void TextCache::end_frame() {
  ++frame_;
  // Sweeping every 30th frame means entries go at an age of 91 to 120 frames: one last used at
  // frame 10 survives the sweep at 90 and goes at 120.
  if (frame_ % 30 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.used > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(wraps_, [&](const auto& e) { return frame_ - e.second.used > kKeepFrames; });
}

}  // namespace host
