#pragma once
// Trading: a creature leaves one player's collection through the trading service and joins
// another's. The sender picks it, the screen uploads the slots, takes it out, saves and asks
// for a preview and a security code; the receiver types both and gets the creature.
//
// Between the removal and the confirmed codes the creature is kept in a pending-trade
// record (data/pending_trade.h): every outcome short of usable codes brings it back.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/stored_login.h"
#include "online/online_Screen.h"

class profile;
class profile_zorv;

class screen_Trading : public online_Screen {
 public:
  screen_Trading(std::shared_ptr<profile> currentProfile, std::shared_ptr<_obj> parent);

  // The accepted lengths of the two codes.
  static constexpr size_t PREVIEW_SHORT = 13, PREVIEW_LONG = 14, SECURITY_LENGTH = 4;

  std::shared_ptr<profile> currentProfile;
  std::optional<stored_login> onlineProfile;
  // The upload strings of the current call.
  std::optional<std::array<std::string, 3>> info;
  int currentPage = 1;
  plat::ClipPtr yourZorvel;
  std::shared_ptr<profile_zorv> zorvProfile;
  std::string previewCode, securityCode;

  // What an offer or an arrival carries once checked.
  struct offer {
    int num = 0;
    int level = 1;
    bool shiny = false;
    // The move of each field zorvMove1..4 as sent; 0 where it is empty, missing or unknown.
    std::array<int, 4> fields{};
    // The usable moves closed up, in field order, and their count.
    std::array<int, 4> moves{};
    int numMoves = 0;
  };
  // The creature of an answer, or none (with a log line) when it names no species with a
  // row or has no usable move. `evolve` applies the evolution on arrival first.
  static std::optional<offer> read_Offer(const plat::Answer& answer, bool evolve);
  // Whole decimal text, saturating at the int range; anything else 0.
  static int whole_Decimal(const std::optional<std::string>& text);

  void init_Select();
  void set_Your_Zorvel();
  void set_Block(const profile_zorv& record, plat::Clip& block);
  void init_Zorv_Select(const std::shared_ptr<profile_zorv>& record);
  void set_Profile();

  void init_Start_Trade();
  void save_Account();
  void init_Trade_Step_2();
  void create_Code();
  // Takes the chosen creature out of the slot's live profile, keeping its pending-trade
  // record, and saves both in one flush. False when it is no longer there.
  bool remove_Trade_Zorvel();
  std::string create_Zorv_Code() const;
  void init_Trade_Step_3();

  void init_Preview();
  void init_Security(const plat::Answer& answer);
  void init_Insert_Security();
  void init_Security_entered(const plat::Answer& answer);

  std::optional<std::array<std::string, 3>> get_Info();

  void received_Response(const plat::Answer& answer) override;
  void received_Response_2(const plat::Answer& answer);
  void received_Response_Preview(const plat::Answer& answer);
  void received_Response_Security(const plat::Answer& answer);
  void no_Internet(const std::string& error) override;

  // The picker's blocks of the page shown, with the collection index each shows.
  struct picker_Block {
    plat::ClipPtr clip;
    std::shared_ptr<profile_zorv> record;
  };
  const std::vector<picker_Block>& page_Blocks() const { return pageBlocks; }

 protected:
  plat::ClipPtr make_Art() override;
  void opened() override;
  bool press_Button(const plat::PointerEvent& event) override;
  std::shared_ptr<_obj> back_Screen() override;

 private:
  enum class call { none, save_Account, create_Code, preview, security };
  call sent = call::none;
  // The profile that lost the creature to the trade in flight; the creature comes back
  // there (or to the slot's live profile) unless the codes arrive.
  std::shared_ptr<profile> tradeProfile;
  // The slot and ticket of the trade out now: an import or a deletion ends it under us.
  int tradeSlot = 0;
  unsigned tradeTicket = 0;

  bool send(call which, const char* action, plat::Form fields, const char* wait_page);
  bool pressed_Arrow(const char* button, const plat::PointerEvent& event) const;
  // Brings the traded creature back to the end of the collection, record cleared, saved.
  void return_Trade_Zorvel(const std::string& why);
  // The trade is confirmed: the record goes.
  void finish_Trade();
  // The shared answer table of both receiving calls; true for "Success".
  bool receiving_Page(const plat::Answer& answer);
  void show_Creature(int num, bool shiny, int level, const std::string& name);
  std::vector<picker_Block> pageBlocks;
};
