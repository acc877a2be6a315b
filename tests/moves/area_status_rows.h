/*
 * Supplies the expected side of a data-driven test, with the move id as the key. The accessor
 * builds the rows on its first call and hands out the same read-only vector afterwards. The test
 * takes each id, builds that move on a tower, and compares the object, and the waits written on
 * the tower, with the row.
 */
#pragma once
// The catalogue rows of the multi-hit, binding, area, lowering, status and displacing moves:
// the class each id builds, its base, its targets, its pass-over class and its cooldowns.
#include <string_view>
#include <vector>

#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "effects/binds.h"

namespace moves_test {

// The id is what get_Attack receives; the other fields are what must come out. physicalBase is
// checked by a cast to attack_physical, single against single_Target(), and both waits are read
// from the tower, not from the move.
struct area_Row {
  int id;
  std::string_view cls;
  bool physicalBase;
  bool single;
  // The marker kind that makes a tower skip a target already carrying it; a value-initialised kind
  // marks a move that names none. Rows may share a kind: wrap and bind do, so a target bound by
  // one is skipped by the other too.
  effect_Kind passOver;
  int coolDown;
  // The wait set on the tower when the move is built, while coolDown is the wait after a use. They
  // differ only for encore, which waits 18 at first and 54 after a use.
  int initial;
};

// The rows are a function-local static, so they are built once, on the first call, and kind_of
// does not run during static initialisation. Callers share this one const vector.
inline const std::vector<area_Row>& area_Status_Rows() {
  const effect_Kind none{};
  static const std::vector<area_Row> rows = {
      {21, "attack_drokoz", true, true, none, 18, 18},
      {39, "attack_bernure", true, true, none, 18, 18},
      {82, "attack_mimper", true, true, none, 18, 18},
      {135, "attack_renvork", true, true, none, 18, 18},
      {45, "attack_slenvok", true, true, none, 18, 18},
      {46, "attack_terveth", true, true, none, 18, 18},
      {61, "attack_hedelk", true, true, none, 18, 18},
      {9, "attack_beskivun", true, true, kind_of<effects_Sprout_Beskivun>(), 18, 18},
      {70, "attack_wrap", true, true, kind_of<effects_hit_wrap>(), 18, 18},
      {198, "attack_bind", true, true, kind_of<effects_hit_wrap>(), 18, 18},
      {105, "attack_bekamuth", true, true, kind_of<effects_hit_bekamuth>(), 18, 18},
      {128, "attack_brolkask", true, true, kind_of<effects_hit_brolkask>(), 18, 18},
      {67, "attack_magnitude", true, false, none, 18, 18},
      {106, "attack_klorelk", true, false, none, 18, 18},
      {112, "attack_malvirn", true, false, none, 18, 18},
      {121, "attack_besparn", true, false, none, 72, 72},
      {139, "attack_vompux", true, false, none, 18, 18},
      {144, "attack_vedomum", true, false, none, 18, 18},
      {155, "attack_bulldoze", true, false, none, 18, 18},
      {194, "attack_earthquake", true, true, none, 18, 18},
      {2, "attack_thonkan", false, false, none, 36, 36},
      {3, "attack_bromposh", false, true, kind_of<effects_Lower_Defense>(), 18, 18},
      {5, "attack_growl", false, false, kind_of<effects_alerted>(), 18, 18},
      {7, "attack_daldox", false, true, kind_of<effects_Lower_Speed>(), 18, 18},
      {17, "attack_smokescreen", false, false, none, 36, 36},
      {30, "attack_rastuvon", true, true, kind_of<effects_Lower_Speed>(), 18, 18},
      {43, "attack_leer", false, true, kind_of<effects_Lower_Defense>(), 18, 18},
      {72, "attack_screech", false, true, kind_of<effects_Lower_Defense>(), 18, 18},
      {76, "attack_runvabox", false, true, kind_of<effects_Lower_Evasiveness>(), 18, 18},
      {95, "attack_trigulus", false, true, kind_of<effects_Lower_Attack>(), 54, 54},
      {102, "attack_kregelk", false, true, kind_of<effects_Lower_Evasiveness>(), 18, 18},
      {113, "attack_frarkeka", false, true, kind_of<effects_Lower_Crit>(), 18, 18},
      {117, "attack_prarin", false, true, kind_of<effects_Lower_Evasiveness>(), 18, 18},
      {140, "attack_kazerok", false, true, kind_of<effects_Lower_Sp_Defense>(), 18, 18},
      {187, "attack_gravity", false, true, kind_of<effects_Lower_Evasiveness>(), 18, 18},
      {23, "attack_menvuzo", true, true, kind_of<effects_Lower_Speed>(), 18, 18},
      {24, "attack_krabom", true, false, none, 18, 18},
      {26, "attack_glitul", true, false, none, 72, 72},
      {36, "attack_whirlwind", true, true, none, 54, 54},
      {37, "attack_klandil", true, false, none, 72, 72},
      {38, "attack_supersonic", true, true, kind_of<effects_Confusion>(), 18, 18},
      {47, "attack_sing", true, false, none, 72, 72},
      {60, "attack_encore", true, true, none, 54, 18},
      {71, "attack_glare", true, true, kind_of<effects_Lower_Speed>(), 18, 18},
      {81, "attack_delkox", true, true, kind_of<effects_Confusion>(), 18, 18},
      {87, "attack_spore", true, false, none, 144, 144},
      {101, "attack_roar", true, true, none, 54, 54},
      {110, "attack_hypnosis", true, false, none, 72, 72},
      {120, "attack_shimbiv", true, false, none, 72, 72},
      {141, "attack_splash", true, true, none, 234, 234},
      {151, "attack_skermo", true, true, kind_of<effects_Burn>(), 18, 18},
      {161, "attack_flatter", true, true, kind_of<effects_Confusion>(), 18, 18},
      {164, "attack_swagger", true, true, none, 18, 18},
      {170, "attack_telekinesis", true, true, kind_of<effects_hit_telekinesis>(), 18, 18},
      {172, "attack_nerzavon", true, true, none, 18, 18},
  };
  return rows;
}

}  // namespace moves_test
