#pragma once
// A level on a small test map of its own, on the headless host with a seeded random, a
// recording sound system, a profile on a memory store and a HUD with six party blocks.
// Tests place towers, send enemies and run frames until a condition holds.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/attack.h"
#include "battle/field/candy.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "shell/audio_control.h"
#include "test_support.h"

namespace field_test {

// The naming contract on a small map: path "p" with three points (two legs), path "1" with
// a gap in its numbering, four spots (one for rock creatures, one that admits nobody), two
// candies off the path, the highlight and a tree that is neither.
inline const char* kFieldManifest = R"({
  "clips": {
    "test_point": {"look": {"shapes": [{"shape": "circle", "cx": 0, "cy": 0, "r": 3, "fill": "#ffffff"}]}},
    "test_tree": {"look": {"shapes": [{"shape": "circle", "cx": 0, "cy": 0, "r": 10, "fill": "#205020"}]}},
    "test_field_map": {
      "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#4a7a3a"}]},
      "children": [
        {"name": "hl_spot", "clip": "gfx_hl_spot"},
        {"name": "wp_0_right_left", "clip": "test_point", "x": 0, "y": 100},
        {"name": "wp_1_front_left", "clip": "test_point", "x": 200, "y": 100},
        {"name": "wp_2_right_back", "clip": "test_point", "x": 200, "y": 300},
        {"name": "w1_0_right_left", "clip": "test_point", "x": 0, "y": 400},
        {"name": "w1_2_right_left", "clip": "test_point", "x": 300, "y": 400},
        {"name": "tree", "clip": "test_tree", "x": 700, "y": 300},
        {"name": "spot_1", "clip": "gfx_spot", "x": 100, "y": 200},
        {"name": "spot_2", "clip": "gfx_spot", "x": 400, "y": 200},
        {"name": "spot_3_rock", "clip": "gfx_spot_rock", "x": 600, "y": 200},
        {"name": "spot_9_moss", "clip": "gfx_spot", "x": 600, "y": 420},
        {"name": "candy_1", "clip": "gfx_candy", "x": 700, "y": 40},
        {"name": "candy_2", "clip": "gfx_candy", "x": 750, "y": 40}
      ]
    },
    "test_picture": {"frames": 4, "labels": {"1": "1", "2": "s1", "3": "2", "4": "s2"}, "actions": {"1": "stop"}},
    "test_state": {"frames": 2, "actions": {"1": "stop"}},
    "test_block": {"frames": 4, "actions": {"1": "stop"},
      "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 60, "h": 60, "fill": "#303050"}]},
      "children": [
        {"name": "bg", "clip": "test_state"},
        {"name": "zorv", "clip": "test_picture"},
        {"name": "lvl", "text": {"text": "", "w": 60, "h": 16}},
        {"name": "zorvUp", "clip": "test_state", "visible": false},
        {"name": "expBar", "def": {"children": [{"name": "actual", "def": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 60, "h": 4, "fill": "#2080ff"}]}}}]}}
      ]},
    "test_field_ui": {"children": [
      {"name": "totalMoney", "text": {"text": "", "w": 100, "h": 20}},
      {"name": "block_1", "clip": "test_block", "x": 0, "y": 400},
      {"name": "block_2", "clip": "test_block", "x": 70, "y": 400},
      {"name": "block_3", "clip": "test_block", "x": 140, "y": 400},
      {"name": "block_4", "clip": "test_block", "x": 210, "y": 400},
      {"name": "block_5", "clip": "test_block", "x": 280, "y": 400},
      {"name": "block_6", "clip": "test_block", "x": 350, "y": 400}
    ]}
  }
})";

// The level's parent: answers the edition code.
class test_Root : public _obj {
 public:
  std::string edition = "kol";
  Answer send_Msg(const Msg& m) override {
    if (m.name() == "sponsor") return edition;
    if (m.name() == "usingPhone") return false;
    return _obj::send_Msg(m);
  }
};

