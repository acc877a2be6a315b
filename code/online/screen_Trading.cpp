/*
 * Runs both sides of a trade as a chain of service calls, with one member, sent, naming the call
 * whose answer is awaited. Sending uploads the slots, then removes the creature and uploads them
 * again with the request for codes; the answer either finishes the trade or puts the creature
 * back. Receiving first shows the offer for a preview code and then, with the security code, adds
 * a new record to the slot. While tradeProfile is set, a creature is out of its collection, and
 * finish_Trade or return_Trade_Zorvel must clear it.
 */
#include "online/screen_Trading.h"

#include <algorithm>
#include <limits>

#include "data/finder_Name_Cost.h"
#include "data/level_cap.h"
#include "data/live_profile.h"
#include "data/pending_trade.h"
#include "data/profile.h"
#include "data/slot_strings.h"
#include "data/species_table.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/text_field.h"
#include "screens/screen_Mode.h"
#include "screens/storage_Grid.h"

namespace {

using fnc = finder_Name_Cost;

bool is_Failure(const online_form::answer_Fields& a, const char* reason) {
  return a.is("Result", "Failure") && a.is("Reason", reason);
}

bool preview_Length_Ok(size_t n) { return n == screen_Trading::PREVIEW_SHORT || n == screen_Trading::PREVIEW_LONG; }

// Frame label of the creature's picture: species 25 gives "25", or "s25" when shiny.
std::string species_Label(int num, bool shiny) { return (shiny ? "s" : "") + std::to_string(num); }

// The three slot strings the store holds; "" for a slot without one.
std::array<std::string, 3> stored_Slot_Strings() {
  std::array<std::string, 3> out;
  for (int n = 1; n <= 3; ++n) {
    // Slot n lands at index n - 1; a stored value that is not text leaves that entry empty.
    const plat::Value text = plat::store().get(slot_string::string_key(n));
    if (const std::string* t = text.as_text()) out[static_cast<size_t>(n - 1)] = *t;
  }
  return out;
}

}  // namespace

screen_Trading::screen_Trading(std::shared_ptr<profile> currentProfile, std::shared_ptr<_obj> parent)
    : online_Screen(std::move(parent), "screen_Trading"), currentProfile(std::move(currentProfile)) {}

plat::ClipPtr screen_Trading::make_Art() { return plat::assets().make_clip("gfx_screen_trading"); }

void screen_Trading::opened() {
  if (currentProfile) {
    currentProfile->reset_Fight_List();
    currentProfile->reset_Party_List();
  }
  currentPage = 1;
  onlineProfile = read_Stored_Login();
  // init_Start_Trade also does nothing without a login; the two receiving calls send only codes
  // and do not use it.
  if (!onlineProfile) go_To_Page("must_save");
}

std::shared_ptr<_obj> screen_Trading::back_Screen() {
  auto root = parent_Obj();
  if (!root) return nullptr;
  return make_obj<screen_Mode>(currentProfile, root);
}

bool screen_Trading::pressed_Arrow(const char* button, const plat::PointerEvent& event) const {
  // The press area and the arrow are separate children: a press counts only while the matching
  // arrow is visible.
  const std::string arrow = std::string(button) == "butt_right" ? "arrow_right" : "arrow_left";
  const plat::DisplayObject* a = gfx_BG ? gfx_BG->child(arrow) : nullptr;
  return a && a->visible && pressed(button, event);
}

bool screen_Trading::press_Button(const plat::PointerEvent& event) {
  if (pressed("select_butt", event)) {
    init_Select();
  } else if (pressed("receive_butt", event)) {
    go_To_Page("zorv_receive");
  } else if (pressed("enter_preview_butt", event)) {
    init_Preview();
  } else if (pressed("enter_security_butt", event)) {
    init_Insert_Security();
  } else if (pressed("trade_yes_butt", event)) {
    init_Start_Trade();
  } else if (pressed_Arrow("butt_right", event)) {
    // The new number may lie outside the pages; set_Your_Zorvel replaces it with the one
    // set_Arrows returns.
    ++currentPage;
    set_Your_Zorvel();
  } else if (pressed_Arrow("butt_left", event)) {
    --currentPage;
    set_Your_Zorvel();
  } else if (page() == "select_1") {
    // The blocks stay in pageBlocks after the page changes, so they are tested only while select_1
    // is shown.
    for (const picker_Block& b : pageBlocks) {
      if (event.target && b.clip->contains(event.target.get())) {
        init_Zorv_Select(b.record);
        return true;
      }
    }
    return false;
  } else {
    return false;
  }
  return true;
}

