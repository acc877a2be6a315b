#pragma once
// The story map: one card per chapter.
#include <memory>
#include <string>

#include "screens/card_strip.h"

class screen_Level_Select : public card_Strip {
 public:
  screen_Level_Select(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root);

  // The edition the root answers to "sponsor"; it picks the map's frame.
  std::string sponsor;

 protected:
  plat::ClipPtr make_Art() override;
  void prepare_Art() override;
  bool is_Locked(int number) const override;
  void open_Card(int number) override;
  std::shared_ptr<_obj> make_Back_Screen() override;
};
