/*
 * Both functions end in one change_Screen message sent through the current screen, and the answer
 * to it becomes the result.
 */
#include "screens/open_screen.h"

#include <string>

#include "platform/log.h"
#include "shell/screen_factory.h"

bool change_To(_obj& from, std::shared_ptr<_obj> next, std::string_view who) {
  if (!next) {
    plat::log(std::string(who) + ": no screen to change to");
    return false;
  }
  return from.send_Msg(Msg("change_Screen", std::move(next))).is_true();
}

bool open_Screen(_obj& from, std::string_view name, std::shared_ptr<_obj> profile, std::shared_ptr<_obj> root) {
  auto next = screen_factory::make(name, std::move(profile), std::move(root));
  // Returning here keeps change_To from logging the same miss a second time.
  if (!next) return false;
  return change_To(from, std::move(next), name);
}
