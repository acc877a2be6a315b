/*
 * Turns look descriptions from the move tables into effects on a creature. lay_Look picks the
 * effect class by the look's kind, and as_Visual wraps that call so the stat rules can run it at
 * the right moment. A null creature is skipped before any effect is made.
 */
#include "moves/move_looks.h"

#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/field/zorv.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace moves {

void add_Clip(const std::shared_ptr<zorv>& creature, std::string_view name) {
    if (!creature) return;
    creature->add_Effect(make_effect<effects_simple_ani>(creature, plat::assets().make_clip(name)));
}

int clip_Frames(std::string_view name) {
    // Falling back to 1 keeps a length usable as a frame count when the clip is missing.
    if (auto def = plat::assets().def(name)) return def->total_frames;
    plat::log("moves: no clip '" + std::string(name) + "' in the pack; its length counts as 1 frame");
    return 1;
}

void lay_Look(const move_Look& look, const std::shared_ptr<zorv>& creature) {
    if (!creature) return;
    switch (look.what) {
        case move_Look::kind::none:
            return;
        case move_Look::kind::tint:
            creature->add_Effect(make_effect<effects_color_Change>(creature, look.colour, look.alpha, look.frames));
            return;
        case move_Look::kind::clip:
            add_Clip(creature, look.clip);
            return;
        case move_Look::kind::held_clip:
            creature->add_Effect(
                make_effect<effects_simple_ani_wTimer>(creature, plat::assets().make_clip(look.clip), look.frames));
            return;
        // The nudge uses the plain effects base class, with no colour, clip or frame count of its
        // own.
        case move_Look::kind::nudge:
            creature->add_Effect(make_effect<effects>(creature));
            return;
        case move_Look::kind::after_image:
            creature->add_Effect(make_effect<effects_grarkusk>(creature, look.frames));
            return;
        case move_Look::kind::half_size:
            creature->add_Effect(make_effect<effects_minimize>(creature, look.frames));
            return;
    }
}

visual as_Visual(const move_Look& look) {
    // An empty visual tests false, so the stat rules skip it without a call.
    if (!look) return {};
    // The look is captured by value, so the visual may outlive the row it came from; its clip is
    // still a string_view, whose characters must stay alive.
    return [look](const std::shared_ptr<zorv>& creature) { lay_Look(look, creature); };
}

}  // namespace moves