// ---- picker

void screen_Trading::init_Select() {
  go_To_Page("select_1");
  set_Your_Zorvel();
}

void screen_Trading::set_Your_Zorvel() {
  // Cleared before the early return, so that a press cannot reach blocks of an earlier page.
  pageBlocks.clear();
  if (!gfx_BG || !currentProfile) return;
  plat::DisplayObject* area = gfx_BG->child("bg_your_zorvel");
  if (!area) {
    plat::log(who + ": the page has no bg_your_zorvel; the picker is not shown");
    area = gfx_BG.get();
  }
  yourZorvel = storage_Grid::replace_Container(*area, yourZorvel);
  const auto& records = currentProfile->zorvList;
  const int count = static_cast<int>(records.size());
  currentPage = storage_Grid::set_Arrows(count, currentPage, gfx_BG->child("arrow_left"), gfx_BG->child("arrow_right"));
  const storage_Grid::page_Range shown = storage_Grid::page_Range_Of(count, currentPage);
  for (int i = shown.first; i < shown.end; ++i) {
    const auto& record = records[static_cast<size_t>(i)];
    // The place on the page comes from i, so a null record leaves a gap instead of shifting the
    // rest: with shown.first 20, record 22 keeps place 2.
    if (!record) continue;
    auto block = storage_Grid::add_Block(*yourZorvel, i, i - shown.first);
    set_Block(*record, *block);
    // The record itself is kept, not its index, so a press picks the creature shown even if the
    // list has changed since.
    pageBlocks.push_back({block, record});
  }
}

void screen_Trading::set_Block(const profile_zorv& record, plat::Clip& block) {
  block.goto_and_stop(1);
  if (auto* picture = block.child_as<plat::Clip>("zorv_actual")) picture->goto_and_stop(species_Label(record.num, record.shiny));
  if (auto* level = block.child_as<plat::TextField>("zorv_Level")) level->text = "Lvl" + std::to_string(record.level);
  if (auto* up = block.child("upgrade_bg")) up->visible = false;
  if (auto* tap = block.child_as<plat::Clip>("tapIn")) {
    tap->goto_and_stop(1);
    tap->visible = false;
  }
}

void screen_Trading::init_Zorv_Select(const std::shared_ptr<profile_zorv>& record) {
  if (!record) return;
  zorvProfile = record;
  go_To_Page("zorv_select");
  set_Profile();
}

void screen_Trading::show_Creature(int num, bool shiny, int level, const std::string& name) {
  if (!gfx_BG) return;
  if (auto* picture = gfx_BG->child_as<plat::Clip>("zorv_selected"))
    picture->goto_and_stop(species_Label(num, shiny));
  else
    plat::log(who + ": the page has no zorv_selected");
  if (auto* t = text_Field("zorv_name")) t->text = name;
  if (auto* t = text_Field("zorv_level")) t->text = "Lvl " + std::to_string(level);
}

void screen_Trading::set_Profile() {
  if (!zorvProfile) return;
  // This works on the collection's own record, not on a copy, so the cleared flag stays cleared
  // after the page is left.
  zorvProfile->transformed = false;
  fnc::getNameAndCost(*zorvProfile);
  show_Creature(zorvProfile->num, zorvProfile->shiny, zorvProfile->level, zorvProfile->name);
}

// ---- sending

std::optional<std::array<std::string, 3>> screen_Trading::get_Info() {
  return profile::convert_Profile_To_Array_Of_Strings();
}

bool screen_Trading::send(call which, const char* action, plat::Form fields, const char* wait_page) {
  // sent changes only once the call is accepted; a refused one leaves the mark of a call already
  // in flight, whose answer still needs it.
  if (!send_Call(online_form::trading_Link(), action, std::move(fields), wait_page)) return false;
  sent = which;
  return true;
}

