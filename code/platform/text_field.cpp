/*
 * Keeps the list of live text fields and edits their text by whole UTF-8 code points. Constructors
 * add a field to the list and the destructor takes it out again.
 */
#include "platform/text_field.h"

#include <algorithm>

namespace plat {
namespace {

// Never destroyed: fields held by other statics (the stage's tree) go after it at exit.
std::vector<TextField*>& registry() {
  static auto* fields = new std::vector<TextField*>;
  return *fields;
}

size_t code_points(std::string_view s) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so C3 A9 counts as one.
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) ++n;
  return n;
}

}  // namespace

TextField::TextField() { registry().push_back(this); }

TextField::TextField(const TextDef& d)
    : text(d.text), size(d.size), text_color(d.color), box_width(this, d.width), box_height(this, d.height), align(d.align),
      input(d.input), password(d.password), max_chars(d.max_chars) {
  registry().push_back(this);
}

TextField::~TextField() {
  auto& r = registry();
  // The last entry fills the gap, which avoids shifting the rest but gives up their order.
  if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) {
    *it = r.back();
    r.pop_back();
  }
}

const std::vector<TextField*>& TextField::all() { return registry(); }

void TextField::type(std::string_view typed) {
  size_t have = code_points(text);
  size_t i = 0;
  while (i < typed.size()) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(typed[i]);
    // The lead byte gives the length, as E2 gives 3; substr shortens a sequence cut off at the
    // end.
    if (c >= 0xf0) len = 4; else if (c >= 0xe0) len = 3; else if (c >= 0xc0) len = 2;
    if (max_chars > 0 && have >= static_cast<size_t>(max_chars)) break;
    text.append(typed.substr(i, len));
    ++have;
    i += len;
  }
}

void TextField::backspace() {
  // Bytes go until a lead byte has been removed: E2 82 AC takes three rounds.
  while (!text.empty()) {
    unsigned char c = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((c & 0xc0) != 0x80) break;
  }
}

std::string TextField::display_text() const {
  if (!password) return text;
  std::string out;
  for (size_t i = 0, n = code_points(text); i < n; ++i) out += "\xE2\x80\xA2";
  return out;
}

}  // namespace plat
