#pragma once
// A whole level under the real root on the headless host: the test map of the field tests,
// a tiny wave script, stand-ins for the screens a level returns to and for the default intro
// and win popups the levels register, a memory store and credential store, and a scripted
// web client. Tests build the level, take it through intro and countdown, and run frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "service_doubles.h"
#include "battle/popups/popups_Lost.h"
#include "battle/popups/popups_Ready_Go.h"
#include "battle/level/screen_Level.h"
#include "battle/level/wave.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "field_fixture.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/timer.h"
#include "shell/audio_control.h"
#include "shell/game_settings.h"
#include "shell/main.h"
#include "shell/screen_factory.h"
#include "test_support.h"

namespace level_test {

// Maps larger and smaller than the stage, and a scene clip that plays by itself.
inline const char* kLevelManifest = R"({
  "clips": {
    "test_wide_map": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 1200, "h": 600, "fill": "#4a7a3a"}]},
      "children": [{"name": "hl_spot", "clip": "gfx_hl_spot"}]},
    "test_small_map": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 600, "h": 400, "fill": "#4a7a3a"}]},
      "children": [{"name": "hl_spot", "clip": "test_point"}]},
    "test_scene_clip": {"frames": 30, "actions": {"30": "stop"}},
    "test_looping": {"frames": 10, "actions": {"10": "goto_and_play:#1"}}
  }
})";

// A screen the level can go back to; it only has a name.
class stand_In : public _obj {
 public:
  stand_In(std::shared_ptr<_obj> parent, std::string tag, std::shared_ptr<_obj> slot)
      : _obj(std::move(parent)), slot(std::move(slot)) {
    name = std::move(tag);
  }
  std::shared_ptr<_obj> slot;
};

// The default intro of the levels: a press closes it and starts the level.
class test_Intro : public popups {
 public:
  using popups::popups;
  bool mouse_Down(const plat::PointerEvent&) override {
    remove_Me();
    return true;
  }
  void remove_Me() override {
    popups::remove_Me();
    if (auto l = std::dynamic_pointer_cast<screen_Level>(parent_Obj())) l->start_Level();
  }
};

// The default win: pauses and hides the HUD; a press ends the level.
class test_Win : public popups {
 public:
  using popups::popups;
  void init() override {
    popups::init();
    if (auto l = std::dynamic_pointer_cast<screen_Level>(parent_Obj())) {
      l->hit_Play(true);
      l->hide_UI();
    }
  }
  bool mouse_Down(const plat::PointerEvent&) override {
    remove_Me();
    if (auto l = std::dynamic_pointer_cast<screen_Level>(parent_Obj())) l->end_Level();
    return true;
  }
};

// Three enemies: one 4000 ms after the start, one 1000 ms later (wave 2 begins with it), one
// 4000 ms after that, and then the script is finished. Each tick is noted.
class tiny_Wave : public wave {
 public:
  using wave::wave;
  int get_Total_Waves() override { return 2; }
  void do_Wave(int) override {
    auto l = level();
    if (!l) return;
    ticks.push_back(plat::clock().now_ms());
    l->add_Enemy_Zorv(create_Zorv_Profile(), 1, "p", 0);
    if (turn == 0) time->set_delay(1000);
    if (turn == 1) update_Wave(2);
    if (turn == 2) {
      wave_Finished();
      return;
    }
    ++turn;
  }
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int, int, int) override {
    auto r = std::make_shared<profile_zorv>();
    r->num = species;
    r->level = 5;
    finder_Name_Cost::getNameAndCost(*r);
    r->speed = 10;  // one pixel a frame
    r->move1 = 0;
    r->moveSelected = 0;
    r->shiny = shiny;
    r->reward = 12;
    return r;
  }
  void wave_Gone() override { ++gone; }
  int species = 1;
  bool shiny = false;
  int gone = 0;
  std::vector<int64_t> ticks;
};

class script_Level : public screen_Level {
 public:
  using screen_Level::screen_Level;
  plat::ClipPtr get_Level_BG() override { return plat::assets().make_clip(map); }
  int get_Total_Candy() override { return candies; }
  int get_Level_Num() override { return number; }
  std::shared_ptr<wave> get_Level_Wave() override {
    if (!withWave) return nullptr;
    auto w = make_wave<tiny_Wave>(std::static_pointer_cast<screen_Level>(self()));
    w->species = species;
    w->shiny = shiny;
    script = w;
    return w;
  }
  std::shared_ptr<popups> i_Win() override {
    if (onWin) return onWin(*this);
    return screen_Level::i_Win();
  }
  // Set before the base set-up runs (see make_Level).
  std::string map = "test_field_map";
  int candies = 2;
  int number = 1;
  bool withWave = true;
  int species = 1;
  bool shiny = false;
  std::function<std::shared_ptr<popups>(script_Level&)> onWin;
  std::weak_ptr<tiny_Wave> script;
};