void screen_Trading::init_Start_Trade() {
  if (!zorvProfile || !onlineProfile) return;
  // Tested before the page changes, so the waiting page of the running call stays up.
  if (loader.busy()) {
    plat::log(who + ": a request is in flight; the trade is not started");
    return;
  }
  go_To_Page("trade_step_1");
  if (currentProfile && pending_trade::waiting(currentProfile->myID)) {
    // One record per slot: a second trade would overwrite the first one's creature.
    plat::log(who + ": an earlier trade of this slot still waits for the service; this one is not sent");
    go_To_Page("database_error");
    return;
  }
  info = get_Info();
  if (!info) {
    go_To_Page("must_save");
    return;
  }
  save_Account();
}

void screen_Trading::save_Account() {
  // This first upload still contains the creature. It proves that the account exists and takes
  // saves before anything is removed; create_Code uploads the slots again without it.
  if (!info || !onlineProfile) return;
  email = onlineProfile->email;
  pass = onlineProfile->pass;
  send(call::save_Account, "saveAccount",
       {{"Email", email}, {"Pass", pass}, {"Info1", (*info)[0]}, {"Info2", (*info)[1]}, {"Info3", (*info)[2]}},
       "trade_step_1");
}

void screen_Trading::received_Response(const plat::Answer& answer) {
  const call which = sent;
  // Cleared before the handler runs, because the handler may send the next call: the save's answer
  // leads to create_Code, which sets sent again. Clearing it afterwards would wipe that mark, and
  // the answer with the codes would be ignored.
  sent = call::none;
  switch (which) {
    case call::save_Account: {
      const online_form::answer_Fields a(answer);
      if (is_Failure(a, "DatabaseConnection")) {
        go_To_Page("database_error");
      } else if (is_Failure(a, "NotFound")) {
        go_To_Page("must_save");
      } else if (a.is("Result", "Success") && a.is("Reason", "saved")) {
        init_Trade_Step_2();
      }
      // Anything else leaves the waiting page up; nothing has changed yet.
      break;
    }
    case call::create_Code:
      received_Response_2(answer);
      break;
    case call::preview:
      received_Response_Preview(answer);
      break;
    case call::security:
      received_Response_Security(answer);
      break;
    case call::none:
      plat::log(who + ": an answer with no call waiting for it; ignored");
      break;
  }
}

void screen_Trading::no_Internet(const std::string& error) {
  const call which = sent;
  sent = call::none;
  go_To_Page("connection_error");
  // Only during create_Code is a creature out of the collection; the other calls have nothing to
  // bring back.
  if (which == call::create_Code) return_Trade_Zorvel("no answer from the trading service (" + online_form::log_Text(error) + ")");
}

void screen_Trading::init_Trade_Step_2() { create_Code(); }

bool screen_Trading::remove_Trade_Zorvel() {
  auto p = live_Profile_For(currentProfile);
  if (!p || !zorvProfile) return false;
  // Tested again although init_Start_Trade did so, because the upload's answer comes later and a
  // record may have been staged in between.
  if (pending_trade::waiting(p->myID)) {
    plat::log(who + ": an earlier trade of this slot still waits for the service; this one is not sent");
    return false;
  }
  auto& list = p->zorvList;
  // Found by pointer while the profile is the same object. After a reload the pointers differ, so
  // id and species number must both match.
  auto it = std::find(list.begin(), list.end(), zorvProfile);
  if (it == list.end() && p != currentProfile) {
    // The slot was loaded again after leaving: its copy of the chosen creature.
    it = std::find_if(list.begin(), list.end(), [&](const auto& r) {
      return r && r->id == zorvProfile->id && r->num == zorvProfile->num;
    });
  }
  if (it == list.end()) {
    plat::log(who + ": the chosen creature is no longer in the collection; no trade code asked for");
    return false;
  }
  // Taken before the erase, which makes the iterator invalid. The shared pointer keeps the record
  // alive outside the list and, after a reload, now names the live copy.
  zorvProfile = *it;
  list.erase(it);
  // The record and the save that removes the creature go in one flush.
  tradeTicket = pending_trade::stage(p->myID, *zorvProfile);
  tradeSlot = p->myID;
  p->save_Profile();
  // Set last, as the sign that a creature is out. The failing returns above leave it unset, so
  // return_Trade_Zorvel cannot add a creature that was never removed.
  tradeProfile = p;
  return true;
}

