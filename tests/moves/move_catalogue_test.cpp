// The catalogue as the move tables give it: each id builds its own class with its name, base,
// way of use and cooldowns, for a tower, for an enemy and for no user; and every clip that a
// move table names is in the pack with the label its effect waits for.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "moves/move_clips.h"
#include "moves_fixture.h"

namespace moves_test {
namespace {

enum class base { plain, physical };

struct catalogue_Row {
  int id;
  std::string_view cls;
  std::string_view name;
  base on;
  bool self;
  bool single;
  int coolDown;
  int initial;
};

// Transcribed from the move tables. Later move families add their rows.
const std::vector<catalogue_Row> kCatalogue = {
    // self-raising, one stat
    {14, "attack_harden", "Harden", base::plain, true, true, 324, 18},
    {18, "attack_withdraw", "Withdraw", base::plain, true, true, 324, 18},
    {25, "attack_plulest", "Plulest", base::plain, true, true, 324, 18},
    {197, "attack_barrier", "Barrier", base::plain, true, true, 324, 18},
    {165, "attack_naskizuv", "Naskizuv", base::plain, true, true, 180, 18},
    {40, "attack_rage", "Rage", base::plain, true, true, 720, 18},
    {180, "attack_flalzos", "Flalzos", base::plain, true, true, 720, 18},
    {191, "attack_betirn", "Betirn", base::plain, true, true, 720, 18},
    {12, "attack_stirik", "Stirik", base::plain, true, true, 720, 18},
    {65, "attack_ginkox", "Ginkox", base::plain, true, true, 90, 18},
    {97, "attack_agility", "Agility", base::plain, true, true, 270, 18},
    {79, "attack_grarkusk", "Grarkusk", base::plain, true, true, 270, 18},
    {63, "attack_minimize", "Minimize", base::plain, true, true, 540, 18},
    // self-raising, several stats
    {91, "attack_growth", "Growth", base::plain, true, true, 720, 18},
    {138, "attack_zarzirex", "Zarzirex", base::plain, true, true, 180, 18},
    {152, "attack_zogosh", "Zogosh", base::plain, true, true, 180, 18},
    {98, "attack_stockpile", "Stockpile", base::plain, true, true, 72, 18},
    // healing
    {115, "attack_recover", "Recover", base::plain, true, true, 180, 180},
    {158, "attack_roost", "Roost", base::plain, true, true, 108, 108},
    {163, "attack_moonlight", "Moonlight", base::plain, true, true, 180, 180},
    {157, "attack_synthesis", "Synthesis", base::plain, true, true, 180, 180},
    {124, "attack_swallow", "Swallow", base::plain, true, true, 18, 18},
    {174, "attack_vormuk", "Vormuk", base::physical, true, true, 180, 180},
    {143, "attack_rest", "Rest", base::physical, true, true, 90, 90},
    // guard
    {62, "attack_serzak", "Serzak", base::plain, true, true, 540, 18},
    {177, "attack_taunt", "Taunt", base::plain, true, true, 540, 18},
    {166, "attack_skimas", "Skimas", base::plain, true, true, 540, 18},
    {83, "attack_protect", "Protect", base::plain, true, true, 270, 18},
    {129, "attack_safeguard", "Safeguard", base::plain, true, true, 180, 18},
    // side support
    {146, "attack_reflect", "Reflect", base::plain, true, true, 180, 18},
    {64, "attack_nenosh", "Nenosh", base::plain, true, true, 792, 18},
    {109, "attack_barvond", "Barvond", base::plain, true, true, 792, 18},
    {149, "attack_teldiris", "Teldiris", base::plain, true, true, 360, 18},
    {145, "attack_tailwind", "Tailwind", base::plain, true, true, 144, 18},
    {99, "attack_terzago", "Terzago", base::plain, true, true, 792, 18},
    {49, "attack_disable", "Disable", base::plain, false, true, 720, 18},
    // repositioning
    {118, "attack_dospamel", "Dospamel", base::plain, false, true, 180, 180},
    {116, "attack_teleport", "Teleport", base::plain, false, true, 180, 180},
};

std::string class_Of(const attack& move) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(move).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(move).name();
  std::free(name);
  return out;
}

class Catalogue : public MoveField {};

TEST_F(Catalogue, EveryRowBuildsItsOwnClassForATowerAndForNoUser) {
  auto t = tower(finder_Attacks::TACKLE, 0);
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.cls);
    t->coolDown = t->currentCoolDown = -5;
    auto move = finder_Attacks::get_Attack(row.id, t);
    ASSERT_TRUE(move);
    EXPECT_EQ(class_Of(*move), row.cls);
    EXPECT_EQ(move->myName, row.name);
    EXPECT_EQ(dynamic_cast<attack_physical*>(move.get()) != nullptr, row.on == base::physical);
    EXPECT_EQ(move->onSelf, row.self);
    EXPECT_EQ(move->single_Target(), row.single);
    EXPECT_FALSE(move->one_Per_Target());
    EXPECT_EQ(move->user(), t);
    EXPECT_EQ(t->coolDown, row.coolDown);
    EXPECT_EQ(t->currentCoolDown, row.initial);
    EXPECT_EQ(move->get_My_Attack_Animation(), nullptr) << "none of these shows a user animation";

