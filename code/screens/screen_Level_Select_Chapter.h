#pragma once
// The chapter screens: one card per story level, each opening the party selection.
#include <memory>

#include "screens/card_strip.h"

class screen_Level_Select_Chapter : public card_Strip {
 public:
  // The last story level; a card past it is shown but leads nowhere yet.
  static constexpr int LAST_STORY_LEVEL = 14;

  using card_Strip::card_Strip;

 protected:
  bool is_Locked(int number) const override;
  void open_Card(int number) override;
  std::shared_ptr<_obj> make_Back_Screen() override;
};

class screen_Level_Select_Chapter_1 : public screen_Level_Select_Chapter {
 public:
  screen_Level_Select_Chapter_1(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root);

 protected:
  plat::ClipPtr make_Art() override;
};

class screen_Level_Select_Chapter_2 : public screen_Level_Select_Chapter {
 public:
  screen_Level_Select_Chapter_2(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root);

 protected:
  plat::ClipPtr make_Art() override;
};

class screen_Level_Select_Chapter_3 : public screen_Level_Select_Chapter {
 public:
  screen_Level_Select_Chapter_3(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root);

 protected:
  plat::ClipPtr make_Art() override;
};
