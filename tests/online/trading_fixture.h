#pragma once
// The trading screen on the real hub and asset pack against the local fake of the trading
// service: slots as strings, the picker and a trade sent, shared by the trading tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/pending_trade.h"
#include "data/profile.h"
#include "online/screen_Trading.h"
#include "online_fixture.h"
#include "screens/register_screens.h"

namespace online_testing {

using fnc = finder_Name_Cost;

inline constexpr const char* EMAIL = "trader@example.org";

struct Creature {
  int id, num, level;
  std::vector<int> moves = {1};
  bool shiny = false;
  int exp = 0;
};

inline std::string creature_text(const Creature& c) {
  std::string s = std::to_string(c.id) + "|" + std::to_string(c.num) + "|" + std::to_string(c.level) + "|" +
                  std::to_string(c.exp) + "|" + std::to_string(c.moves.size()) + "|" + (c.shiny ? "1" : "0");
  for (int m : c.moves) s += "|" + std::to_string(m);
  return s + "|1";
}

// A slot string with these creatures, no items, then `tail` (challenges and prize flags, or
// nothing for a slot that has neither).
inline std::string slot_text(const std::vector<Creature>& creatures, const std::string& tail = "|2|011") {
  std::string s = "Ren|2|321|4|5|1|" + std::to_string(creatures.size());
  for (const Creature& c : creatures) s += "|" + creature_text(c);
  return s + "|0" + tail;
}

inline std::vector<Creature> many(int n) {
  std::vector<Creature> out;
  for (int i = 0; i < n; ++i) out.push_back({i + 1, fnc::DINORK, i % 30 + 1});
  return out;
}

// Everything of a creature that is saved.
inline std::string saved_fields(const profile_zorv& r) {
  return std::to_string(r.id) + "/" + std::to_string(r.num) + "/" + std::to_string(r.level) + "/" +
         std::to_string(r.experience) + "/" + std::to_string(r.shiny) + "/" + std::to_string(r.numMoves) + "/" +
         std::to_string(r.move1) + "," + std::to_string(r.move2) + "," + std::to_string(r.move3) + "," +
         std::to_string(r.move4) + "/" + std::to_string(r.moveSelected);
}

class TradingTest : public OnlineTest {
 protected:
  TradingTest() {
    screens::register_screens();
    forget_Live_Profiles();
    fake_.add_account(EMAIL, PASSWORD);
    EXPECT_TRUE(write_Stored_Login(EMAIL, PASSWORD));
  }
  ~TradingTest() override { forget_Live_Profiles(); }

  // Slot n as the slot screen loads it.
  std::shared_ptr<profile> load_slot(int n, const std::string& text) {
    put_slot(n, text);
    auto p = make_obj<profile>(root_, n);
    mark_Live_Profile(p);
    return p;
  }
  std::shared_ptr<profile> stored_slot(int n) { return make_obj<profile>(root_, n); }

  std::shared_ptr<screen_Trading> open_trading(const std::shared_ptr<profile>& p) {
    auto s = std::dynamic_pointer_cast<screen_Trading>(screen_factory::make("screen_Trading", p, root_));
    EXPECT_TRUE(s);
    if (s) root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    return s;
  }
  void tap_object(const plat::DisplayObject& b) {
    plat::Rect r = b.stage_bounds();
    host_.tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  // Picks the record at collection index `index` in the picker.
  void choose(screen_Trading& s, int index) {
    tap(s, "select_butt");
    ASSERT_EQ(s.page(), "select_1");
    while (s.currentPage < index / 21 + 1) tap(s, "butt_right");
    for (const auto& b : s.page_Blocks()) {
      if (b.clip->name == "block_storage_" + std::to_string(index)) {
        tap_object(*b.clip);
        ASSERT_EQ(s.page(), "zorv_select");
        return;
      }
    }
    FAIL() << "no block for " << index;
  }
  // Picks a record and sends it; returns once the second call has been made.
  void send_trade(screen_Trading& s, int index) {
    choose(s, index);
    tap(s, "trade_yes_butt");
    ASSERT_TRUE(tick_until([&] { return count("createCode") == 1; }));
  }
  size_t count(const std::string& action) const {
    size_t n = 0;
    for (const auto& r : fake_.requests()) n += r.action() == action;
    return n;
  }
  std::optional<Captured> last(const std::string& action) const {
    std::optional<Captured> out;
    for (const auto& r : fake_.requests())
      if (r.action() == action) out = r;
    return out;
  }
  bool record_stored(int slot) const { return store_->flushed().count(pending_trade::key(slot)) != 0; }
};

}  // namespace online_testing
