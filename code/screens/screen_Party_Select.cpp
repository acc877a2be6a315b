/*
 * Lets the player fill the party from the collection and then starts the level. A creature stays
 * in the profile's zorvList while it is in the party; storage is simply the part of that list no
 * party slot points to, worked out again on each reset_All. mouse_Down remembers the pressed
 * creature, mouse_Move turns the press into a drag once the pointer has gone far enough, and
 * mouse_Up ends it as a drop or as a tap. Changes to the party or the collection must be followed
 * by reset_All, as the blocks and storage indices shown are copies.
 */
#include "screens/screen_Party_Select.h"

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "screens/popups_How_To_Select_Party.h"
#include "screens/screen_Challenge_Level_Select.h"
#include "levels/level_catalogue.h"
#include "screens/screen_Level_Select.h"

screen_Party_Select::screen_Party_Select(int level, std::shared_ptr<profile> profile,
                                         const std::shared_ptr<_obj>& parent, bool firstTime, int page,
                                         bool challengeMode)
    : _obj(parent),
      popup_Host<_obj>("screen_Party_Select", second_Popup::drops_Open_One),
      currentProfile(std::move(profile)),
      currentLevel(level),
      currentPage(page),
      firstTimeHere(firstTime),
      challengeMode(challengeMode) {
  name = "screen_Party_Select";
}

void screen_Party_Select::set_Up() {
  usingPhone = send_Msg("usingPhone").is_true();
  init();
}

void screen_Party_Select::init() {
  currentProfile->reset_Fight_List();
  // -1 asks for the first page; nothing below 1 can be shown.
  if (currentPage < 1) currentPage = 1;
  gfx_BG = plat::assets().make_clip("gfx_screen_party_select_v2");
  add_child(gfx_BG);
  reset_All();
  // The how-to popup needs three things: level 1, a caller that passed firstTime, and a profile
  // with levelUnlocked below 1. The true keeps the party art visible behind it.
  if (currentLevel == 1 && firstTimeHere && currentProfile->levelUnlocked < 1) {
    auto me = std::static_pointer_cast<screen_Party_Select>(self());
    add_Popup(make_obj<popups_How_To_Select_Party>(me), true);
  }
  currentProfile->save_Profile();
}

plat::Clip* screen_Party_Select::party_Block(int slot) const {
  return gfx_BG ? gfx_BG->child_as<plat::Clip>("block_" + std::to_string(slot + 1)) : nullptr;
}

// Redraws the party blocks, the start button and the storage page from the profile. It also
// replaces the clips and indices in pageBlocks, so anything taken from that list before the call
// is out of date after it.
void screen_Party_Select::reset_All() {
  auto& party = currentProfile->partyList;
  bool anyone = false;
  for (int k = 0; k < PARTY_SIZE; ++k) {
    plat::Clip* block = party_Block(k);
    if (!block) {
      plat::log("screen_Party_Select: the art has no block_" + std::to_string(k + 1));
      continue;
    }
    // A shorter list of a level's own reads as empty past its end.
    const auto& record = k < static_cast<int>(party.size()) ? party[static_cast<size_t>(k)] : nullptr;
    if (record) {
      anyone = true;
      set_Block(*record, *block);
    } else {
      block->goto_and_stop("empty");
      if (auto* up = block->child("upgrade_bg")) up->visible = false;
    }
    if (auto* tap = block->child("tapIn")) tap->visible = false;
  }
  // One filled slot is enough to start; the flag and the dimmed button are set from the same count
  // so they agree.
  startEnabled = anyone;
  if (auto* start = gfx_BG->child("start_butt")) start->alpha = anyone ? 1.0 : START_DIM;
  set_Your_Zorvel();
}

// Keeps the order of zorvList, which is why moving a record inside that list also moves it on the
// page.
void screen_Party_Select::reset_Storage_List() {
  storageZorvel.clear();
  for (const auto& record : currentProfile->zorvList)
    if (record && !inParty(record.get())) storageZorvel.push_back(record);
}

