/*
 * Shows the slot's species collection in pages of cells and talks to the achievements service for
 * marks and a one-time reward. Opening the screen reads the stored login once, and that copy
 * serves each later call. The collection view is built locally: marks are worked out from the
 * profile, spread down the evolution lines, then drawn for currentPage. Service calls pass through
 * send_Login_Call, and received_Response picks the page and, for a prize, adds the creature to the
 * live profile.
 */
#include "online/screen_Catalox.h"

#include <algorithm>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/profile.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "screens/screen_Mode.h"

namespace {

using F = finder_Name_Cost;

// Each arrow is a picture plus a button; populate_Collection hides all four and then shows the
// pairs that lead somewhere.
const char* const ARROWS[] = {"arrow_left", "butt_left", "arrow_right", "butt_right"};

}  // namespace

screen_Catalox::screen_Catalox(std::shared_ptr<profile> currentProfile, std::shared_ptr<_obj> root)
    : online_Screen(std::move(root), "screen_Catalox"),
      currentProfile(std::move(currentProfile)),
      zorvList(CATALOX_SIZE, NOT_OWNED) {}

plat::ClipPtr screen_Catalox::make_Art() { return plat::assets().make_clip("gfx_screen_catalox"); }

void screen_Catalox::opened() {
  // A missing login is reported ahead of missing challenge wins. With a login, a clevelCompleted
  // of 2 gives must_beat and 3 leaves the menu up.
  onlineProfile = read_Stored_Login();
  if (!onlineProfile) {
    go_To_Page("must_save");
  } else if (!currentProfile || currentProfile->clevelCompleted < CHALLENGES_TO_OPEN) {
    go_To_Page("must_beat");
  }
  // Else the menu page, the clip's first frame, stays.
}

bool screen_Catalox::press_Button(const plat::PointerEvent& event) {
  if (pressed("reward_one_butt", event)) {
    init_Reward_One();
  } else if (pressed("collection_butt", event)) {
    init_Collection();
  } else if (pressed("achievement_butt", event)) {
    init_Achievement();
  } else if (pressed_Arrow("butt_left", event)) {
    --currentPage;
    populate_Collection();
  } else if (pressed_Arrow("butt_right", event)) {
    ++currentPage;
    populate_Collection();
  } else {
    return false;
  }
  return true;
}

// The visibility test keeps currentPage in range: on the first and last page an arrow is hidden
// rather than removed, so its child can still be found.
bool screen_Catalox::pressed_Arrow(const char* button, const plat::PointerEvent& event) const {
  const plat::DisplayObject* b = gfx_BG ? gfx_BG->child(button) : nullptr;
  return b && b->visible && pressed(button, event);
}

std::shared_ptr<_obj> screen_Catalox::back_Screen() {
  auto root = parent_Obj();
  if (!root) return nullptr;
  return make_obj<screen_Mode>(currentProfile, root);
}

// --- the collection view

void screen_Catalox::init_Collection() {
  // The page comes first because populate_Collection looks up the cells on the clip's current
  // frame. Marks must be complete, with earlier stages filled in, before they are drawn.
  go_To_Page("my_collection");
  currentPage = 1;
  create_Collection_List();
  fill_Out_List(zorvList);
  populate_Collection();
}

void screen_Catalox::create_Collection_List() {
  zorvList.assign(CATALOX_SIZE, NOT_OWNED);
  if (!currentProfile) return;
  for (const auto& z : currentProfile->zorvList) {
    // The number becomes an index one lower, so null records and species outside 1 to 151 are
    // skipped.
    if (!z || z->num < 1 || z->num > CATALOX_SIZE) continue;
    int& m = zorvList[z->num - 1];
    // A first sighting sets PLAIN or SHINY, and the other kind turns it into PLAIN_AND_SHINY.
    // Further duplicates match neither branch and change nothing.
    if (m == NOT_OWNED)
      m = z->shiny ? SHINY : PLAIN;
    else if ((m == PLAIN && z->shiny) || (m == SHINY && !z->shiny))
      m = PLAIN_AND_SHINY;
  }
}

// The marks are not bit flags, so they cannot be joined with a bitwise or: PLAIN (2) and SHINY (3)
// would give 3, which is SHINY alone, where PLAIN_AND_SHINY (1) is wanted.
int screen_Catalox::union_Of(int a, int b) {
  if (a == NOT_OWNED) return b;
  if (b == NOT_OWNED || a == b) return a;
  // Two different owned marks: plain and shiny between them, or one of them is already both.
  return PLAIN_AND_SHINY;
}

