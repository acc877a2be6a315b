// The level-12 chain's ten stages and challenge 1, and their scenes, by class name.
#include "battle/level/screen_Level.h"
#include "data/profile.h"
#include "levels/level_registration.h"
#include "levels/popups_Level_12.h"
#include "levels/register_levels.h"
#include "levels/screen_Challenge_Level_1.h"
#include "levels/screen_Level_12.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

namespace levels {
namespace {

// Adds a factory for scene P under the given name. P must be constructible from the level alone,
// because that is all make_popup is given here.
template <class P>
void add_Scene(const char* name) {
  // The lambda keeps the pointer, not a copy of the text, so the name must live as long as the
  // factory entry; the string literals passed below do. The return type is spelled out because the
  // two returns have different types.
  screen_factory::add(name, [name](std::shared_ptr<_obj>, std::shared_ptr<_obj> host) -> std::shared_ptr<_obj> {
    auto level = std::dynamic_pointer_cast<screen_Level>(host);
    // A null host fails the cast as well, so the caller gets null and a log line instead of a
    // scene without a level.
    if (!level) {
      plat::log(std::string("levels: ") + name + " needs a level to show it");
      return nullptr;
    }
    return make_popup<P>(level);
  });
}

}  // namespace

// Adds the ten stages, then their ten intros and the one win, then challenge 1. A new stage needs
// its own line here before it can be made by name.
void register_levels_12() {
  // Every stage, so that any one can be built by name; only stage 1 is reached from a card.
  add_Level<screen_Level_12>("screen_Level_12");
  add_Level<screen_Level_attack_12_2>("screen_Level_attack_12_2");
  add_Level<screen_Level_12_3>("screen_Level_12_3");
  add_Level<screen_Level_attack_12_3>("screen_Level_attack_12_3");
  add_Level<screen_Level_12_4>("screen_Level_12_4");
  add_Level<screen_Level_attack_12_4>("screen_Level_attack_12_4");
  add_Level<screen_Level_12_5>("screen_Level_12_5");
  add_Level<screen_Level_attack_12_5>("screen_Level_attack_12_5");
  add_Level<screen_Level_12_6>("screen_Level_12_6");
  add_Level<screen_Level_attack_12_6>("screen_Level_attack_12_6");
  add_Scene<popups_Level_12_Intro>("popups_Level_12_Intro");
  add_Scene<popups_Level_12_2_Intro>("popups_Level_12_2_Intro");
  add_Scene<popups_Level_12_3_Intro>("popups_Level_12_3_Intro");
  add_Scene<popups_Level_12_3_2_Intro>("popups_Level_12_3_2_Intro");
  add_Scene<popups_Level_12_4_Intro>("popups_Level_12_4_Intro");
  add_Scene<popups_Level_12_4_2_Intro>("popups_Level_12_4_2_Intro");
  add_Scene<popups_Level_12_5_Intro>("popups_Level_12_5_Intro");
  add_Scene<popups_Level_12_5_2_Intro>("popups_Level_12_5_2_Intro");
  add_Scene<popups_Level_12_6_Intro>("popups_Level_12_6_Intro");
  add_Scene<popups_Level_12_6_2_Intro>("popups_Level_12_6_2_Intro");
  add_Scene<popups_Level_12_Win>("popups_Level_12_Win");

  add_Level<screen_Challenge_Level_1>("screen_Challenge_Level_1");
  // Only the intro is added: the win's constructor also takes beatLevelBefore, which add_Scene
  // cannot supply, so the challenge's screen makes that popup itself.
  add_Scene<popups_Challenge_Level_1_Intro>("popups_Challenge_Level_1_Intro");
}

}  // namespace levels
