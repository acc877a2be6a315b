#pragma once
// Layout checks of an asset pack that need the real font: every fixed caption fits its box
// at its size, and every popup panel is centred on the stage unless its clip is marked
// "off_centre".
#include <string>
#include <string_view>
#include <vector>

namespace plat {
struct ClipDef;
}

namespace host {

// Text measured with the font the window draws with.
class FontMeasure {
 public:
  explicit FontMeasure(const std::string& font_path);
  ~FontMeasure();
  FontMeasure(const FontMeasure&) = delete;
  FontMeasure& operator=(const FontMeasure&) = delete;
  bool ok() const { return ok_; }
  int width(std::string_view text, int px);
  int line_skip(int px);

 private:
  struct Fonts;
  Fonts* fonts_;
  bool ok_ = false;
};

// One line per caption of the clip (its looks and the text fields among its children, at
// any depth of clips described in place) that does not fit its box.
std::vector<std::string> check_caption_fit(const std::string& name, const plat::ClipDef& def, FontMeasure& font);
// For a popup clip (popup_...): its panel, the largest rect smaller than the stage in its
// own look or in its child "actual", centred on the stage within a pixel.
std::vector<std::string> check_popup_centred(const std::string& name, const plat::ClipDef& def);

}  // namespace host