void screen_Trading::create_Code() {
  go_To_Page("trade_step_2");
  if (!remove_Trade_Zorvel()) {
    // Each failing path of the removal ends before the erase, so there is nothing to put back
    // here.
    go_To_Page("database_error");
    return;
  }
  // The removal has just saved the slot, which makes all three slot strings again from the
  // slot objects: those are the strings to upload, not made a third time.
  info = stored_Slot_Strings();
  const profile_zorv& z = *zorvProfile;
  auto n = [](int v) { return std::to_string(v); };
  const bool sentOk = send(call::create_Code, "createCode",
                           {{"Email", email},
                            {"Pass", pass},
                            {"Info1", (*info)[0]},
                            {"Info2", (*info)[1]},
                            {"Info3", (*info)[2]},
                            {"Code", create_Zorv_Code()},
                            {"num", n(z.num)},
                            {"lvl", n(z.level)},
                            {"shiny", z.shiny ? "1" : "0"},
                            {"move1", n(z.move1)},
                            {"move2", n(z.move2)},
                            {"move3", n(z.move3)},
                            {"move4", n(z.move4)}},
                           "trade_step_2");
  // A refused send brings no answer, so no handler would return the creature; it has to happen
  // here.
  if (!sentOk) return_Trade_Zorvel("the trade code was not asked for");
}

std::string screen_Trading::create_Zorv_Code() const {
  if (!zorvProfile) return {};
  const profile_zorv& z = *zorvProfile;
  std::string code;
  // The numbers are joined without separators and end with the shiny digit: species 25, level 7,
  // moves 3, 14, 0 and 0, not shiny, give "257314000". The text cannot be split back into its
  // parts; the request also carries each value in its own field.
  for (int v : {z.num, z.level, z.move1, z.move2, z.move3, z.move4}) code += std::to_string(v);
  return code + (z.shiny ? "1" : "0");
}

void screen_Trading::received_Response_2(const plat::Answer& answer) {
  const online_form::answer_Fields a(answer);
  if (is_Failure(a, "DatabaseConnection")) {
    go_To_Page("database_error");
    return_Trade_Zorvel("the trading service reported DatabaseConnection");
  } else if (is_Failure(a, "NotFound")) {
    go_To_Page("must_save");
    return_Trade_Zorvel("the trading service found no such account");
  } else if (a.is("Result", "Success") && a.is("Reason", "saved")) {
    // A missing code becomes empty text and then fails the length test below, like one of the
    // wrong length.
    const std::string preview = a.text("PreviewCode").value_or("");
    const std::string security = a.text("SecurityCode").value_or("");
    if (!preview_Length_Ok(preview.size()) || security.size() != SECURITY_LENGTH) {
      // Codes nobody could enter: the creature would be gone for good.
      go_To_Page("database_error");
      return_Trade_Zorvel("the trading service sent no usable codes");
      return;
    }
    previewCode = preview;
    securityCode = security;
    finish_Trade();
    go_To_Page("trade_step_3");
    // Called after the page change, because it looks up the two text fields on the page now shown.
    init_Trade_Step_3();
  } else {
    // The waiting page stays, but the trade did not happen.
    return_Trade_Zorvel("an answer outside the table");
  }
}

void screen_Trading::init_Trade_Step_3() {
  if (auto* t = text_Field("previewCodetxt"))
    t->text = previewCode;
  else
    plat::log(who + ": the page has no previewCodetxt");
  if (auto* t = text_Field("securityCodetxt"))
    t->text = securityCode;
  else
    plat::log(who + ": the page has no securityCodetxt");
}

void screen_Trading::finish_Trade() {
  if (!tradeProfile) return;
  // A ticket that is no longer current means the slot's pending record is not this trade's any
  // more, so it must not be removed.
  if (!pending_trade::current(tradeSlot, tradeTicket)) {
    plat::log(who + ": slot " + std::to_string(tradeSlot) + " was replaced while the trade waited; nothing more is written");
    tradeProfile = nullptr;
    return;
  }
  // The collection was already saved without the creature, so only the record has to go and the
  // store be flushed.
  pending_trade::unstage(tradeProfile->myID);
  if (!plat::store().flush()) plat::log(who + ": the finished trade could not be stored yet");
  tradeProfile = nullptr;
}

