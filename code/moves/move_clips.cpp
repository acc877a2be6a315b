/*
 * Gathers one flat list of clip, label and move id from the move tables and from names written out
 * here. Tables are walked row by row, so a new row in them is picked up by itself, while a clip
 * named outside the tables has to be added here by hand. A clip shared by several moves appears
 * once for each of them, which keeps the move id of an entry exact.
 */
#include "moves/move_clips.h"

#include <utility>

#include "moves/finder_Attacks.h"
#include "moves/moves_area.h"
#include "moves/moves_copying.h"
#include "moves/moves_damaging.h"
#include "moves/moves_field.h"
#include "moves/moves_healing.h"
#include "moves/moves_lowering.h"
#include "moves/moves_self_raising.h"
#include "moves/moves_side_support.h"

namespace moves {
namespace {

// Tints, nudges and other looks without a clip name add nothing. A look made by clip("a") gives
// the label "end", and one made by held_Clip("a", 20) gives an empty label.
void add_Look(std::vector<clip_Use>& out, const move_Look& look, int id) {
    if (!look.clip.empty()) out.push_back({look.clip, look.label(), id});
}

}  // namespace

std::vector<clip_Use> move_Clip_Uses() {
    using F = finder_Attacks;
    // Entries hold string_views, not copies, so the names they point to must outlive the returned
    // list.
    std::vector<clip_Use> out;
    for (const auto& r : self_Raise_Table()) {
        add_Look(out, r.before, r.id);
        add_Look(out, r.after, r.id);
        add_Look(out, r.onLowerEnded, r.id);
    }
    for (const auto& r : multi_Raise_Table()) add_Look(out, r.extra, r.id);
    // These seven moves share one clip, giving seven entries that differ only in the id.
    for (int id : {F::RECOVER, F::ROOST, F::MOONLIGHT, F::SYNTHESIS, F::SWALLOW, F::VORMUK, F::REST})
        out.push_back({HEAL_CLIP, "end", id});
    out.push_back({TAILWIND_CLIP, "end", F::TAILWIND});
    // The move is made without a user just to read its clip name. It is destroyed at the end of
    // the statement, so the name must not be stored inside the object.
    out.push_back({attack_terzago(nullptr).clip_When_Someone(), "end", F::TERZAGO});
    out.push_back({attack_disable(nullptr).clip_When_Someone(), "end", F::DISABLE});
    for (auto table : {plain_Damaging_Table(), side_Change_Table(), special_Rule_Table()}) {
        for (const auto& r : table) {
            // hitClip is listed only for rows whose hit lands at once; for other kinds of carry
            // this column is passed over.
            if (r.how == carry::at_Once && !r.hitClip.empty()) out.push_back({r.hitClip, "end", r.id});
            if (!r.preClip.empty()) out.push_back({r.preClip, "end", r.id});
            if (!r.userClip.empty()) out.push_back({r.userClip, "end", r.id});
            // The aura and ring looks imply a fixed clip that the row does not name, so the names
            // here must match what those looks show.
            if (r.look == user_Look::aura) out.push_back({"gfx_shedavin", "end", r.id});
            if (r.look == user_Look::ring) out.push_back({"do_reltak_ring", "end", r.id});
        }
    }
    out.push_back({"hit_stolor", "", F::STOLOR});
    // The glides, binds, hops and user animations (code/effects): the travelling and binding
    // clips loop while they are held; the others end by themselves.
    for (auto [clip, id] : {std::pair<std::string_view, int>{"do_rollout", F::ROLLOUT}, {"hit_payback", F::PAYBACK},
                            {"do_konteden", F::KONTEDEN}, {"do_Tospem", F::TOSPEM}, {"do_gust", F::WHIRLWIND},
                            {"do_gust", F::GUST}, {"do_pralmir", F::PRALMIR}, {"do_twister", F::TWISTER},
                            {"hit_wrap", F::WRAP}, {"hit_wrap", F::BIND}, {"hit_bekamuth", F::BEKAMUTH},
                            {"hit_brolkask", F::BROLKASK}})
        out.push_back({clip, "", id});
    // Only the first entry spells out the pair type and the braced ones after it rely on that, so
    // whatever stands first must spell it out.
    for (auto [clip, id] : {std::pair<std::string_view, int>{"magnetude_crack", F::MAGNITUDE},
                            {"magnetude_crack", F::EARTHQUAKE}, {"do_frives", F::FRIVES}, {"do_vedomum", F::VEDOMUM}})
        out.push_back({clip, "end", id});
    out.push_back({FLONTOK_CLIP, "end", F::FLONTOK});
    out.push_back({SANDSTORM_SPIN_CLIP, "end", F::SANDSTORM});
    // Multi-hit, binding, area, lowering, status and displacing moves.
    for (const auto& r : area_Table())
        if (r.look == spin_Look::spin) out.push_back({r.userClip, "end", r.id});
    for (const auto& r : lowering_Table()) {
        add_Look(out, r.before, r.id);
        add_Look(out, r.after, r.id);
        add_Look(out, r.userLook, r.id);
    }
    add_Look(out, lowering_Row_Of(F::RASTUVON).userLook, F::RASTUVON);
    for (auto [clip, id] : {std::pair<std::string_view, int>{"do_Sing", F::SING}, {"do_glitul", F::GLITUL},
                            {"do_Hypnosis", F::HYPNOSIS}, {"do_shimbiv", F::SHIMBIV}, {"do_spore", F::SPORE},
                            {"do_Glare", F::GLARE}, {"do_Menvuzo", F::MENVUZO}, {"do_klandil", F::KLANDIL},
                            {"do_krabom", F::KRABOM}, {"do_Supersonic", F::SUPERSONIC}, {"do_Roar", F::ROAR}})
        out.push_back({clip, "end", id});
    return out;
}

}  // namespace moves