void screen_Party_Select::set_Your_Zorvel() {
  plat::DisplayObject* area = gfx_BG->child("bg_your_zorvel");
  if (!area) {
    plat::log("screen_Party_Select: the art has no bg_your_zorvel; storage is not shown");
    area = gfx_BG.get();
  }
  // The old container is passed in so that it can be replaced. pageBlocks is cleared with it,
  // since its entries point to the blocks of the old one.
  yourZorvel = storage_Grid::replace_Container(*area, yourZorvel);
  pageBlocks.clear();

  reset_Storage_List();
  const int stored = static_cast<int>(storageZorvel.size());
  // The page that set_Arrows returns replaces the one asked for, and the range below is worked out
  // from it, so the arrows and the blocks agree.
  currentPage = storage_Grid::set_Arrows(stored, currentPage, gfx_BG->child("arrow_left"), gfx_BG->child("arrow_right"));

  const storage_Grid::page_Range shown = storage_Grid::page_Range_Of(stored, currentPage);
  for (int i = shown.first; i < shown.end; ++i) {
    // i is the index in the whole of storage and i - shown.first the place on this page.
    // pageBlocks keeps the first, so a press or a drop leads straight back to the storageZorvel
    // entry.
    auto block = storage_Grid::add_Block(*yourZorvel, i, i - shown.first);
    set_Block(*storageZorvel[static_cast<size_t>(i)], *block);
    pageBlocks.push_back({block, i});
  }
}

void screen_Party_Select::set_Block(const profile_zorv& record, plat::Clip& block) {
  block.goto_and_stop(1);
  // The picture's frame label is the species number, with an s in front for a shiny one: number 25
  // gives "25", or "s25" when shiny.
  if (auto* picture = block.child_as<plat::Clip>("zorv_actual"))
    picture->goto_and_stop((record.shiny ? "s" : "") + std::to_string(record.num));
  if (auto* level = block.child_as<plat::TextField>("zorv_Level")) level->text = "Lvl" + std::to_string(record.level);
  // The next level costs five times its number. At level 7 that is (7 + 1) * 5 = 40, so with 39
  // the mark is visible but held on frame 1, and with 40 it is left running.
  if (auto* up = block.child_as<plat::Clip>("upgrade_bg")) {
    up->visible = check_Upgrade(record);
    // Still while the player cannot pay for the level.
    if (up->visible && currentProfile->money < (record.level + 1) * 5) up->goto_and_stop(1);
  }
  if (auto* tap = block.child_as<plat::Clip>("tapIn")) {
    tap->goto_and_stop(1);
    tap->visible = false;
  }
}

// Compares addresses, not contents, so two creatures with equal values are still told apart.
bool screen_Party_Select::inParty(const profile_zorv* record) const {
  const auto& party = currentProfile->partyList;
  return std::any_of(party.begin(), party.end(), [&](const auto& p) { return p.get() == record; });
}

// Empties the slot instead of erasing it, so the other members keep their slot numbers.
void screen_Party_Select::removeFromParty(const profile_zorv* record) {
  for (auto& p : currentProfile->partyList)
    if (p.get() == record) p = nullptr;
}

// A short party list is first filled up with empty slots, so that the slot can be written. The
// creature replaced is not touched otherwise: once no slot points to it, the next
// reset_Storage_List finds it in zorvList again.
void screen_Party_Select::swap_Zorvel(int slot, const std::shared_ptr<profile_zorv>& record) {
  auto& party = currentProfile->partyList;
  if (party.size() < PARTY_SIZE) party.resize(PARTY_SIZE);
  party[static_cast<size_t>(slot)] = record;
}

