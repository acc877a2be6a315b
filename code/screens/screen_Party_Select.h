#pragma once
// The party selection in front of every story level and challenge 4: six party blocks
// above a paged grid of the rest of the collection (storage). Creatures are dragged
// between them, or within storage to reorder the collection; a tap opens the creature.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/profile.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "screens/storage_Grid.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class screen_Party_Select : public _obj, public popup_Host<_obj> {
 public:
  static constexpr int PARTY_SIZE = 6;
  static constexpr int PER_PAGE = storage_Grid::PER_PAGE;
  static constexpr double DRAG_START = 40;
  // The dragged copy stands this far above the finger on a phone, so the finger does not hide it.
  static constexpr double PHONE_LIFT = 70;
  static constexpr double START_DIM = 0.3;

  // Builds the creature screen for a tap: (level, profile, creature, parent, page,
  // challengeMode). Set by the creature screen's layer at start-up; while unset a tap only logs.
  using creature_Screen_Maker =
      std::function<std::shared_ptr<_obj>(int, std::shared_ptr<profile>, std::shared_ptr<profile_zorv>,
                                          std::shared_ptr<_obj>, int, bool)>;
  static inline creature_Screen_Maker open_Creature_Screen;

  screen_Party_Select(int level, std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& parent,
                      bool firstTime = true, int page = -1, bool challengeMode = false);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<profile> currentProfile;
  plat::ClipPtr yourZorvel;
  plat::Point originalMouse;
  int currentLevel;
  std::vector<std::shared_ptr<profile_zorv>> storageZorvel;
  std::shared_ptr<profile_zorv> currentPressedZorv;
  plat::ClipPtr draggingZorv;
  int currentPage;
  bool usingPhone = false;
  bool firstTimeHere;
  bool challengeMode;
  // The start button works only while the party holds someone; kept as a flag, not read off the alpha.
  bool startEnabled = false;

  void set_Up() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  bool mouse_Move(const plat::PointerEvent& event) override;
  bool mouse_Up(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  // One popup at a time (popup_Host): a second drops the open one. The art is hidden while
  // one is open, unless keepBackground.
  void add_Popup(const std::shared_ptr<_obj>& popup, bool keepBackground = false);
  // With no popup open, only a debug line.
  void remove_Popup();

  void init();
  void reset_All();
  void set_Your_Zorvel();
  void reset_Storage_List();
  void set_Block(const profile_zorv& record, plat::Clip& block);
  bool check_Upgrade(const profile_zorv& record) const { return record.ready_To_Level(); }
  bool inParty(const profile_zorv* record) const;
  void removeFromParty(const profile_zorv* record);
  // Puts the record into party slot 0..5; whoever was there goes back to storage.
  void swap_Zorvel(int slot, const std::shared_ptr<profile_zorv>& record);
  // Moves the record in the collection to stand just before storage entry `index`.
  void swap_Storage_Zorvel(int index, const std::shared_ptr<profile_zorv>& record);
  void get_Level();

  // The party block of slot 0..5, or none.
  plat::Clip* party_Block(int slot) const;
  // The storage blocks of the page shown, with the storage index each shows.
  struct storage_Block {
    plat::ClipPtr clip;
    int index;
  };
  const std::vector<storage_Block>& page_Blocks() const { return pageBlocks; }
  // Where a storage entry's block stands in the storage area.
  static plat::Point block_Position(int indexOnPage) { return storage_Grid::block_Position(indexOnPage); }

 private:
  // --- popup_Host: the art follows the popup.
  void popup_Shown() override;
  void popup_Closed() override;
  bool keepBackground_ = false;

  void drop(plat::Point at);
  void end_Drag();
  plat::Point drag_Point(plat::Point finger) const;
  std::vector<storage_Block> pageBlocks;
};
