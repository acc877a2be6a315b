#pragma once
// The evolution stones in the inventory that the creature's species accepts. Using one
// takes it from the inventory and starts the evolution; it is gone even if that is stopped.
#include <memory>
#include <string>
#include <vector>

#include "data/profile.h"
#include "screens/select_popup.h"

class select_popup_item : public select_popup {
 public:
  static constexpr int SLOTS = 4;

  struct item_Row {
    int num;
    int amount;
  };

  select_popup_item(const std::shared_ptr<screen_Zorv_Check_New>& screen, std::shared_ptr<profile_zorv> record,
                    std::shared_ptr<profile> slot)
      : select_popup(screen), currentProfile(std::move(slot)), zorvProfile(std::move(record)) {
    name = "select_popup_item";
  }

  std::shared_ptr<profile> currentProfile;
  std::shared_ptr<profile_zorv> zorvProfile;
  std::vector<item_Row> itemList;
  std::vector<item_Row> tempItemList;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void set_Items();
  // The next unshown row, or none.
  const item_Row* get_Next_Item();
  void use_Item(const item_Row& row);
  void do_Evolve();

  // Whether species `num` evolves with stone `item`.
  static bool can_use_item(int num, int item);
  // "Duskel" .. "Pyrrin"; "" for an id that is no stone.
  static std::string stone_Name(int item);
};
