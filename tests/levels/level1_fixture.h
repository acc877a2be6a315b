/*
 * Builds a complete world in the constructor and takes it down in the destructor, so a test body
 * starts with root_ and profile_ ready and no level open. The move registry and the screen factory
 * are filled before create_main runs. A test fills party slots with party_Member, and open_Level
 * makes the level on that same profile_ and shows it through a change_Screen message to the root.
 * After that, current() follows the root's focus.
 */
#pragma once
// Level 1 on the real pack under the real root, on the headless host: stand-ins for the
// screens a level returns to, a memory store, a fixed seed, and the game's own moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "service_doubles.h"
#include "../battle/field_fixture.h"
#include "battle/level/screen_Level.h"
#include "battle/level/wave.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_1.h"
#include "moves/finder_Attacks.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "moves/register_moves.h"
#include "platform/credentials.h"
#include "platform/http.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "shell/audio_control.h"
#include "shell/game_settings.h"
#include "shell/main.h"
#include "shell/screen_factory.h"
#include "test_support.h"

namespace level1_test {

// A screen the level goes back to; it only has a name.
class stand_In : public _obj {
 public:
  stand_In(std::shared_ptr<_obj> parent, std::string tag) : _obj(std::move(parent)) { name = std::move(tag); }
};

class Level1Test : public testing_support::ServiceDoublesTest {
 protected:
  explicit Level1Test(uint64_t seed = 19) { set_Up_World(seed); }
  ~Level1Test() override { tear_Down_World(); }

  void set_Up_World(uint64_t seed) {
    install_Doubles();
    audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = audio_control::DAMAGE_TEXT = 1;
    game_settings::reload();
    game_settings::set(game_settings::SERVER, "http://127.0.0.1:9");
    plat::random().seed(seed);
    // Cleared before it is filled, as the screen factory is below, so entries left by an earlier
    // test in the same process do not stay.
    move_registry::clear();
    moves::register_moves();
    fx::register_carriers();
    fx::register_status_carriers();
    screen_factory::clear();
    // The lambda copies the pointer and not the text, which still holds after the loop because it
    // points at a string literal.
    for (const char* back : {"screen_Main", "screen_Level_Select", "screen_Level_Select_Chapter_1"})
      screen_factory::add(back, [back](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
        return std::shared_ptr<_obj>(make_obj<stand_In>(parent, back));
      });
    levels::register_levels();
    root_ = create_main([](const std::shared_ptr<_obj>& root) { return make_obj<stand_In>(root, "title"); });
    profile_ = make_obj<profile>(root_, 1);
    // Six empty slots, which party_Member indexes directly: a slot outside 0 to 5 would write past
    // the vector.
    profile_->partyList.resize(6);
  }
  void tear_Down_World() {
    // The fixture's own references go first, level, then root, then profile, so none of them still
    // holds an object when release_deferred runs.
    level_.reset();
    if (root_) root_->remove_from_parent();
    root_.reset();
    profile_.reset();
    plat::release_deferred();
    screen_factory::clear();
    move_registry::clear();
    game_settings::reload();
    plat::set_http(std::make_shared<plat::ScriptedHttp>());
    plat::random().seed(1);
  }

  // A party creature of the player: a strike user at the level.
  std::shared_ptr<profile_zorv> party_Member(int slot, int species, int level) {
    auto r = std::make_shared<profile_zorv>();
    r->num = species;
    r->level = level;
    // Fills in the species values from num, so num has to be set before this call.
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = finder_Attacks::TACKLE;
    r->numMoves = 1;
    r->moveSelected = 1;
    r->id = ++profile_->latestID;
    profile_->zorvList.push_back(r);
    // The list and the slot share one record, so a change made through either shows in both.
    profile_->partyList[static_cast<size_t>(slot)] = r;
    return r;
  }

  // Level 1 built as the party selection builds it, and shown.
  std::shared_ptr<screen_Level_1> open_Level() {
    auto made = screen_factory::make("screen_Level_1", profile_, root_);
    level_ = std::dynamic_pointer_cast<screen_Level_1>(made);
    // ADD_FAILURE is used because the ASSERT macros need a void function; the null return lets the
    // caller stop.
    if (!level_) {
      ADD_FAILURE() << "screen_Level_1 is not registered";
      return nullptr;
    }
    root_->send_Msg(Msg("change_Screen", made));
    return level_;
  }

  std::shared_ptr<_obj> current() const { return root_->currentFocus; }
  std::string current_Name() const { return current() ? current()->name : ""; }
  int64_t now() { return host_.clock().now_ms(); }

  plat::LogCapture log_;
  std::shared_ptr<main> root_;
  std::shared_ptr<profile> profile_;
  std::shared_ptr<screen_Level_1> level_;
};

}  // namespace level1_test
