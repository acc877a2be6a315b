#pragma once
// The paged grid of creature blocks shared by the party screen's storage and the trading
// picker: 21 blocks a page, seven columns of three filled column by column, two page arrows.
#include <memory>

#include "platform/clip.h"
#include "platform/geometry.h"

namespace storage_Grid {

inline constexpr int PER_PAGE = 21;
inline constexpr int PER_COLUMN = 3;
inline constexpr double FIRST_X = 114, FIRST_Y = 40, STEP_X = 87, STEP_Y = 80;

// Where the block of page position 0..20 stands in the block container.
plat::Point block_Position(int indexOnPage);

// Shows the arrows the page needs: none when everything fits on one page (which is then
// page 1), no left arrow on page 1, no right arrow on the last page. Returns the page to show.
int set_Arrows(int count, int page, plat::DisplayObject* left, plat::DisplayObject* right);

// The first index of `page` and one past its last, for `count` entries.
struct page_Range {
  int first, end;
};
page_Range page_Range_Of(int count, int page);

// A fresh block container in `area`, where `previous` stood; `previous` is taken out.
plat::ClipPtr replace_Container(plat::DisplayObject& area, const plat::ClipPtr& previous);

// A new `butt_zorv` block named "block_storage_" + the index in the whole list, put into
// the container at its page position.
plat::ClipPtr add_Block(plat::Clip& container, int index, int indexOnPage);

}  // namespace storage_Grid