// Walks the line once, carrying the union of what the later stages hold. With marks 0, SHINY,
// PLAIN from last stage to first, the last stays 0, the middle stays SHINY, and the first becomes
// PLAIN_AND_SHINY. A number outside the vector is passed over and the carried mark goes on.
void screen_Catalox::fill_Out(std::vector<int>& marks, std::initializer_list<int> line) {
  int carried = NOT_OWNED;
  for (int n : line) {
    if (n < 1 || n > static_cast<int>(marks.size())) continue;
    int& own = marks[n - 1];
    if (carried != NOT_OWNED) own = union_Of(own, carried);
    carried = own;
  }
}

// Order within a line is what makes this work: a line written first stage to last would credit
// later stages to a player who owns just the earliest.
void screen_Catalox::fill_Out_List(std::vector<int>& marks) {
  fill_Out(marks, {F::STEDELA, F::ZASKESO, F::DINORK});
  fill_Out(marks, {F::WENKAK, F::VIRNELIS, F::TIMPUV});
  fill_Out(marks, {F::KARURK, F::SKIGEDIR, F::KIRZEMO});
  fill_Out(marks, {F::MEMPANIX, F::GRALAX, F::FLEMARN});
  fill_Out(marks, {F::KROGOLAR, F::FREKAMOK, F::BOGESH});
  fill_Out(marks, {F::BLAVISK, F::KRELVAK, F::DOMBISH});
  fill_Out(marks, {F::GRISKOK, F::PLASPIS});
  fill_Out(marks, {F::DRELDAL, F::DRALVIL});
  fill_Out(marks, {F::GOBRENZ, F::WOSALIX});
  fill_Out(marks, {F::SKOSOND, F::STERKUN});
  fill_Out(marks, {F::GINVIVA, F::KORMIRK});
  fill_Out(marks, {F::BAVALUL, F::SLANUX, F::THOLMEK_F});
  fill_Out(marks, {F::PLURMIR, F::GOLVAR, F::THOLMEK_M});
  fill_Out(marks, {F::LARMURO, F::GLAMBUTH});
  fill_Out(marks, {F::ZILDAS, F::THAZIZAX});
  fill_Out(marks, {F::ZIGARK, F::VOLDONEV});
  fill_Out(marks, {F::SHONTAV, F::TIRILOK});
  fill_Out(marks, {F::GREZUDOS, F::KATIDAX, F::PRASKIL});
  fill_Out(marks, {F::DOLATH, F::FLARVOSK});
  fill_Out(marks, {F::RORIGAX, F::TREVELOZ});
  fill_Out(marks, {F::KADOMEL, F::FOLZERK});
  fill_Out(marks, {F::PASKOM, F::PLOSTAZ});
  fill_Out(marks, {F::KLELAMOS, F::NOZOLESK, F::MONEKURK});
  fill_Out(marks, {F::BLERTOSK, F::ZIMEKUS, F::KRONOTI});
  fill_Out(marks, {F::SEMBETH, F::BLOBIR, F::MOKURESK});
  fill_Out(marks, {F::SOTEGOZ, F::FOLMOND, F::DERZOV});
  fill_Out(marks, {F::MORZAGI, F::PUNEZOSK});
}

void screen_Catalox::populate_Collection() {
  if (!gfx_BG) return;
  if (currentPage < 1 || currentPage > LAST_PAGE) {
    plat::log(who + ": page " + std::to_string(currentPage) + " does not exist; page 1 shown");
    currentPage = 1;
  }
  for (const char* arrow : ARROWS)
    if (plat::DisplayObject* a = gfx_BG->child(arrow)) a->visible = false;
  auto show = [&](const char* arrow) {
    if (plat::DisplayObject* a = gfx_BG->child(arrow)) a->visible = true;
  };
  if (currentPage > 1) {
    show("arrow_left");
    show("butt_left");
  }
  if (currentPage < LAST_PAGE) {
    show("arrow_right");
    show("butt_right");
  }

  // Cell i on page p stands for species 40 * (p - 1) + i. Page 4 therefore starts at 121; cells 1
  // to 31 reach species 151, and cells 32 to 40 are hidden.
  int missing = 0;
  for (int i = 1; i <= PAGE_CELLS; ++i) {
    plat::DisplayObject* cell = gfx_BG->child("zorv_" + std::to_string(i));
    if (!cell) {
      ++missing;
      continue;
    }
    auto* name = cell->child_as<plat::TextField>("zorv_name");
    plat::DisplayObject* ball = cell->child("zorvball");
    plat::DisplayObject* shiny = cell->child("zorvball_shiny");
    // The same cells serve every page, so what the previous page showed is cleared first. A
    // species not owned then keeps a visible cell with its name and balls hidden.
    for (plat::DisplayObject* part : {static_cast<plat::DisplayObject*>(name), ball, shiny})
      if (part) part->visible = false;
    const int n = PAGE_CELLS * (currentPage - 1) + i;
    cell->visible = n <= CATALOX_SIZE;
    if (n > CATALOX_SIZE) continue;
    const int m = zorvList[n - 1];
    if (m == NOT_OWNED) continue;
    if (name) {
      // A throwaway record, filled in just to look up the species name.
      profile_zorv species;
      species.num = n;
      F::getNameAndCost(species);
      name->text = species.name;
      name->visible = true;
    }
    if (ball) ball->visible = m == PLAIN || m == PLAIN_AND_SHINY;
    if (shiny) shiny->visible = m == SHINY || m == PLAIN_AND_SHINY;
  }
  if (missing) plat::log(who + ": the collection page lacks " + std::to_string(missing) + " cells");
}