// The index counts storage entries, while the move is made in zorvList, which also holds the party
// members. The target is therefore remembered as a record and looked up again after the erase has
// shifted positions. With A B C D all in storage, dropping D on index 1 gives A D B C, and
// dropping A on index 2 gives B A C D. A bad index, a drop on itself or a record not in the
// collection changes nothing.
void screen_Party_Select::swap_Storage_Zorvel(int index, const std::shared_ptr<profile_zorv>& record) {
  if (index < 0 || index >= static_cast<int>(storageZorvel.size())) return;
  const auto target = storageZorvel[static_cast<size_t>(index)];
  if (target == record) return;
  auto& list = currentProfile->zorvList;
  auto from = std::find(list.begin(), list.end(), record);
  if (from == list.end()) return;
  list.erase(from);
  list.insert(std::find(list.begin(), list.end(), target), record);
}

plat::Point screen_Party_Select::drag_Point(plat::Point finger) const {
  return {finger.x, finger.y - (usingPhone ? PHONE_LIFT : 0)};
}

bool screen_Party_Select::run() {
  if (auto popup = currentPopup) return popup->run();
  return false;
}

bool screen_Party_Select::mouse_Down(const plat::PointerEvent& event) {
  originalMouse = event.stage;
  // Clears what is left of an earlier press or drag, even when the popup then takes this press.
  end_Drag();
  if (auto popup = currentPopup) return popup->mouse_Down(event);

  const plat::DisplayObject* target = event.target.get();
  bool found = false;
  for (int k = 0; k < PARTY_SIZE && !found; ++k) {
    plat::Clip* block = party_Block(k);
    if (!block || !block->contains(target)) continue;
    const auto& party = currentProfile->partyList;
    if (k < static_cast<int>(party.size())) currentPressedZorv = party[static_cast<size_t>(k)];
    found = true;
  }
  // An empty party slot leaves currentPressedZorv null, so the search goes on through storage and
  // then the buttons.
  if (!currentPressedZorv) {
    for (const storage_Block& b : pageBlocks) {
      if (!b.clip->contains(target)) continue;
      currentPressedZorv = storageZorvel[static_cast<size_t>(b.index)];
      break;
    }
  }
  // Tap or drag is still open here; mouse_Move and mouse_Up decide it from the remembered creature
  // and originalMouse.
  if (currentPressedZorv) return true;

  auto pressed = [&](const char* control) { return child_Contains_Target(*gfx_BG, control, event); };
  auto shown = [&](const char* arrow) {
    const plat::DisplayObject* a = gfx_BG->child(arrow);
    return a && a->visible;
  };
  if (pressed("start_butt") && startEnabled) {
    get_Level();
    return true;
  }
  if (pressed("back_butt")) {
    back_Pressed();
    return true;
  }
  if (pressed("butt_right") && shown("arrow_right")) {
    ++currentPage;
    reset_All();
    return true;
  }
  if (pressed("butt_left") && shown("arrow_left")) {
    --currentPage;
    reset_All();
    return true;
  }
  return false;
}

bool screen_Party_Select::mouse_Move(const plat::PointerEvent& event) {
  if (!currentPressedZorv) return false;
  if (!draggingZorv) {
    // Both axes must stay within 40 for the press to remain a tap. A move of 30 right and 30 down
    // is still a tap, and so is exactly 40; 41 on one axis starts the drag.
    if (std::abs(event.stage.x - originalMouse.x) <= DRAG_START &&
        std::abs(event.stage.y - originalMouse.y) <= DRAG_START)
      return false;
    draggingZorv = plat::assets().make_clip("butt_zorv");
    draggingZorv->name = "draggingZorv";
    // The copy lies near the pointer, so it is kept from becoming the target of pointer events
    // itself.
    draggingZorv->mouse_enabled = false;
    draggingZorv->mouse_children = false;
    set_Block(*currentPressedZorv, *draggingZorv);
    add_child(draggingZorv);
  }
  const plat::Point at = stage_to_local(drag_Point(event.stage));
  draggingZorv->x = at.x;
  draggingZorv->y = at.y;
  return true;
}