class LevelTest : public testing_support::ServiceDoublesTest {
 protected:
  LevelTest() {
    if (!plat::assets().load_text(field_test::kFieldManifest, "field manifest") ||
        !plat::assets().load_text(kLevelManifest, "level manifest"))
      ADD_FAILURE() << "test manifests do not load";
    install_Doubles();
    audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = audio_control::DAMAGE_TEXT = 1;
    game_settings::reload();
    game_settings::set(game_settings::SERVER, "http://127.0.0.1:9");
    plat::random().seed(99);
    move_registry::clear();
    move_registry::set_Catalogue(field_test::kCatalogue);
    move_registry::add<field_test::strike>(field_test::STRIKE);
    screen_factory::clear();
    for (const char* back : {"screen_Main", "screen_Level_Select", "screen_Level_Select_Chapter_1",
                             "screen_Level_Select_Chapter_2", "screen_Level_Select_Chapter_3"})
      screen_factory::add(back, [back](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
        return std::shared_ptr<_obj>(make_obj<stand_In>(parent, back, slot));
      });
    screen_factory::add("popups_Level_1_Intro", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> level) {
      return std::shared_ptr<_obj>(make_popup<test_Intro>(level));
    });
    screen_factory::add("popups_Level_1_Win", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> level) {
      return std::shared_ptr<_obj>(make_popup<test_Win>(level));
    });
    root_ = create_main([](const std::shared_ptr<_obj>& root) {
      return make_obj<stand_In>(root, "title", nullptr);
    });
    profile_ = make_obj<profile>(root_, 1);
    profile_->partyList.resize(6);
  }
  ~LevelTest() override {
    level_.reset();
    root_->remove_from_parent();
    root_.reset();
    plat::release_deferred();
    screen_factory::clear();
    move_registry::clear();
    game_settings::reload();
    plat::set_http(std::make_shared<plat::ScriptedHttp>());
    plat::random().seed(1);
  }

  // A level on the test map, shown by the root; `setup` fills its fields before the base
  // set-up runs.
  std::shared_ptr<script_Level> make_Level(const std::function<void(script_Level&)>& setup = {}) {
    auto l = std::make_shared<script_Level>(profile_, root_);
    if (setup) setup(*l);
    l->set_Up();
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(l)));
    level_ = l;
    return l;
  }
  // Through the intro (a press) and the countdown to the first frame of play.
  std::shared_ptr<script_Level> playing_Level(const std::function<void(script_Level&)>& setup = {}) {
    auto l = make_Level(setup);
    host_.tap(400, 240);
    EXPECT_TRUE(host_.run_until(60, [&] { return l->levelPlaying; })) << "the countdown never ended";
    return l;
  }

  std::shared_ptr<_obj> current() const { return root_->currentFocus; }
  std::string current_Name() const { return current() ? current()->name : ""; }
  std::shared_ptr<tiny_Wave> script() const { return level_ ? level_->script.lock() : nullptr; }
  int64_t now() { return host_.clock().now_ms(); }

  std::shared_ptr<profile_zorv> record(int level = 10) {
    auto r = std::make_shared<profile_zorv>();
    r->num = 1;
    r->level = level;
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = field_test::STRIKE;
    r->moveSelected = 1;
    r->id = ++profile_->latestID;
    return r;
  }
  // A party creature placed on a spot as a drop would put it there.
  std::shared_ptr<zorv_Tower> place(int spotNumber) {
    auto r = record();
    profile_->partyList[0] = r;
    auto tower = make_obj<zorv_Tower>(level_, r);
    tower->start_Drag();
    tower->stop_Drag();
    level_->enter_Tower_On_Spot(tower, level_->get_Spot(spotNumber));
    return tower;
  }


  plat::LogCapture log_;
  std::shared_ptr<main> root_;
  std::shared_ptr<profile> profile_;
  std::shared_ptr<script_Level> level_;
};

}  // namespace level_test