// --- the achievements service

void screen_Catalox::send_Login_Call(const char* action, const char* wait_page) {
  if (!onlineProfile) {
    plat::log(who + ": no stored login; " + action + " not sent");
    return;
  }
  // Checked here as well as in send_Call, so that email and pass keep the login of the call in
  // flight.
  if (loader.busy()) return;
  email = onlineProfile->email;
  pass = onlineProfile->pass;
  send_Call(online_form::catalox_Link(), action, {{"Email", email}, {"Pass", pass}}, wait_page);
}

void screen_Catalox::init_Achievement() { send_Login_Call("checkAccount", "loading_info"); }

void screen_Catalox::init_Reward_One() {
  // The service hands the reward over once: a slot that could not take it leaves it waiting.
  if (auto p = live_Profile_For(currentProfile); p && !p->has_Free_ID()) {
    plat::log(who + ": slot " + std::to_string(p->myID) + " has no id left for a new creature; the reward is not asked for");
    // Nothing has been sent at this point; the service's error page doubles as the notice for a
    // full slot.
    go_To_Page("database_error");
    return;
  }
  send_Login_Call("get_Reward_One", "reward_get");
}

void screen_Catalox::received_Response(const plat::Answer& answer) {
  const online_form::answer_Fields a(answer);
  const bool failure = a.is("Result", "Failure");
  const bool success = a.is("Result", "Success");
  if (failure && a.is("Reason", "DatabaseConnection")) {
    go_To_Page("database_error");
  } else if (failure && a.is("Reason", "NotFound")) {
    go_To_Page("must_save");
  } else if (failure && a.is("Reason", "NoReward")) {
    go_To_Page("reward_no");
  } else if (success && a.is("Reason", "GetAchive")) {
    set_Achievement(a.text("Ach1"));
  } else if (success && a.is("Reason", "getPrize1")) {
    // The page is set before the grant, because get_Shiny_Skanvol may replace it with
    // database_error when no id can be taken.
    go_To_Page("reward_one");
    get_Shiny_Skanvol();
  }
  // Anything else leaves the waiting page up.
}

// Character k of the text drives the clip check_(k + 1). The text "10" puts check_1 on frame 1 and
// check_2 on frame 2; any character other than 0 counts like 1. Without a text the page still
// opens, with its marks untouched.
void screen_Catalox::set_Achievement(const std::optional<std::string>& ach1) {
  go_To_Page("my_achievements");
  if (!ach1 || !gfx_BG) return;
  // The service's text may be longer than the page has marks: only the marks there are set,
  // so the work is bounded by the art, never by the answer.
  size_t k = 0;
  for (; k < ach1->size(); ++k) {
    auto* check = gfx_BG->child_as<plat::Clip>("check_" + std::to_string(k + 1));
    if (!check) break;
    check->goto_and_stop((*ach1)[k] == '0' ? 2 : 1);
  }
  if (k < ach1->size())
    plat::log(who + ": the page holds " + std::to_string(k) + " achievement marks; " +
              std::to_string(ach1->size() - k) + " more not shown");
}

void screen_Catalox::get_Shiny_Skanvol() {
  // The answer may come after the screen was left and the slot loaded again.
  std::shared_ptr<profile> target = live_Profile_For(currentProfile);
  if (!target) {
    plat::log(who + ": no profile to grant the reward to");
    return;
  }
  auto z = std::make_shared<profile_zorv>();
  z->num = F::SKANVOL;
  F::getNameAndCost(*z);
  z->level = 1;
  z->experience = 0;
  z->move1 = finder_Attacks::NENOSH;
  z->move2 = finder_Attacks::TACKLE;
  z->move3 = finder_Attacks::HARDEN;
  z->move4 = finder_Attacks::BIND;
  z->numMoves = 4;
  z->moveSelected = 1;
  z->shiny = true;
  // The id is taken before the record joins the collection, so a creature without one never enters
  // the list.
  const std::optional<int> id = target->take_New_ID("the reward creature");
  if (!id) {
    go_To_Page("database_error");
    return;
  }
  z->id = *id;
  target->zorvList.push_back(std::move(z));
  // The creature is already in the loaded profile here, so a failed save leaves it in that list
  // and writes a log line.
  if (!target->save_Profile()) plat::log(who + ": the reward could not be saved");
}
