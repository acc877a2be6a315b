/*
 * Lists the evolution stones in a profile's inventory that the creature's species accepts, and
 * spends one when its button is pressed. init fills the slots through set_Items; a press is traced
 * back to a row by the name of the slot holding the button, then use_Item takes the stone and
 * do_Evolve hands over to the creature screen. itemList stays whole to serve presses, while
 * tempItemList is used up as the slots are filled.
 */
#include "screens/select_popup_item.h"

#include <algorithm>
#include <array>

#include "data/finder_Name_Cost.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "screens/numbered_name.h"
#include "screens/screen_Zorv_Check_New.h"

namespace {

struct stone_User {
  int num;
  int stone;
};
using N = finder_Name_Cost;
constexpr std::array<stone_User, 10> STONE_USERS = {{
    {N::STERKUN, N::CRACKEL},
    {N::PLOSTAZ, N::PYRRIN},
    {N::THAZIZAX, N::PYRRIN},
    {N::SLANUX, N::DUSKEL},
    {N::GOLVAR, N::DUSKEL},
    {N::VOLDONEV, N::DUSKEL},
    {N::GLAMBUTH, N::DUSKEL},
    {N::NOZOLESK, N::YULVAZ},
    {N::BLOBIR, N::BREVITE},
    {N::KATIDAX, N::BREVITE},
}};
// Indexed by the distance from DUSKEL, so the order here must follow the ids, which have to run
// without a gap from DUSKEL to PYRRIN.
constexpr std::array<const char*, 5> STONE_NAMES = {"Duskel", "Brevite", "Crackel", "Yulvaz", "Pyrrin"};

}  // namespace

bool select_popup_item::can_use_item(int num, int item) {
  return std::any_of(STONE_USERS.begin(), STONE_USERS.end(),
                     [&](const stone_User& u) { return u.num == num && u.stone == item; });
}

std::string select_popup_item::stone_Name(int item) {
  if (item < N::DUSKEL || item > N::PYRRIN) return {};
  return STONE_NAMES[static_cast<size_t>(item - N::DUSKEL)];
}

plat::ClipPtr select_popup_item::get_Graphic() { return plat::assets().make_clip("popup_item"); }

void select_popup_item::init() {
  select_popup::init();
  set_Items();
}

void select_popup_item::set_Items() {
  std::vector<int> copy = currentProfile->inventory;
  itemList.clear();
  for (size_t i = 0; i < copy.size(); ++i) {
    const int item = copy[i];
    if (!can_use_item(zorvProfile->num, item)) continue;
    // Later copies of the same stone are cut out of the working copy and counted, so each kind
    // gets one row. With 7, 9, 7, 7 and i = 0, the tail keeps 9, two entries fall off the end, and
    // amount is 1 + 2 = 3.
    const auto later = std::remove(copy.begin() + static_cast<std::ptrdiff_t>(i) + 1, copy.end(), item);
    const int amount = 1 + static_cast<int>(copy.end() - later);
    copy.erase(later, copy.end());
    itemList.push_back({item, amount});
  }
  tempItemList = itemList;
  for (int k = 1; k <= SLOTS; ++k) {
    auto* slot = part("item_" + std::to_string(k));
    if (!slot) continue;
    auto* text = slot->child_as<plat::TextField>("item_name");
    auto* use = slot->child("use_butt");
    const item_Row* row = get_Next_Item();
    if (use) use->visible = row != nullptr;
    if (!text) continue;
    if (row)
      text->text = stone_Name(row->num) + " x" + std::to_string(row->amount);
    else
      text->text = k == 1 ? "No useable items." : "";
  }
}

const select_popup_item::item_Row* select_popup_item::get_Next_Item() {
  // With three rows in itemList and two left in tempItemList, one has been shown and itemList[1]
  // is returned. The pointer holds until itemList is next rebuilt.
  if (tempItemList.empty()) return nullptr;
  // The rows of itemList stay put; tempItemList only counts how many are shown.
  const size_t shownSoFar = itemList.size() - tempItemList.size();
  tempItemList.erase(tempItemList.begin());
  return &itemList[shownSoFar];
}

bool select_popup_item::mouse_Down(const plat::PointerEvent& event) {
  const plat::Clip* pressed = pressed_In_List(event);
  if (!pressed) return false;
  if (pressed->name == "done_butt") {
    remove_Me();
    return true;
  }
  if (pressed->name != "use_butt") return false;
  const plat::DisplayObject* holder = pressed->parent();
  const std::string slotName = holder ? holder->name : "";
  const int k = numbered_Name(slotName, "item");
  // Slot k shows row k - 1, so a slot beyond the list has no stone. The press still counts as
  // handled.
  if (k < 1 || k > SLOTS || k > static_cast<int>(itemList.size())) {
    plat::log(name + ": use_butt in '" + slotName + "' holds no stone; nothing used");
    return true;
  }
  use_Item(itemList[static_cast<size_t>(k - 1)]);
  return true;
}

void select_popup_item::use_Item(const item_Row& row) {
  auto& inv = currentProfile->inventory;
  // Only the first match goes; further stones of the kind stay in the inventory.
  if (auto it = std::find(inv.begin(), inv.end(), row.num); it != inv.end()) {
    inv.erase(it);
    plat::log("got rid of item");
  }
  do_Evolve();
}

void select_popup_item::do_Evolve() {
  // Locked before the popup is removed, so the screen stays alive for the call below.
  auto s = screen.lock();
  remove_Me();
  if (s) s->show_Evolve();
}
