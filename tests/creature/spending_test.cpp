// Spending on a creature: relearned and taught moves, evolution stones, and the stone shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "creature_fixture.h"
#include "data/finder_Move_Level.h"
#include "moves/finder_Attacks.h"
#include "screens/screen_zorvmart.h"
#include "screens/select_popup_item.h"
#include "screens/select_popup_relearn.h"

namespace {

using creature_testing::CreatureTest;
using A = finder_Attacks;
using N = finder_Name_Cost;

// Fixture for purchases made on the creature screen. A test sets money or inventory on slot_,
// builds a creature, opens its screen and a popup, and taps parts by name. It then checks the live
// slot, and in the money tests the flushed store too, so a purchase that changes memory but is
// never saved would fail.
class Spending : public CreatureTest {
 protected:
  // Reads the balance from the flushed "p1" record, not from slot_. A missing record or a value
  // that is no number gives -1, which cannot be mistaken for the real balance of 0 that some tests
  // expect.
  int saved_Money() const {
    auto it = store_->flushed().find("p1");
    return it == store_->flushed().end() ? -1 : static_cast<int>(it->second["money"].as_number().value_or(-1));
  }
  // The moves the open relearn or taught-move popup lists, and the rows it shows.
  std::vector<int> shown_Rows() const {
    // Walks the rows attack_1 to attack_20 in order and skips those absent or hidden, so the
    // result keeps the screen order and a short page gives a short list. A move is identified by
    // the frame its attack_name clip stands on.
    std::vector<int> out;
    for (int k = 1; k <= 20; ++k) {
      auto* row = part("attack_" + std::to_string(k));
      if (row && row->visible) out.push_back(move_Frame(row->child_as<plat::Clip>("attack_name")));
    }
    return out;
  }
  // The popup's own attack_name, which shows the selected move. It is a different part from the
  // attack_name child inside a row that shown_Rows reads.
  int on_Offer() const { return move_Frame(dynamic_cast<plat::Clip*>(part("attack_name"))); }
  // Null when no popup is open or the open one is of another kind, and callers use the result
  // unchecked. The taught-move popup is read through it too, so that type has to stay derived from
  // select_popup_relearn.
  select_popup_relearn* moves_Popup() const { return dynamic_cast<select_popup_relearn*>(screen_->currentPopup.get()); }
  // Runs the popup on to its "end" label after the tap, because presses before that label are
  // ignored.
  void open_Popup(const char* button) {
    tap(art(button));
    open_To("end");
  }
};

// STERKUN at 13 relearns GROWL, SHEDAVIN (its start), BROMPOSH (5), MENVUZO (8), SELMIS (13).
TEST_F(Spending, RelearnListsTheUnknownMovesUpToTheLevel) {
  slot_->money = 5000;
  // Knows two of the five moves open to it at level 13, which leaves three to list, and has two
  // free move slots.
  auto z = creature(N::STERKUN, 13, {A::SHEDAVIN, A::MENVUZO});
  open(z);
  // Tapped directly, not through open_Popup, so that the popup can be tested before its end label.
  tap(art("relearn_butt"));
  ASSERT_EQ(popup_Name(), "select_popup_relearn");
  EXPECT_TRUE(screen_->gfx_BG->visible);
  // Before the end label nothing counts.
  tap(part("attack_2"));
  // The first listed move is selected from the start. Had the early tap on row 2 counted, this
  // would be BROMPOSH.
  EXPECT_EQ(moves_Popup()->currentMove, A::GROWL);
  open_To("end");
  EXPECT_EQ(moves_Popup()->moves, (std::vector<int>{A::GROWL, A::BROMPOSH, A::SELMIS}));
  EXPECT_EQ(shown_Rows(), (std::vector<int>{A::GROWL, A::BROMPOSH, A::SELMIS}));
  EXPECT_EQ(on_Offer(), A::GROWL);
  tap(part("attack_3"));
  EXPECT_EQ(on_Offer(), A::SELMIS);
  EXPECT_EQ(move_Frame(dynamic_cast<plat::Clip*>(part("attack_description"))), A::SELMIS);
  EXPECT_TRUE(log_.contains("select_popup_relearn: pressed "));

  // A relearned move costs 1000, so 5000 becomes 4000 both in the slot and in the saved record.
  tap(part("relearn_butt"));
  EXPECT_EQ(slot_->money, 4000);
  EXPECT_EQ(saved_Money(), 4000);
  ASSERT_EQ(popup_Name(), "select_popup_Learned_New_Move");
  // With two moves known, the bought one goes straight into the third slot and nothing has to be
  // forgotten.
  EXPECT_EQ(z->move3, A::SELMIS);
  EXPECT_EQ(z->numMoves, 3);
}

// Covers both move popups with nothing to sell: they still open and close, but offer no move and
// take no money.
TEST_F(Spending, EmptyListsHideTheOfferAndBuyNothing) {
  const struct Case {
    const char* name;
    int num, level;
    std::vector<int> known;
    const char* button;
  } cases[] = {
      // STERKUN at 8: GROWL, SHEDAVIN, BROMPOSH, MENVUZO, all known.
      {"every relearnable move known", N::STERKUN, 8, {A::GROWL, A::SHEDAVIN, A::BROMPOSH, A::MENVUZO}, "relearn_butt"},
      {"a species with an emptied teaching list", N::FLEMARN, 9, {A::TACKLE}, "kazulk_butt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // More than either price (1000 to relearn, 10000 to be taught), so an unchanged balance cannot
    // be put down to lack of money.
    slot_->money = 20000;
    auto z = creature(c.num, c.level, {});
    for (int m : c.known) z->add_Attack(m);
    // Sets the count from the list, so that it agrees with the slots just filled.
    z->numMoves = static_cast<int>(c.known.size());
    open(z);
    open_Popup(c.button);
    EXPECT_TRUE(moves_Popup()->moves.empty());
    EXPECT_TRUE(shown_Rows().empty());
    // These parts are hidden, not removed: part() must still find them, since the result is
    // dereferenced.
    for (const char* hidden : {"attack_name", "attack_description", "relearn_butt"})
      EXPECT_FALSE(part(hidden)->visible) << hidden;
    // The button is hidden, so the method is called directly to show that learn_Move itself
    // refuses when the list is empty.
    moves_Popup()->learn_Move();
    EXPECT_EQ(slot_->money, 20000);
    tap(part("done_butt"));
    EXPECT_EQ(screen_->currentPopup, nullptr);
  }
}

// BLEGIX can be taught PROTECT and 33 more; knowing four of them leaves 30, two pages.
TEST_F(Spending, TaughtMovesComeInPagesOfTwenty) {
  // Exactly the price of one taught move, so the purchase further down leaves 0.
  slot_->money = 10000;
  auto z = creature(N::BLEGIX, 20, {A::PROTECT, A::WHIRLWIND, A::SWIFT, A::ROAR});
  open(z);
  open_Popup("kazulk_butt");
  auto* popup = dynamic_cast<select_popup_kazulk*>(screen_->currentPopup.get());
  ASSERT_NE(popup, nullptr);
  // The whole teaching pool in its order, less the four it knows.
  const std::vector<int> expected = {
      A::GRORUMUX,  A::THADUK,       A::SPUTIZOV,  A::SHOMBAL,    A::MALVIRN, A::SPIBAS,   A::FAMPEM,   A::BLARUN,
      A::RAGE,      A::FROLKISK,     A::FREMBES,   A::THUNDERBOLT, A::PSYCHIC, A::TELEPORT, A::GRARKUSK, A::METRONOME,
      A::VEDOMUM,   A::MENVUZO,      A::FLALZOS,   A::DONVOS,     A::FLAMETHROWER, A::SANDSTORM, A::SPOLMO,
      A::EARTHQUAKE, A::STOLOR,      A::REST,      A::FERDULI,    A::ROLLOUT, A::RUNVABOX, A::KANVUX};
  // The page checks below count on 20 moves on the first page and 10 on the second, so a slip in
  // the table stops the test here.
  ASSERT_EQ(expected.size(), 30u);
  EXPECT_EQ(popup->moves, expected);
  EXPECT_EQ(shown_Rows(), std::vector<int>(expected.begin(), expected.begin() + 20));
  EXPECT_FALSE(part("arrow_left")->visible);
  EXPECT_TRUE(part("arrow_right")->visible);
  // The arrow_ parts are what is seen and the butt_ parts take the tap, so a hidden arrow does not
  // by itself prove that the press is ignored.
  tap(part("butt_left"));
  EXPECT_EQ(popup->currentPage, 1) << "a hidden arrow turns no page";

  tap(part("butt_right"));
  EXPECT_EQ(popup->currentPage, 2);
  // Indexes 20 to 29 fill ten rows. Rows 11 to 20 must be hidden again, or moves left from the
  // first page would be read as well.
  EXPECT_EQ(shown_Rows(), std::vector<int>(expected.begin() + 20, expected.end()));
  EXPECT_TRUE(part("arrow_left")->visible);
  EXPECT_FALSE(part("arrow_right")->visible);
  // Turning the page moves the selection to the first move of the new page.
  EXPECT_EQ(on_Offer(), expected[20]);
  // Row 10 on page 2 is index (2 - 1) * 20 + 10 - 1 = 29, the last move in the list.
  tap(part("attack_10"));
  EXPECT_EQ(on_Offer(), expected[29]);
  tap(part("butt_right"));
  EXPECT_EQ(popup->currentPage, 2);

  // The creature already has four moves, so payment is taken and the popup that asks about
  // replacing one opens instead of the learned-move popup.
  tap(part("relearn_butt"));
  EXPECT_EQ(slot_->money, 0);
  EXPECT_EQ(saved_Money(), 0);
  EXPECT_TRUE(log_.contains("can't fit attack"));
  ASSERT_EQ(popup_Name(), "select_popup_Trying_New_Move");
}

TEST_F(Spending, ADeclinedMoveIsPaidAndSavedBeforeTheOffer) {
  slot_->money = 1000;
  auto z = creature(N::STERKUN, 13, {A::GROWL, A::SHEDAVIN, A::BROMPOSH, A::TACKLE});
  open(z);
  open_Popup("relearn_butt");
  // Counted after the popup has opened, so a save made earlier cannot pass for the one made by the
  // purchase.
  const int flushes = store_->flush_count();
  tap(part("relearn_butt"));
  EXPECT_GT(store_->flush_count(), flushes);
  // Checked while the question is still unanswered: the payment must reach the store before the
  // player can decline or leave.
  EXPECT_EQ(saved_Money(), 0);
  ASSERT_EQ(popup_Name(), "select_popup_Trying_New_Move");
  open_To("end_trying_learn_move");
  tap(part("stop_learning_butt"));
  EXPECT_EQ(slot_->money, 0);
  // Declining keeps the fourth move, and the 1000 is not given back.
  EXPECT_EQ(z->move4, A::TACKLE);
  // With no money left the button is dimmed, and a tap on it opens no popup, although there are
  // still moves this creature could relearn.
  EXPECT_DOUBLE_EQ(art("relearn_butt")->alpha, 0.2);
  tap(art("relearn_butt"));
  EXPECT_EQ(screen_->currentPopup, nullptr);
}

TEST_F(Spending, AStoneTheSpeciesAcceptsIsCountedUsedAndEvolves) {
  // Three of the stone STERKUN accepts, split around one that it does not, so that both counting
  // and removal are tested on a list that is not grouped.
  slot_->inventory = {N::CRACKEL, N::PYRRIN, N::CRACKEL, N::CRACKEL};
  auto z = creature(N::STERKUN, 12, {A::GROWL});
  open(z);
  open_Popup("item_butt");
  EXPECT_EQ(text_Of(part("item_1")->child("item_name")), "Crackel x3");
  EXPECT_TRUE(part("item_1")->child("use_butt")->visible);
  // PYRRIN gets no row, because a stone the species cannot use is left out, not listed without a
  // button.
  for (const char* slot : {"item_2", "item_3", "item_4"}) {
    EXPECT_EQ(text_Of(part(slot)->child("item_name")), "") << slot;
    EXPECT_FALSE(part(slot)->child("use_butt")->visible) << slot;
  }
  tap(part("item_1")->child("use_butt"));
  // One stone is removed, the first match, and the others keep their order.
  EXPECT_EQ(slot_->inventory, (std::vector<int>{N::PYRRIN, N::CRACKEL, N::CRACKEL}));
  EXPECT_TRUE(log_.contains("got rid of item"));
  ASSERT_EQ(popup_Name(), "select_popup_Evolve");
  EXPECT_FALSE(screen_->gfx_BG->visible);
  // Stopped at once: the stone is gone all the same.
  open_To("end_evolve");
  tap(part("stop_evolving_butt"));
  EXPECT_EQ(z->num, N::STERKUN);
  // Three of the four stones remain: stopping the evolution does not return the one used.
  EXPECT_EQ(slot_->inventory.size(), 3u);
}

TEST_F(Spending, NoUsableStoneReadsNoUseableItems) {
  slot_->inventory = {N::CRACKEL, N::DUSKEL};
  auto z = creature(N::DINORK, 12, {A::TACKLE});
  open(z);
  open_Popup("item_butt");
  EXPECT_EQ(text_Of(part("item_1")->child("item_name")), "No useable items.");
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(part("item_" + std::to_string(k))->child("use_butt")->visible);
  // A use button pressed in a slot without a stone (it is hidden to the finger) uses nothing.
  auto* popup = dynamic_cast<select_popup_item*>(screen_->currentPopup.get());
  // The event is built by hand and given to the popup directly, since a hidden button cannot be
  // reached with a tap.
  auto use = part("item_1")->child("use_butt")->ptr();
  plat::PointerEvent e;
  e.target = use;
  EXPECT_TRUE(popup->mouse_Down(e));
  EXPECT_EQ(slot_->inventory.size(), 2u);
  EXPECT_EQ(popup_Name(), "select_popup_item");
  tap(part("done_butt"));
  EXPECT_EQ(screen_->currentPopup, nullptr);
}

// Tries each listed species against the whole run of stone numbers, so a wrong extra match fails
// as surely as a missing one. The loop needs the stones to be numbered within DUSKEL to LUVANE, as
// one outside that range would never be tried. LUVANE itself fits none of the species here.
TEST_F(Spending, EachStoneFitsItsOwnSpecies) {
  const struct Case {
    int num, stone;
  } cases[] = {{N::STERKUN, N::CRACKEL}, {N::PLOSTAZ, N::PYRRIN},   {N::THAZIZAX, N::PYRRIN},
               {N::SLANUX, N::DUSKEL},   {N::GOLVAR, N::DUSKEL},    {N::VOLDONEV, N::DUSKEL},
               {N::GLAMBUTH, N::DUSKEL}, {N::NOZOLESK, N::YULVAZ},  {N::BLOBIR, N::BREVITE},
               {N::KATIDAX, N::BREVITE}};
  for (const Case& c : cases)
    for (int stone = N::DUSKEL; stone <= N::LUVANE; ++stone)
      EXPECT_EQ(select_popup_item::can_use_item(c.num, stone), stone == c.stone) << c.num << " " << stone;
  for (int stone = N::DUSKEL; stone <= N::LUVANE; ++stone)
    EXPECT_FALSE(select_popup_item::can_use_item(N::DINORK, stone));
}

// Fixture for the stone shop. The shop's pages are labels on gfx_BG: "main" is the list, "item_N"
// a stone's page, and "buy" or "no_money" the outcome. The helpers act on the shop opened last.
class Shop : public CreatureTest {
 protected:
  std::shared_ptr<screen_zorvmart> open_Shop() {
    auto m = make_obj<screen_zorvmart>(slot_, root_);
    show(m);
    shop_ = m;
    return m;
  }
  // Null when the current page has no such part, so a test must be on the right page before it
  // taps or reads one.
  plat::DisplayObject* shop_Art(const std::string& child) const { return shop_->gfx_BG->child(child); }
  std::string page() const { return shop_->gfx_BG->current_label(); }
  // Goes from the list to the stone's page and buys there, so it must start on "main". A failed
  // ASSERT ends this helper but not the test that called it.
  void buy(int stone) {
    tap(shop_Art("item_" + std::to_string(stone) + "_butt"));
    ASSERT_EQ(page(), "item_" + std::to_string(stone));
    tap(shop_Art("buy_butt"));
  }
  std::shared_ptr<screen_zorvmart> shop_;
};

TEST_F(Shop, OpensOnTheListWithTheMoneyAndTheStonePictures) {
  slot_->money = 1234;
  open_Shop();
  EXPECT_EQ(page(), "main");
  EXPECT_EQ(text_Of(shop_Art("your_money")), "You have: $1234");
  for (int k = 2; k <= 5; ++k)
    EXPECT_EQ(shop_->gfx_BG->child_as<plat::Clip>("item_" + std::to_string(k))->current_frame(), k);
  // The list has no buy button, so a stone can be bought only after its own page is opened.
  EXPECT_EQ(shop_Art("buy_butt"), nullptr);
}

TEST_F(Shop, BuyingTakesTenThousandAndSaves) {
  const struct Case {
    const char* name;
    int money;
    std::vector<int> stones;
    int moneyAfter;
    std::vector<int> inventoryAfter;
    const char* pageAfter;
  } cases[] = {
      {"exactly the price", 10000, {3}, 0, {3}, "buy"},
      {"one short", 9999, {3}, 9999, {}, "no_money"},
      {"the same stone twice", 25000, {2, 2}, 5000, {2, 2}, "buy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The slot is shared by all the cases, so money and inventory are both set anew for each.
    slot_->money = c.money;
    slot_->inventory.clear();
    open_Shop();
    for (size_t i = 0; i < c.stones.size(); ++i) {
      // A purchase ends on the "buy" page, and buy() needs the list, so the test steps back first.
      if (i > 0) tap(shop_Art("back_butt"));
      buy(c.stones[i]);
    }
    EXPECT_EQ(slot_->money, c.moneyAfter);
    EXPECT_EQ(slot_->inventory, c.inventoryAfter);
    EXPECT_EQ(page(), c.pageAfter);
    // The receipt, log and save are checked only where money was spent. At 9999 the price of 10000
    // is not met and the slot stays as it was.
    if (c.moneyAfter != c.money) {
      EXPECT_EQ(text_Of(shop_Art("your_money")), "You have: $" + std::to_string(c.moneyAfter));
      EXPECT_TRUE(log_.contains("Bought item " + std::to_string(c.stones[0])));
      const auto& saved = store_->flushed().at("p1");
      EXPECT_EQ(saved["money"].as_number().value_or(-1), c.moneyAfter);
    }
  }
}

TEST_F(Shop, ABuyButtonOnAPageNamingNoStoneSellsNothing) {
  slot_->money = 50000;
  open_Shop();
  buy(4);
  ASSERT_EQ(page(), "buy");
  // Art that kept a buy button on the thank-you page.
  auto stray = std::make_shared<plat::Clip>();
  stray->name = "buy_butt";
  shop_->gfx_BG->add_child(stray);
  plat::PointerEvent e;
  e.target = stray;
  // Taken after the real purchase of stone 4, which brought 50000 down to 40000, so that only the
  // stray press is measured.
  const int flushes = store_->flush_count();
  shop_->mouse_Down(e);
  EXPECT_EQ(slot_->money, 40000);
  EXPECT_EQ(slot_->inventory, (std::vector<int>{4}));
  EXPECT_EQ(store_->flush_count(), flushes);
  EXPECT_TRUE(log_.contains("sells no stone"));
}

TEST_F(Shop, BackGoesToTheListFirstThenToTheHub) {
  stand_In("screen_Mode");
  open_Shop();
  tap(shop_Art("item_5_butt"));
  EXPECT_EQ(page(), "item_5");
  tap(shop_Art("back_butt"));
  EXPECT_EQ(page(), "main");
  // Coming back to the list must put the picture on its own frame again, not leave it on the
  // first.
  EXPECT_EQ(shop_->gfx_BG->child_as<plat::Clip>("item_5")->current_frame(), 5);
  // The first press of back only changed the page: no other screen has been built yet.
  EXPECT_TRUE(built_.empty());
  tap(shop_Art("back_butt"));
  ASSERT_EQ(built_.size(), 1u);
  EXPECT_EQ(built_[0].profile, slot_);
  EXPECT_EQ(current_Name(), "screen_Mode");

  // The back key leaves from any page.
  open_Shop();
  tap(shop_Art("item_2_butt"));
  // Unlike the back button, the key skips the list and goes from a stone's page straight to the
  // hub.
  host_.back();
  EXPECT_EQ(built_.size(), 2u);
  EXPECT_EQ(current_Name(), "screen_Mode");
}

TEST_F(Shop, TheFactoryMakesItForTheHub) {
  auto s = screen_factory::make("screen_zorvmart", slot_, root_);
  ASSERT_NE(std::dynamic_pointer_cast<screen_zorvmart>(s), nullptr);
  // Without a profile the factory returns null instead of a shop that has no slot to charge.
  EXPECT_EQ(screen_factory::make("screen_zorvmart", nullptr, root_), nullptr);
}

}  // namespace
