/*
 * Turns a species number and a shiny flag into a sprite clip. Three lists that share no number say
 * which variants exist; sprite_Name picks the asset name from them, and get_Graphic_By_Num makes
 * the clip or falls back to an empty one.
 */
#include "data/finder_Graphic.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/assets.h"
#include "platform/log.h"

namespace {

// Species with a normal and a shiny sprite.
constexpr std::array kBoth{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                           19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                           37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 52, 53, 56, 57, 58, 59, 60,
                           61, 62, 63, 64, 65, 69, 70, 71, 74, 75, 76, 83, 95, 124, 129, 130};
// Species drawn only in their normal colours: a shiny one still shows the normal sprite.
constexpr std::array kNormalOnly{66, 72, 73, 77, 81, 90, 100, 116, 118, 120, 121, 382};
// Species that exist only as shiny creatures.
constexpr std::array kShinyOnly{151};

// The arrays take their length from their contents, so this stops the build when a number is
// dropped or added, though not when one is mistyped.
static_assert(kBoth.size() == 70 && kNormalOnly.size() == 12 && kShinyOnly.size() == 1);

template <std::size_t N>
bool contains(const std::array<int, N>& set, int num) {
    return std::find(set.begin(), set.end(), num) != set.end();
}

std::string asset_name(int num, bool shiny) {
    char buf[32];
    // Padded to three digits: shiny 7 gives "zorv_s_007", normal 124 gives "zorv_124".
    std::snprintf(buf, sizeof buf, shiny ? "zorv_s_%03d" : "zorv_%03d", num);
    return buf;
}

}  // namespace

std::string finder_Graphic::sprite_Name(int num, bool shiny) {
    if (contains(kBoth, num)) return asset_name(num, shiny);
    if (contains(kNormalOnly, num)) return asset_name(num, false);
    // A normal 151 falls through to the empty name, while a shiny 66 was already given "zorv_066"
    // above.
    if (contains(kShinyOnly, num) && shiny) return asset_name(num, true);
    return "";
}

plat::ClipPtr finder_Graphic::get_Graphic_By_Num(int num, bool shiny) {
    const std::string name = sprite_Name(num, shiny);
    if (!name.empty()) return plat::assets().make_clip(name);
    plat::log("finder_Graphic: no sprite for species " + std::to_string(num) + (shiny ? " (shiny)" : " (normal)") +
              ", drawing an empty clip");
    // Never null, so the caller can use the result without a check.
    return std::make_shared<plat::Clip>();
}