class test_Level : public screen_Level {
 public:
  using screen_Level::screen_Level;
  using screen_Level::add_Tower_At_Spot;
  using screen_Level::npcTowerList;
  plat::ClipPtr get_Level_BG() override { return plat::assets().make_clip("test_field_map"); }
  int get_Total_Candy() override { return 2; }
  void entered_Battle(const std::shared_ptr<zorv_Tower>& tower) override { entered.push_back(tower); }
  std::vector<std::shared_ptr<zorv_Tower>> entered;
};

// A damaging move of fixed power.
class strike : public attack_physical {
 public:
  explicit strike(const std::shared_ptr<zorv>& user) : attack_physical(user) { myName = "Strike"; }
};

// Move ids of the tests' catalogue.
enum : int { STRIKE = 1, FEINT = 2, SELF_MOVE = 3, SPLASH = 4 };
inline constexpr std::array<std::string_view, 5> kCatalogue = {"", "Strike", "Feint", "Self move", "Splash"};

class FieldTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    if (!plat::assets().load_text(kFieldManifest, "field test manifest")) FAIL() << "test manifest does not load";
    plat::set_sound(sound_);
    plat::set_store(store_);
    audio_control::SOUND_FX_VOL_SETTING = audio_control::DAMAGE_TEXT = 1;
    plat::random().seed(4242);
    move_registry::clear();
    move_registry::set_Catalogue(kCatalogue);
    move_registry::add<strike>(STRIKE);
    build_Level();
  }
  void TearDown() override {
    plat::random().seed(1);
    move_registry::clear();
    audio_control::DAMAGE_TEXT = 1;
  }

  void build_Level() {
    if (level_) level_->remove_from_parent();
    profile_ = make_obj<profile>(root_, 1);
    profile_->money = 0;
    level_ = make_obj<test_Level>(profile_, root_);
    level_->gfx_UI->remove_from_parent();
    level_->gfx_UI = plat::assets().make_clip("test_field_ui");
    level_->add_child(level_->gfx_UI);
    level_->levelPlaying = true;
    plat::stage().root().add_child(level_);
    plat::stage().on_frame = [this] { level_->run(); };
  }

  // A record of species 1 (a GRASS and POISON creature) at a level, walking fast.
  static std::shared_ptr<profile_zorv> record(int level = 5, int move = STRIKE) {
    auto r = std::make_shared<profile_zorv>();
    r->num = 1;
    r->level = level;
    finder_Name_Cost::getNameAndCost(*r);
    r->speed = 100;  // 10 pixels a frame
    r->move1 = move;
    r->moveSelected = move ? 1 : 0;
    r->id = next_id_++;
    return r;
  }

  // A party creature placed on a spot as a drop would put it there.
  std::shared_ptr<zorv_Tower> place(const std::shared_ptr<spot>& where, std::shared_ptr<profile_zorv> rec = nullptr) {
    if (!rec) rec = record(10);
    auto tower = make_obj<zorv_Tower>(level_, rec);
    tower->start_Drag();
    tower->stop_Drag();
    level_->enter_Tower_On_Spot(tower, where);
    return tower;
  }
  std::shared_ptr<zorv_Tower> place(int spotNumber, std::shared_ptr<profile_zorv> rec = nullptr) {
    return place(level_->get_Spot(spotNumber), std::move(rec));
  }

  std::shared_ptr<zorv> send(std::shared_ptr<profile_zorv> rec = nullptr, std::string_view path = "p", int start = 0) {
    return level_->add_Enemy_Zorv(rec ? rec : record(), 1, path, start);
  }

  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& c : sound_->calls_of(plat::SoundCall::Kind::play)) out.push_back(c.name);
    return out;
  }

  bool listed(const std::shared_ptr<zorv>& z) const {
    return std::find(level_->enemyList.begin(), level_->enemyList.end(), z) != level_->enemyList.end();
  }

  static inline int next_id_ = 1;
  std::shared_ptr<plat::RecordingSound> sound_ = std::make_shared<plat::RecordingSound>();
  std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
  std::shared_ptr<test_Root> root_ = std::make_shared<test_Root>();
  std::shared_ptr<profile> profile_;
  std::shared_ptr<test_Level> level_;
};

}  // namespace field_test
