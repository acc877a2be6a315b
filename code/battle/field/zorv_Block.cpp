/*
 * Draws a party record into a HUD block clip on construction, finding the parts by name and
 * passing over those the clip lacks.
 */
#include "battle/field/zorv_Block.h"

#include "data/profile_zorv.h"
#include "platform/log.h"
#include "platform/text_field.h"

zorv_Block::zorv_Block(std::shared_ptr<profile_zorv> record, plat::Clip& b) : block(&b), zorvProfile(std::move(record)) {
  reset();
}

void zorv_Block::reset() {
  if (!zorvProfile) return;
  const profile_zorv& r = *zorvProfile;
  // Frames are labelled by number, with an "s" in front for shiny: 25 or s25.
  if (auto* picture = block->child_as<plat::Clip>("zorv"))
    picture->goto_and_stop((r.shiny ? "s" : "") + std::to_string(r.num));
  if (auto* lvl = block->child_as<plat::TextField>("lvl")) lvl->text = "Lvl " + std::to_string(r.level);
  if (auto* up = block->child("zorvUp")) up->visible = r.ready_To_Level();
  if (block->current_frame() == 1) {
    auto* bar = block->child("expBar");
    if (auto* actual = bar ? bar->child("actual") : nullptr) actual->scale_x = r.get_Exp_Scale();
  }
}

bool zorv_Block::need_Upgrade() const {
  // Reads the mark as last drawn, not the record.
  auto* up = block->child("zorvUp");
  return up && up->visible;
}