void screen_Trading::return_Trade_Zorvel(const std::string& why) {
  // tradeProfile is cleared on each way out below, so a second call cannot add the creature twice.
  if (!tradeProfile || !zorvProfile) return;
  if (!pending_trade::current(tradeSlot, tradeTicket)) {
    // An import settled it, or all data was deleted: the slot it left is not there to take it.
    plat::log(who + ": " + why + "; slot " + std::to_string(tradeSlot) +
              " was replaced or deleted while the trade waited, so the pending trade is dropped");
    tradeProfile = nullptr;
    return;
  }
  auto p = live_Profile_For(tradeProfile);
  if (!p) {
    plat::log(who + ": " + why + "; slot " + std::to_string(tradeSlot) +
              " is gone from the store, so the pending trade is dropped");
    pending_trade::settle(tradeSlot);
    tradeProfile = nullptr;
    return;
  }
  // The creature goes back and the record goes away before the one save. Saving between the two
  // could leave the creature stored both in the collection and as a pending trade.
  p->zorvList.push_back(zorvProfile);
  pending_trade::unstage(p->myID);
  p->save_Profile();
  plat::log(who + ": " + why + "; the traded creature is back in the collection");
  tradeProfile = nullptr;
}

// ---- receiving

int screen_Trading::whole_Decimal(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  std::string_view s = *text;
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  // Only digits may follow an optional minus: "-5" gives -5, while "+5", "3.5", " 5" and a lone
  // "-" give 0.
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  long long v = 0;
  constexpr long long top = std::numeric_limits<int>::max();
  for (char c : s) {
    v = v * 10 + (c - '0');
    // Stopping here keeps the sum in range: v is at most 2147483648 before a step, so the next
    // value stays below 22 billion, however long the text.
    if (v > top + 1) break;
  }
  // "-2147483648" also takes the saturating branch, since its digits exceed top by one, and the
  // result is still exact. Without a minus, "3000000000" gives 2147483647.
  if (negative) return v > top ? std::numeric_limits<int>::min() : static_cast<int>(-v);
  return v > top ? std::numeric_limits<int>::max() : static_cast<int>(v);
}

std::optional<screen_Trading::offer> screen_Trading::read_Offer(const plat::Answer& answer, bool evolve) {
  const online_form::answer_Fields a(answer);
  offer o;
  o.num = a.whole_Number("zorvNum");
  // Done before the row lookup, so it is the evolved species that needs a row. The preview passes
  // false and shows the creature as it was sent.
  if (evolve && (o.num == fnc::ZIMEKUS || o.num == fnc::FOLMOND)) ++o.num;
  if (find_species_row(o.num) == nullptr) {
    plat::log("screen_Trading: the offered species " + std::to_string(o.num) + " has no row; refused");
    return std::nullopt;
  }
  // A level outside the range is corrected, not refused: 0 becomes 1, and one above
  // MAX_RECORD_LEVEL becomes that maximum.
  o.level = std::clamp(a.whole_Number("zorvLevel"), 1, MAX_RECORD_LEVEL);
  o.shiny = a.is("isShiny", "1");
  // The record is kept whole: an empty or unknown field is closed up, so the moves behind it
  // come forward and numMoves counts them all.
  for (int k = 0; k < 4; ++k) {
    const int id = whole_Decimal(a.text("zorvMove" + std::to_string(k + 1)));
    if (id < 1 || id > finder_Attacks::TOTAL_MOVES) continue;
    // With known moves 5 and 9 sent as "5", "", "9", "", fields becomes 5, 0, 9, 0 and moves
    // becomes 5, 9, 0, 0, with numMoves 2.
    o.fields[static_cast<size_t>(k)] = id;
    o.moves[static_cast<size_t>(o.numMoves++)] = id;
  }
  if (o.numMoves == 0) {
    plat::log("screen_Trading: the offered creature has no usable move; refused");
    return std::nullopt;
  }
  return o;
}

void screen_Trading::init_Preview() {
  // Kept in the member because the security call sends the same preview code again.
  previewCode = input_Text("previewTxt");
  if (!preview_Length_Ok(previewCode.size())) {
    go_To_Page("previewNotFound");
    return;
  }
  send(call::preview, "checkPreview", {{"previewCode", previewCode}}, "wait");
}

