#pragma once
// A text box. In input mode the host routes typed text to the focused field.
#include <string>
#include <vector>

#include "platform/clip_def.h"
#include "platform/display_object.h"

namespace plat {

class TextField : public DisplayObject {
 public:
  TextField();
  explicit TextField(const TextDef& def);
  ~TextField() override;

  std::string text;
  double size = 14;
  uint32_t text_color = 0xffffff;
  // Its bounds: writes mark them, as a move does.
  Coord<Mark::look> box_width{this, 100}, box_height{this, 20};
  std::string align = "left";
  bool input = false;
  bool password = false;
  int max_chars = 0;  // 0: no limit

  // Appends typed text, obeying max_chars (counted in UTF-8 code points).
  void type(std::string_view typed);
  void backspace();
  // What the host draws: the text, or one bullet per character in password mode.
  std::string display_text() const;

  // Every text field alive, in no order (the stage looks for input fields among them).
  static const std::vector<TextField*>& all();

 protected:
  Rect own_bounds() const override { return {0, 0, box_width, box_height}; }
  bool own_hit(Point local) const override { return own_bounds().contains(local); }
};

}  // namespace plat
