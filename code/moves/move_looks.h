#pragma once
// What a move lays on a creature for show, kept as table data: a tint, a clip that ends at
// its "end" label, a clip held for a number of frames, the one-frame nudge, the after-image or
// the half-size marker. Each look names the clip it makes, so the asset tests can walk tables.
#include <cstdint>
#include <memory>
#include <string_view>

#include "moves/move_conventions.h"

namespace moves {

struct move_Look {
    enum class kind { none, tint, clip, held_clip, nudge, after_image, half_size };
    kind what = kind::none;
    uint32_t colour = 0;
    double alpha = 0;
    int frames = 0;
    std::string_view clip;

    explicit operator bool() const { return what != kind::none; }
    // The label the clip's effect waits for: "end" for a clip that ends by itself, none for a
    // held one.
    std::string_view label() const { return what == kind::clip ? "end" : ""; }
};

constexpr move_Look no_Look() { return {}; }
constexpr move_Look tint(uint32_t colour, double alpha, int frames) {
    return {move_Look::kind::tint, colour, alpha, frames, {}};
}
constexpr move_Look clip(std::string_view name) { return {move_Look::kind::clip, 0, 0, 0, name}; }
constexpr move_Look held_Clip(std::string_view name, int frames) {
    return {move_Look::kind::held_clip, 0, 0, frames, name};
}
constexpr move_Look nudge() { return {move_Look::kind::nudge, 0, 0, 0, {}}; }
constexpr move_Look after_Image(int frames) { return {move_Look::kind::after_image, 0, 0, frames, {}}; }
constexpr move_Look half_Size(int frames) { return {move_Look::kind::half_size, 0, 0, frames, {}}; }

// Makes the look's effect and adds it to the creature; none does nothing.
void lay_Look(const move_Look& look, const std::shared_ptr<zorv>& creature);
// The look as a visual for the stat rules; none gives an empty visual.
visual as_Visual(const move_Look& look);

// A clip ended at its "end" label, on the creature.
void add_Clip(const std::shared_ptr<zorv>& creature, std::string_view name);
// The number of frames of a clip of the pack; 1 with a debug line when the pack lacks it.
int clip_Frames(std::string_view name);

}  // namespace moves
