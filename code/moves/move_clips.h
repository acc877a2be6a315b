#pragma once
// Every clip name that the move tables hold, with the label its effect waits for. The pack
// must hold each of them; names kept in tables escape the scan for literal clip names, so the
// asset tests walk this list instead. Each move family adds its own.
#include <string_view>
#include <vector>

namespace moves {

struct clip_Use {
    std::string_view clip;
    // "end" for a clip that ends by itself; empty for one held by a frame count.
    std::string_view label;
    // The move that shows it.
    int moveId;
};

std::vector<clip_Use> move_Clip_Uses();

}  // namespace moves
