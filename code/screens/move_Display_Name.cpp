#include "screens/move_Display_Name.h"

#include "battle/effects/attack.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

std::string move_Display_Name(int moveId) {
  // A move built without a user only carries its name and writes nothing.
  if (auto move = finder_Attacks::get_Attack(moveId, nullptr)) return move->myName;
  plat::log("move_Display_Name: no move has the id " + std::to_string(moveId));
  return {};
}
