#include "screens/move_Display_Name.h"

#include "moves/move_names.h"
#include "platform/log.h"

std::string move_Display_Name(int moveId) {
  const std::string_view name = get_Move_Name(moveId);
  if (name.empty()) plat::log("move_Display_Name: no move has the id " + std::to_string(moveId));
  return std::string(name);
}
