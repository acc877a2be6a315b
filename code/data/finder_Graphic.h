#pragma once

#include <string>

#include "platform/clip.h"

// The field sprites of the species. Static only.
class finder_Graphic {
public:
    finder_Graphic() = delete;

    // A new sprite clip of the species: "zorv_NNN", or "zorv_s_NNN" for the shiny variant
    // where one exists. A species without a sprite for that variant gets an empty clip and
    // a log line, so a creature from a damaged or foreign save never leaves the field
    // without a body.
    static plat::ClipPtr get_Graphic_By_Num(int num, bool shiny = false);

    // The asset name the call above would use, or "" when there is no sprite.
    static std::string sprite_Name(int num, bool shiny = false);
};
