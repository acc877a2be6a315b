// Every form's text fields take typing through the stage up to their length and no further,
// so what a player types past the limit never reaches a request.
#include <string>

#include "data/stored_login.h"
#include "online/screen_Mystery_Gift.h"
#include "online/screen_Trading.h"
#include "screens/register_screens.h"
#include "trading_fixture.h"

namespace online_testing {
namespace {

class TypedLimits : public TradingTest {};

TEST_F(TypedLimits, EachFormCutsWhatIsTypedAtItsFieldsLength) {
  struct Case {
    const char* screen;
    bool stored_login;  // the account form shows its fields only without one
    const char* field;
    size_t limit;
  };
  const Case cases[] = {
      {"screen_Profile_Save", false, "email_input", 64},   {"screen_Profile_Save", false, "pass_input", 64},
      {"screen_Profile_Save", false, "pass_2_input", 64},  {"screen_Profile_Import", false, "email_input", 64},
      {"screen_Profile_Import", false, "pass_input", 64},  {"screen_Mystery_Gift", true, "myCode", 32},
  };
  screens::register_screens();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.field);
    if (c.stored_login) {
      ASSERT_TRUE(write_Stored_Login(EMAIL, PASSWORD));
    } else {
      ASSERT_TRUE(forget_Stored_Login());
    }
    auto p = load_slot(1, slot_text({{1, fnc::DINORK, 7}}));
    auto s = std::dynamic_pointer_cast<online_Screen>(screen_factory::make(c.screen, p, root_));
    ASSERT_TRUE(s);
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    const std::string typed(c.limit + 9, 'k');
    type(*s, c.field, typed);
    EXPECT_EQ(field(*s, c.field)->text, typed.substr(0, c.limit));
  }

  // The trading screen's code field, on its receiving page.
  auto t = open_trading(load_slot(1, slot_text({{1, fnc::DINORK, 7}})));
  tap(*t, "receive_butt");
  ASSERT_EQ(t->page(), "zorv_receive");
  type(*t, "previewTxt", std::string(29, '7'));
  EXPECT_EQ(field(*t, "previewTxt")->text, std::string(20, '7'));
}

}  // namespace
}  // namespace online_testing