bool screen_Party_Select::mouse_Up(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Up(event);
  if (draggingZorv) {
    // The drop is judged by where the copy stands, not by the finger. On a phone a finger at y 300
    // has the copy at 230, and 230 is what counts.
    drop(draggingZorv->local_to_stage({0, 0}));
    return true;
  }
  if (!currentPressedZorv) return false;
  auto creature = std::move(currentPressedZorv);
  currentPressedZorv = nullptr;
  if (!open_Creature_Screen) {
    plat::log("screen_Party_Select: the creature screen is not part of this build; tap on " + creature->name +
              " ignored");
    return true;
  }
  auto next = open_Creature_Screen(currentLevel, currentProfile, creature, parent_Obj(), currentPage, challengeMode);
  if (next)
    send_Msg(Msg("change_Screen", next));
  else
    plat::log("screen_Party_Select: the creature screen was not built");
  return true;
}

// The creature first leaves its party slot and everything is redrawn, so the drop is tested
// against blocks that already show it in storage. A party block wins over a storage block. Dropped
// on neither, a former party member simply stays in storage, and a stored creature keeps its
// place.
void screen_Party_Select::drop(plat::Point at) {
  // Hold the creature: the blocks that showed it are rebuilt below.
  const auto record = currentPressedZorv;
  removeFromParty(record.get());
  reset_All();
  bool placed = false;
  for (int k = 0; k < PARTY_SIZE; ++k) {
    plat::Clip* block = party_Block(k);
    if (!block || !block->stage_bounds().contains(at)) continue;
    swap_Zorvel(k, record);
    reset_All();
    placed = true;
    break;
  }
  if (!placed) {
    for (const storage_Block& b : pageBlocks) {
      if (!b.clip->stage_bounds().contains(at)) continue;
      swap_Storage_Zorvel(b.index, record);
      // This rebuilds pageBlocks, the very list being walked, so the loop must end without
      // touching b again.
      reset_All();
      currentProfile->save_Profile();
      break;
    }
  }
  end_Drag();
}

// Ends a press as well as a drag, and can be called when neither is going on.
void screen_Party_Select::end_Drag() {
  if (draggingZorv) {
    plat::keep_alive(draggingZorv);
    draggingZorv->remove_from_parent();
    draggingZorv = nullptr;
  }
  currentPressedZorv = nullptr;
}

void screen_Party_Select::get_Level() {
  // Story levels, and challenge 4 in challenge mode; the catalogue knows what is built.
  const bool challenge = challengeMode && currentLevel == 4;
  if (challengeMode && !challenge) {
    plat::log("screen_Party_Select: no level screen for level " + std::to_string(currentLevel));
    return;
  }
  auto level = levels::build_Level(challenge ? levels::level_Kind::challenge : levels::level_Kind::story,
                                   currentLevel, currentProfile, parent_Obj());
  if (!level) {
    plat::log("screen_Party_Select: level " + std::to_string(currentLevel) + " is not built; the start button does nothing");
    return;
  }
  // Saved only once the level exists, just before the screen is left; a failed start returns
  // earlier.
  currentProfile->save_Profile();
  send_Msg(Msg("change_Screen", level));
}

void screen_Party_Select::back_Pressed() {
  auto parent = parent_Obj();
  std::shared_ptr<_obj> next;
  if (challengeMode)
    next = make_obj<screen_Challenge_Level_Select>(currentProfile, parent);
  else
    next = make_obj<screen_Level_Select>(currentProfile, parent);
  send_Msg(Msg("change_Screen", next));
}

void screen_Party_Select::add_Popup(const std::shared_ptr<_obj>& popup, bool keepBackground) {
  if (!popup) return;
  // popup_Shown reads this flag to decide whether the art stays visible, so it must be set before
  // the popup is opened.
  keepBackground_ = keepBackground;
  open_Popup(popup);
}

void screen_Party_Select::remove_Popup() { close_Current_Popup(); }

void screen_Party_Select::popup_Shown() {
  if (gfx_BG) gfx_BG->visible = keepBackground_;
}

void screen_Party_Select::popup_Closed() {
  if (gfx_BG) gfx_BG->visible = true;
}
