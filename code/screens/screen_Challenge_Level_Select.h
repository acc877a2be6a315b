#pragma once
// The challenge select: one card per challenge level. Entering it empties the party.
#include <memory>

#include "screens/card_strip.h"

class screen_Challenge_Level_Select : public card_Strip {
 public:
  screen_Challenge_Level_Select(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root);

  void set_Up() override;

 protected:
  plat::ClipPtr make_Art() override;
  bool is_Locked(int number) const override;
  void open_Card(int number) override;
  std::shared_ptr<_obj> make_Back_Screen() override;
};
