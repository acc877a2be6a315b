/*
 * Builds the "test_scene" clip and wires it to the stage, whose single press and frame handlers
 * drive it from then on. A press either focuses the input field or counts a button press, turns
 * the page and starts the effect; the frame handler hides the effect again once it has played out.
 * Both handlers hold the scene weakly, so the caller must keep the returned pointer for them to
 * act.
 */
#include "host/window/test_scene.h"

#include <string>

#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/text_field.h"

namespace host {

std::shared_ptr<plat::DisplayObject> make_test_scene() {
  auto scene = plat::assets().make_clip("test_scene");
  if (auto* fx = scene->child_as<plat::Clip>("fx")) {
    fx->visible = false;
    fx->mouse_enabled = false;
    fx->goto_and_stop("end");
  }
  std::weak_ptr<plat::Clip> weak = scene;
  auto presses = std::make_shared<int>(0);
  auto& stage = plat::stage();
  stage.on_press = [weak, presses](const plat::PointerEvent& e) {
    auto s = weak.lock();
    if (!s || !e.target) return;
    auto* input = s->child_as<plat::TextField>("name_input");
    if (input && e.target.get() == input) {
      plat::stage().set_focus(std::static_pointer_cast<plat::TextField>(input->ptr()));
      return;
    }
    plat::DisplayObject* button = s->child("butt_test");
    if (!button || !button->contains(e.target.get())) return;
    plat::log("test scene: button pressed");
    ++*presses;
    if (auto* info = s->child_as<plat::TextField>("info"))
      info->text = "Pressed " + std::to_string(*presses) + (*presses == 1 ? " time" : " times");
    // Frames count from 1, so the modulo wraps the last page to the first: of 3 pages, 2 gives 3
    // and 3 gives 1.
    if (auto* pages = s->child_as<plat::Clip>("pages"))
      pages->goto_and_stop(pages->current_frame() % pages->total_frames() + 1);
    if (auto* fx = s->child_as<plat::Clip>("fx")) {
      fx->visible = true;
      fx->goto_and_play(1);
    }
  };
  stage.on_frame = [weak] {
    auto s = weak.lock();
    if (!s) return;
    // The effect is over once it stands on its "end" label.
    if (auto* fx = s->child_as<plat::Clip>("fx"); fx && fx->visible && fx->current_label() == "end" && !fx->is_playing())
      fx->visible = false;
  };
  return scene;
}

}  // namespace host
