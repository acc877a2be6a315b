/*
 * Extracts the number after a name's first underscore.
 */
#include "screens/numbered_name.h"

#include <charconv>

int numbered_Name(std::string_view name, std::string_view stem) {
  const auto cut = name.find('_');
  if (cut == std::string_view::npos || name.substr(0, cut) != stem) return 0;
  std::string_view piece = name.substr(cut + 1);
  piece = piece.substr(0, piece.find('_'));
  int k = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), k);
  // from_chars stops at the first non-digit, so "item_5b" ends before the piece does and gives 0.
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return 0;
  return k;
}