    auto bare = finder_Attacks::get_Attack(row.id, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->myName, row.name);
    EXPECT_EQ(class_Of(*bare), row.cls);
    EXPECT_EQ(bare->user(), nullptr);
    EXPECT_EQ(t->coolDown, row.coolDown) << "built for nobody, it writes nothing";
    EXPECT_EQ(t->currentCoolDown, row.initial);
  }
}

TEST_F(Catalogue, AnEnemyWaitsTheRowsInitialCooldownAndADrawMore) {
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.cls);
    auto e = still_enemy(row.id);
    for (auto [draw, extra] : {std::pair{0.0, 0}, std::pair{0.5, 9}, std::pair{0.999, 17}}) {
      feed({draw});
      e->reset_Attack();
      EXPECT_EQ(e->myAttack->myName, row.name);
      EXPECT_EQ(e->coolDown, row.coolDown);
      EXPECT_EQ(e->currentCoolDown, row.initial + extra);
    }
    level_->remove_Enemy(e);
  }
}

TEST_F(Catalogue, IdsOutsideTheCatalogueBuildNothingAndWriteNothing) {
  auto t = tower(finder_Attacks::HARDEN, 0);
  ASSERT_EQ(t->coolDown, 324);
  t->currentCoolDown = 77;
  for (int id : {0, 200, -1}) {
    EXPECT_EQ(finder_Attacks::get_Attack(id, t), nullptr) << id;
    EXPECT_EQ(finder_Attacks::get_Attack(id, nullptr), nullptr) << id;
    EXPECT_EQ(t->coolDown, 324) << id;
    EXPECT_EQ(t->currentCoolDown, 77) << id;
  }
}

TEST_F(Catalogue, EveryClipOfTheMoveTablesIsInThePackWithItsLabel) {
  const auto uses = moves::move_Clip_Uses();
  ASSERT_FALSE(uses.empty());
  for (const auto& use : uses) {
    SCOPED_TRACE(std::string(use.clip) + " of move " + std::to_string(use.moveId));
    auto def = plat::assets().def(use.clip);
    ASSERT_TRUE(def) << "not in the pack";
    if (use.label.empty()) {
      EXPECT_GT(def->total_frames, 1) << "a held clip needs frames to show";
      continue;
    }
    const int at = def->frame_of_label(use.label);
    ASSERT_GT(at, 0) << "no label '" << use.label << "'";
    auto stop = def->actions.find(at);
    ASSERT_NE(stop, def->actions.end()) << "does not stop at '" << use.label << "'";
    EXPECT_EQ(stop->second.kind, plat::FrameAction::Kind::stop);
  }
}

}  // namespace
}  // namespace moves_test
