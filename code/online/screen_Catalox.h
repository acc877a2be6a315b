#pragma once
// The catalogue: which of the 151 catalogue species the slot owns, plain and shiny, worked
// out on the device; and the player's achievements and reward, fetched from the
// achievements service with the stored login. Opened from the hub once the player has a
// stored login and has won the first three challenge levels.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/stored_login.h"
#include "online/online_Screen.h"

class profile;

class screen_Catalox : public online_Screen {
 public:
  static constexpr int CATALOX_SIZE = 151;
  static constexpr int PAGE_CELLS = 40;
  static constexpr int LAST_PAGE = 4;
  static constexpr int CHALLENGES_TO_OPEN = 3;

  // What the collection view knows of one species.
  enum mark : int { NOT_OWNED = 0, PLAIN_AND_SHINY = 1, PLAIN = 2, SHINY = 3 };

  screen_Catalox(std::shared_ptr<profile> currentProfile, std::shared_ptr<_obj> root);

  std::shared_ptr<profile> currentProfile;
  // The login read when the screen opened.
  std::optional<stored_login> onlineProfile;
  int currentPage = 1;
  // The collection view's marks, species n at n - 1; built afresh on every press of
  // collection_butt, never the profile's own collection.
  std::vector<int> zorvList;

  void init_Collection();
  void create_Collection_List();
  // Owning a later stage of an evolution line marks the earlier stages too.
  static void fill_Out_List(std::vector<int>& marks);
  // `line` lists species numbers from the last stage to the first.
  static void fill_Out(std::vector<int>& marks, std::initializer_list<int> line);
  static int union_Of(int a, int b);
  void populate_Collection();

  void init_Achievement();
  void init_Reward_One();
  void set_Achievement(const std::optional<std::string>& ach1);
  // The reward creature, added to the slot's live profile and saved at once.
  void get_Shiny_Skanvol();

  void received_Response(const plat::Answer& answer) override;

 protected:
  plat::ClipPtr make_Art() override;
  void opened() override;
  bool press_Button(const plat::PointerEvent& event) override;
  std::shared_ptr<_obj> back_Screen() override;

 private:
  void send_Login_Call(const char* action, const char* wait_page);
  // A page arrow that is there and shown.
  bool pressed_Arrow(const char* button, const plat::PointerEvent& event) const;
};
