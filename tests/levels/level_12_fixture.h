#pragma once
// The level-12 chain and challenge 1 on the general level fixture, with the wave registry
// the attack stages find their script in, and a scripted player who plays each stage as a
// player does: the intro skipped or played through, the party placed on the defence maps
// and sent one by one in the attack stages.
#include <memory>
#include <string>

#include "battle/popups/popups_Lost.h"
#include "battle/level/screen_Level_attack.h"
#include "battle/level/wave_registry.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "level_fixture.h"
#include "levels/level_scene.h"
#include "levels/popups_Level_12.h"
#include "levels/screen_Challenge_Level_1.h"
#include "levels/screen_Level_12.h"
#include "scripted_player.h"
#include "waves/register_waves.h"

namespace level12_test {

using namespace level_test;
using levels::level_Kind;

// The chain stage a level screen is, 1 to 10; 0 for any other screen.
inline int stage_Number(const screen_Level* l) {
  if (dynamic_cast<const screen_Level_12*>(l)) return 1;
  if (dynamic_cast<const screen_Level_attack_12_2*>(l)) return 2;
  if (dynamic_cast<const screen_Level_12_3*>(l)) return 3;
  if (dynamic_cast<const screen_Level_attack_12_3*>(l)) return 4;
  if (dynamic_cast<const screen_Level_12_4*>(l)) return 5;
  if (dynamic_cast<const screen_Level_attack_12_4*>(l)) return 6;
  if (dynamic_cast<const screen_Level_12_5*>(l)) return 7;
  if (dynamic_cast<const screen_Level_attack_12_5*>(l)) return 8;
  if (dynamic_cast<const screen_Level_12_6*>(l)) return 9;
  if (dynamic_cast<const screen_Level_attack_12_6*>(l)) return 10;
  return 0;
}

class ChainTest : public LevelTest {
 protected:
  explicit ChainTest(uint64_t seed = 19) : LevelTest(seed) { register_Scripts(); }
  ~ChainTest() override { wave_registry::clear(); }

  static void register_Scripts() {
    wave_registry::clear();
    waves::register_waves();
  }
  void renew(uint64_t seed = 19) {
    renew_World(seed);
    register_Scripts();
  }

  // The stage as its own class, built by number through the catalogue and shown.
  template <class L = screen_Level>
  std::shared_ptr<L> open_Stage(int stage) {
    auto l = std::dynamic_pointer_cast<L>(open(level_Kind::chain_Stage, stage));
    if (level_ && !l) ADD_FAILURE() << "stage " << stage << " is not of the class asked for";
    return l;
  }
  // The level the root shows now.
  std::shared_ptr<screen_Level> shown() const { return std::dynamic_pointer_cast<screen_Level>(current()); }
  std::shared_ptr<levels::level_Scene> scene() const {
    auto l = shown();
    return l ? std::dynamic_pointer_cast<levels::level_Scene>(l->currentPopup) : nullptr;
  }

  // The strong party of the chain: six level-40 creatures with a damaging move.
  void strong_Party() {
    using N = finder_Name_Cost;
    const int species[] = {N::KIRZEMO, N::TIMPUV, N::WENKAK, N::KIRZEMO, N::TIMPUV, N::WENKAK};
    for (int slot = 0; slot < 6; ++slot) party_Member(slot, species[slot], 40);
  }

  // Through the shown stage's intro to play: butt_skip when it is offered, else page by page.
  bool start_Shown(scripted_Player& player) {
    auto l = shown();
    auto s = scene();
    if (!l || !s) return false;
    if (!s->skip_Hidden() && player.button(s->scene_Clip().get(), "butt_skip")) {
      player.tap(*player.button(s->scene_Clip().get(), "butt_skip"));
      player.wait(1);
    } else if (!player.play_Through(s)) {
      return false;
    }
    return player.wait_For(200, [&] { return l->levelPlaying && !l->currentPopup; });
  }

  // Plays the shown defence stage: the party placed on spots 1 to 6, then frames until the
  // stage is left or a popup shows.
  bool defend(scripted_Player& player, int maxFrames = 30 * 120) {
    auto l = shown();
    if (!l) return false;
    for (int slot = 0; slot < 6; ++slot)
      if (l->currentProfile->partyList[static_cast<size_t>(slot)]) player.place(*l, slot, slot + 1);
    return player.wait_For(maxFrames, [&] { return l->levelEnded || l->currentPopup; });
  }
  // Plays the shown attack stage: one walker sent at a time, the next once the field is empty.
  bool attack(scripted_Player& player, int maxFrames = 30 * 120) {
    auto l = std::dynamic_pointer_cast<screen_Level_attack>(shown());
    if (!l) return false;
    int slot = 0;
    for (int f = 0; f < maxFrames; ++f) {
      if (l->levelEnded || l->currentPopup) return true;
      if (l->enemyList.empty() && l->totalEnergy >= screen_Level_attack::SEND_COST) {
        player.send(*l, slot);
        slot = (slot + 1) % 6;
      }
      player.wait(1);
    }
    return false;
  }
};

}  // namespace level12_test
