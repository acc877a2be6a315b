#pragma once
// Names that carry a number after "_": "attack_3", "item_2", a shop page "item_5".
#include <string_view>

// The whole number k of a name "<stem>_k", also "<stem>_k_..." (the name split at "_");
// 0 when the name has another stem or no number there.
int numbered_Name(std::string_view name, std::string_view stem);
