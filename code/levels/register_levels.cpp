/*
 * Fills the screen factory with the levels, so that they can be made from a name alone. Level 1 is
 * entered here together with factories for its intro and win, and the other groups are added by
 * their own functions. A name can be made only after this has run.
 */
#include "levels/register_levels.h"

#include "battle/level/screen_Level.h"
#include "data/profile.h"
#include "levels/campaign_Level.h"
#include "levels/level_registration.h"
#include "levels/popups_Challenge_Level_2.h"
#include "levels/popups_Level_1.h"
#include "levels/screen_Level_1.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

namespace levels {
namespace {

// The defaults that screen_Level asks for with (profile, level).
std::shared_ptr<screen_Level> host_Level(const std::shared_ptr<_obj>& host, const char* what) {
  // A null host and a host that is no level both give null here, so both are logged.
  auto level = std::dynamic_pointer_cast<screen_Level>(host);
  if (!level) plat::log(std::string("levels: ") + what + " needs a level to show it");
  return level;
}

}  // namespace

void register_levels() {
  add_Level<screen_Level_1>("screen_Level_1");
  screen_factory::add("popups_Level_1_Intro", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> host) {
    auto level = host_Level(host, "popups_Level_1_Intro");
    return level ? std::shared_ptr<_obj>(make_popup<popups_Level_1_Intro>(level)) : nullptr;
  });
  screen_factory::add("popups_Level_1_Win", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> host) {
    auto level = host_Level(host, "popups_Level_1_Win");
    // The level is checked before it is dereferenced, and the earlier unlock state is worked out
    // when the popup is made, not at registration.
    return level ? std::shared_ptr<_obj>(make_popup<popups_Level_1_Win>(level, unlocked_Before_Win(*level))) : nullptr;
  });
  register_challenge_level_2();
  register_levels_2_5();
  register_levels_6_9();
  register_levels_12();
  register_challenges_3_4();
  register_levels_10_14();
}

}  // namespace levels
