/*
 * Redeems gift codes in two steps: check_Code asks the service what a typed code is for, and
 * use_Code spends it. Answers are matched against the ANSWERS table, whose row names the page to
 * show and the gift to hand over. Most gifts are new creatures built by grant, while the shiny
 * gift changes a starter the player already owns, chosen by set_Up_Shiny and altered by get_Shiny.
 * myCode and starterZorv carry the state between the two steps. One code is settled locally,
 * without the service.
 */
#include "online/screen_Mystery_Gift.h"

#include <algorithm>
#include <array>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/one_time_flags.h"
#include "data/profile.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "screens/screen_Mode.h"
#include "shell/game_settings.h"

namespace {

using fnc = finder_Name_Cost;
using fa = finder_Attacks;

// The species a shiny-starter gift can be for.
constexpr std::array<int, 9> STARTER_LINE = {fnc::DINORK,   fnc::ZASKESO, fnc::STEDELA,  fnc::TIMPUV, fnc::VIRNELIS,
                                             fnc::WENKAK,   fnc::KIRZEMO, fnc::SKIGEDIR, fnc::KARURK};

// Any stage counts, not just the first: the nine species are three evolution lines of three stages
// each.
bool is_Starter_Line(int species) {
  return std::find(STARTER_LINE.begin(), STARTER_LINE.end(), species) != STARTER_LINE.end();
}

// Changes A to Z alone, independent of locale; digits, signs and other bytes pass through
// unchanged.
std::string lower_Case(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// How the service's answers are read: the first row that matches acts.
enum class gift_Action { none, set_Up_Shiny, get_Shiny, blegix, punezosk, sterkun, dombish, derzov };
// A row matches when Result equals result and the answer's field named by field equals value.
struct answer_Row {
  const char* result;
  const char* field;  // "Reason" or "Type"
  const char* value;
  const char* page;
  gift_Action action;
};
// Type rows answer a check and grant nothing; the Use rows answer a spent code and grant. Order
// decides when an answer carries both fields: with UseCode and Type 1, the UseCode row stands
// first and wins.
constexpr answer_Row ANSWERS[] = {
    {"Failure", "Reason", "DatabaseConnection", "error_database", gift_Action::none},
    {"Failure", "Reason", "CodeUsed", "error_used", gift_Action::none},
    {"Failure", "Reason", "CodeNotRecognized", "error_recognized", gift_Action::none},
    {"Failure", "Reason", "MissingCode", "error_missing", gift_Action::none},
    {"Success", "Reason", "UseCode", "shinyDone", gift_Action::get_Shiny},
    {"Success", "Type", "1", "shinyCode", gift_Action::set_Up_Shiny},
    {"Success", "Type", "2", "blegixCode", gift_Action::none},
    {"Success", "Type", "3", "punezoskCode", gift_Action::none},
    {"Success", "Type", "4", "sterkunCode", gift_Action::none},
    {"Success", "Type", "5", "dombishCode", gift_Action::none},
    {"Success", "Type", "6", "error_recognized", gift_Action::none},
    {"Success", "Reason", "UseBlegixCode", "blegixDone", gift_Action::blegix},
    // The money gift has long been a creature; no money is paid.
    {"Success", "Reason", "UseMoneyCode", "punezoskDone", gift_Action::punezosk},
    {"Success", "Reason", "UseSterkunCode", "sterkunDone", gift_Action::sterkun},
    {"Success", "Reason", "UseDombishCode", "dombishDone", gift_Action::dombish},
    {"Success", "Reason", "UseDerzovCode", "derzovDone", gift_Action::derzov},
};

}  // namespace

screen_Mystery_Gift::screen_Mystery_Gift(std::shared_ptr<profile> currentProfile, std::shared_ptr<_obj> parent)
    : online_Screen(std::move(parent), "screen_Mystery_Gift"), currentProfile(std::move(currentProfile)) {}

plat::ClipPtr screen_Mystery_Gift::make_Art() { return plat::assets().make_clip("gfx_screen_mystery_gift"); }

bool screen_Mystery_Gift::press_Button(const plat::PointerEvent& event) {
  if (pressed("enter_butt", event)) {
    check_Code();
  } else if (pressed("find_daily_butt", event)) {
    game_settings::open_Link(game_settings::LINK_GIFT_PAGE, true);
  } else if (pressed("find_butt", event)) {
    game_settings::open_Link(game_settings::LINK_SHINY_EVENT, true);
  } else if (pressed("shiny_butt", event)) {
    use_Code();
  } else {
    return false;
  }
  return true;
}

std::shared_ptr<_obj> screen_Mystery_Gift::back_Screen() {
  auto root = parent_Obj();
  if (!root) return nullptr;
  return make_obj<screen_Mode>(currentProfile, root);
}

// The code is cleaned in stages, and each comparison sees its own form. "AB 12" loses its first
// space, is held against the refused code as "AB12", then becomes "ab12" for the local code and
// for the service.
void screen_Mystery_Gift::check_Code() {
  myCode = input_Text("myCode");
  if (myCode.empty()) return;
  if (size_t space = myCode.find(' '); space != std::string::npos) myCode.erase(space, 1);
  // Before lower case: the refused code is compared as typed.
  if (myCode == game_settings::get_Or(game_settings::GIFT_CODE_REFUSED, game_settings::GIFT_CODE_REFUSED_DEFAULT)) {
    go_To_Page("error_recognized");
    return;
  }
  myCode = lower_Case(myCode);
  // myCode is in lower case by now, so a configured local code containing capitals A to Z could
  // not match.
  if (myCode == game_settings::get_Or(game_settings::GIFT_CODE_LOCAL, game_settings::GIFT_CODE_LOCAL_DEFAULT)) {
    // The page is shown before the grant so that grant can still replace it with error_database.
    go_To_Page("skanvolDone");
    get_Skanvol();
    return;
  }
  send_Call(online_form::mystery_Gift_Link(), "check", {{"Code", myCode}});
}

// Sends the cleaned code kept by check_Code, not whatever the text field holds now.
void screen_Mystery_Gift::use_Code() {
  if (myCode.empty()) {
    go_To_Page(ENTRY_PAGE);
    return;
  }
  // Using the code spends it: a slot that could not take a creature keeps it for later.
  if (auto p = live_Profile_For(currentProfile); p && !p->has_Free_ID()) {
    plat::log(who + ": slot " + std::to_string(p->myID) + " has no id left for a new creature; the code is not used");
    go_To_Page("error_database");
    return;
  }
  send_Call(online_form::mystery_Gift_Link(), "use", {{"Code", myCode}});
}

void screen_Mystery_Gift::received_Response(const plat::Answer& answer) {
  const online_form::answer_Fields a(answer);
  for (const answer_Row& row : ANSWERS) {
    if (!a.is("Result", row.result) || !a.is(row.field, row.value)) continue;
    // The page must change before the action runs. set_Up_Shiny and get_Shiny look for preview
    // clips on the new page, and a gift that fails may move on to the entry page or
    // error_database.
    go_To_Page(row.page);
    switch (row.action) {
      case gift_Action::none:
        break;
      case gift_Action::set_Up_Shiny:
        set_Up_Shiny();
        break;
      case gift_Action::get_Shiny:
        get_Shiny();
        break;
      case gift_Action::blegix:
        get_Blegix();
        break;
      case gift_Action::punezosk:
        get_Punezosk();
        break;
      case gift_Action::sterkun:
        get_Sterkun();
        break;
      case gift_Action::dombish:
        get_Dombish();
        break;
      case gift_Action::derzov:
        get_Derzov();
        break;
    }
    return;
  }
  // Anything else leaves the waiting page up.
}

// Replaces the inherited connection_error page with the entry page, where a code can be typed
// again.
void screen_Mystery_Gift::no_Internet(const std::string&) { go_To_Page(ENTRY_PAGE); }

void screen_Mystery_Gift::set_Up_Shiny() {
  // Cleared first, so a starter chosen for an earlier code cannot receive this gift.
  starterZorv = nullptr;
  if (auto p = gift_Profile()) {
    for (const auto& rec : p->zorvList) {
      if (rec && is_Starter_Line(rec->num)) {
        // The first match in collection order is taken. The pointer is shared with the profile, so
        // a later change reaches the player's own record as long as the slot has not been loaded
        // again.
        starterZorv = rec;
        break;
      }
    }
  }
  if (!starterZorv) {
    go_To_Page(ENTRY_PAGE);
    return;
  }
  if (gfx_BG) {
    if (auto* pre = gfx_BG->child_as<plat::Clip>("preShiny"))
      pre->goto_and_stop(starterZorv->num);
    else
      plat::log(who + ": the page has no preShiny");
    if (auto* post = gfx_BG->child_as<plat::Clip>("postShiny"))
      post->goto_and_stop("s" + std::to_string(starterZorv->num));
    else
      plat::log(who + ": the page has no postShiny");
  }
}

// Depends on set_Up_Shiny having chosen a starter. Without one, or when the record can no longer
// be found, the gift ends with a log line and the profile is not saved.
void screen_Mystery_Gift::get_Shiny() {
  if (!starterZorv) {
    plat::log(who + ": a shiny gift was used with no starter chosen on this visit; nothing made shiny");
    return;
  }
  auto p = gift_Profile();
  if (!p) return;
  // After the slot was loaded again the chosen record is a stale copy: the live profile's
  // record of the very same saved creature takes the gift. A record that merely took its id
  // (after a trade, or from an import) is another creature and is never touched.
  std::shared_ptr<profile_zorv> target;
  // Finding the very same pointer means the record still belongs to the live profile; otherwise
  // the saved contents are compared.
  if (std::find(p->zorvList.begin(), p->zorvList.end(), starterZorv) != p->zorvList.end()) {
    target = starterZorv;
  } else {
    for (const auto& rec : p->zorvList) {
      if (rec && same_Saved_Record(*rec, *starterZorv)) {
        target = rec;
        break;
      }
    }
  }
  if (!target) {
    plat::log(who + ": the chosen starter is no longer in the collection; nothing made shiny");
    return;
  }
  target->shiny = true;
  p->save_Profile();
  if (gfx_BG) {
    if (auto* post = gfx_BG->child_as<plat::Clip>("postShiny"))
      post->goto_and_stop("s" + std::to_string(target->num));
    else
      plat::log(who + ": the page has no postShiny");
  }
}

std::shared_ptr<profile> screen_Mystery_Gift::gift_Profile() const {
  auto p = live_Profile_For(currentProfile);
  if (!p) plat::log(who + ": no profile to take the gift");
  return p;
}

// Builds a creature, adds it to the live profile and saves. The result is null when there is no
// profile or no id, and in both cases the collection is unchanged. Name and cost are looked up
// from num, which is why num is set before that call.
std::shared_ptr<profile_zorv> screen_Mystery_Gift::grant(int species, int level, const std::vector<int>& moves,
                                                         bool shiny, bool prize_Flag) {
  auto p = gift_Profile();
  if (!p) return nullptr;
  const std::optional<int> id = p->take_New_ID("the gift creature");
  if (!id) {
    go_To_Page("error_database");
    return nullptr;
  }
  auto rec = std::make_shared<profile_zorv>();
  rec->num = species;
  finder_Name_Cost::getNameAndCost(*rec);
  rec->level = level;
  // Lets the loop fill four separate fields by index. Moves past the fourth are dropped and
  // numMoves is capped to match; the three moves of get_Blegix give numMoves 3 and leave move4 at
  // its initial value.
  int* slots[] = {&rec->move1, &rec->move2, &rec->move3, &rec->move4};
  for (size_t k = 0; k < moves.size() && k < 4; ++k) *slots[k] = moves[k];
  rec->numMoves = static_cast<int>(std::min<size_t>(moves.size(), 4));
  rec->moveSelected = 1;
  rec->shiny = shiny;
  rec->id = *id;
  rec->experience = 0;
  p->zorvList.push_back(rec);
  // Set before the save, so one save_Profile call covers both the creature and the flag.
  if (prize_Flag) one_time_flags::set_Flag(p->clevel1CodeUsed, one_time_flags::CHALLENGE_1_PRIZE);
  p->save_Profile();
  return rec;
}

std::shared_ptr<profile_zorv> screen_Mystery_Gift::get_Blegix() {
  return grant(fnc::BLEGIX, 1, {fa::POUND, fa::FLONTOK, fa::TRANSFORM}, true);
}
std::shared_ptr<profile_zorv> screen_Mystery_Gift::get_Punezosk() {
  return grant(fnc::PUNEZOSK, 15, {fa::SPLASH, fa::TACKLE}, true);
}
std::shared_ptr<profile_zorv> screen_Mystery_Gift::get_Sterkun() {
  return grant(fnc::STERKUN, 1, {fa::SHEDAVIN, fa::GROWL}, true);
}
std::shared_ptr<profile_zorv> screen_Mystery_Gift::get_Dombish() { return grant(fnc::DOMBISH, 1, {fa::TACKLE}, true); }
// The final true makes grant also set CHALLENGE_1_PRIZE in clevel1CodeUsed.
std::shared_ptr<profile_zorv> screen_Mystery_Gift::get_Derzov() {
  return grant(fnc::DERZOV, 1, {fa::TACKLE, fa::PLULEST}, true, true);
}
// Given for the local code. Species, level and moves equal the reward in screen_Catalox, but this
// one is not shiny.
std::shared_ptr<profile_zorv> screen_Mystery_Gift::get_Skanvol() {
  return grant(fnc::SKANVOL, 1, {fa::NENOSH, fa::TACKLE, fa::HARDEN, fa::BIND}, false);
}