void screen_Trading::init_Insert_Security() {
  securityCode = input_Text("securityTxt");
  // The preview code is the one left by init_Preview. A wrong length of either code is answered
  // here without a call.
  if (!preview_Length_Ok(previewCode.size()) || securityCode.size() != SECURITY_LENGTH) {
    go_To_Page("previewNotFound");
    return;
  }
  // The service hands the creature over with this call; a slot that could not take it must
  // not use the trade up.
  if (auto p = live_Profile_For(currentProfile); p && !p->has_Free_ID()) {
    plat::log(who + ": slot " + std::to_string(p->myID) + " has no id left for a new creature; the trade is not taken");
    go_To_Page("database_error");
    return;
  }
  send(call::security, "checkSecurity1", {{"previewCode", previewCode}, {"securityCode", securityCode}}, "wait");
}

bool screen_Trading::receiving_Page(const plat::Answer& answer) {
  const online_form::answer_Fields a(answer);
  if (is_Failure(a, "DatabaseConnection")) {
    go_To_Page("database_error");
  } else if (is_Failure(a, "NotFound")) {
    go_To_Page("must_save");
  } else if (is_Failure(a, "PreviewNotFound")) {
    go_To_Page("previewNotFound");
  } else if (a.is("Result", "Success")) {
    // Success changes no page: the caller must first see whether the offer can be read.
    return true;
  }
  return false;
}

void screen_Trading::received_Response_Preview(const plat::Answer& answer) {
  if (!receiving_Page(answer)) return;
  // Read here only to choose the page. init_Security reads the same answer again and so gets the
  // same result.
  if (!read_Offer(answer, false)) {
    go_To_Page("database_error");
    return;
  }
  go_To_Page("zorv_receive_2");
  init_Security(answer);
}

void screen_Trading::init_Security(const plat::Answer& answer) {
  const std::optional<offer> o = read_Offer(answer, false);
  if (!o) return;
  // A temporary record, used to work out the name; a preview adds nothing to the collection.
  profile_zorv shown;
  shown.num = o->num;
  shown.level = o->level;
  shown.shiny = o->shiny;
  fnc::getNameAndCost(shown);
  show_Creature(shown.num, shown.shiny, shown.level, shown.name);
  if (!gfx_BG) return;
  for (int k = 0; k < 4; ++k) {
    auto* icon = gfx_BG->child_as<plat::Clip>("attack_" + std::to_string(k + 1));
    if (!icon) continue;
    // Each icon shows its own field, whatever the fields before it hold.
    const int id = o->fields[static_cast<size_t>(k)];
    icon->visible = id != 0;
    // The move's id is also the frame number of its icon, so 0 has no picture and the icon is
    // hidden instead.
    if (id != 0) icon->goto_and_stop(id);
  }
}

void screen_Trading::received_Response_Security(const plat::Answer& answer) {
  if (!receiving_Page(answer)) return;
  // Read with evolution, as init_Security_entered does: with different flags this test could
  // accept a species that the second reading refuses.
  if (!read_Offer(answer, true)) {
    go_To_Page("database_error");
    return;
  }
  go_To_Page("zorv_receive_done");
  init_Security_entered(answer);
}

void screen_Trading::init_Security_entered(const plat::Answer& answer) {
  const std::optional<offer> o = read_Offer(answer, true);
  if (!o) return;
  // An answer after leaving still lands, on the slot's live copy.
  auto p = live_Profile_For(currentProfile);
  if (!p) return;
  // Taken before the record is built, so a slot without a free id gets no half-made creature.
  const std::optional<int> id = p->take_New_ID("the received creature");
  if (!id) {
    go_To_Page("database_error");
    return;
  }
  auto rec = std::make_shared<profile_zorv>();
  rec->num = o->num;
  rec->level = o->level;
  // The offer carries a level but no experience, so the count starts again at zero.
  rec->experience = 0;
  rec->shiny = o->shiny;
  fnc::getNameAndCost(*rec);
  // The closed-up moves are used, not the fields, so the first numMoves places are filled and the
  // rest hold 0.
  rec->move1 = o->moves[0];
  rec->move2 = o->moves[1];
  rec->move3 = o->moves[2];
  rec->move4 = o->moves[3];
  // The first move exists in every accepted offer, since read_Offer refuses one without a usable
  // move.
  rec->moveSelected = 1;
  rec->numMoves = o->numMoves;
  rec->id = *id;
  p->zorvList.push_back(rec);
  p->save_Profile();
  plat::log(who + ": species " + std::to_string(rec->num) + " level " + std::to_string(rec->level) + " arrived");
}
