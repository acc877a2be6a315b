/*
 * Places creature blocks in a paged grid and works out which entries and arrows a page needs.
 * Nothing is remembered between calls: the caller keeps the page number and should go on with the
 * one set_Arrows returns.
 */
#include "screens/storage_Grid.h"

#include <algorithm>
#include <string>

#include "platform/assets.h"

namespace storage_Grid {

plat::Point block_Position(int indexOnPage) {
  // Position 7 is column 2, row 1, which gives x = 114 + 174 = 288 and y = 40 + 80 = 120.
  const int column = indexOnPage / PER_COLUMN, row = indexOnPage % PER_COLUMN;
  return {FIRST_X + STEP_X * column, FIRST_Y + STEP_Y * row};
}

int set_Arrows(int count, int page, plat::DisplayObject* left, plat::DisplayObject* right) {
  auto show = [](plat::DisplayObject* arrow, bool on) {
    if (arrow) arrow->visible = on;
  };
  // Both are shown first, so an arrow hidden for an earlier page comes back.
  show(left, true);
  show(right, true);
  if (count <= PER_PAGE) {
    show(left, false);
    show(right, false);
    return 1;
  }
  if (page == 1)
    show(left, false);
  else if (page * PER_PAGE >= count)
    show(right, false);
  return page;
}

page_Range page_Range_Of(int count, int page) {
  // With 50 entries, page 3 runs from 42 to 50, not to 63.
  const int first = (page - 1) * PER_PAGE;
  return {first, std::min(first + PER_PAGE, count)};
}

plat::ClipPtr replace_Container(plat::DisplayObject& area, const plat::ClipPtr& previous) {
  auto fresh = std::make_shared<plat::Clip>();
  fresh->name = "yourZorvel";
  if (previous) {
    fresh->x = previous->x;
    fresh->y = previous->y;
    previous->remove_from_parent();
  }
  area.add_child(fresh);
  return fresh;
}

plat::ClipPtr add_Block(plat::Clip& container, int index, int indexOnPage) {
  auto block = plat::assets().make_clip("butt_zorv");
  block->name = "block_storage_" + std::to_string(index);
  const plat::Point at = block_Position(indexOnPage);
  block->x = at.x;
  block->y = at.y;
  container.add_child(block);
  return block;
}

}  // namespace storage_Grid
