#pragma once
// The one way every call to the maker's three web services is made: the account and gift
// service, the trading service and the achievements service. It sits low enough for the
// wave base's shiny-sighting report to use it too.
//
// A call is a form post to the service's link + "?Date=" + the clock's epoch milliseconds,
// fresh for each request, with the field `Action` first. Answers are untrusted: every field
// is read as text, a missing one matches no text, counts as 0 and gives an empty slot
// string. Server texts reach the log only through log_Text (escaped and cut); passwords
// and bodies never do.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"

namespace online_form {

// The service paths behind the maker's server setting.
inline constexpr std::string_view MYSTERY_GIFT_PATH = "/php/zorv.php";  // accounts and gift codes
inline constexpr std::string_view TRADING_PATH = "/php/trading.php";
inline constexpr std::string_view CATALOX_PATH = "/php/achieve.php";  // achievements

// The three `SERVER_LINK` constants: the server setting followed by the path, "" without a
// server (a request to "" then fails as an input/output error).
std::string mystery_Gift_Link();  // screen_Mystery_Gift, also the account and import screens
std::string trading_Link();       // screen_Trading
std::string catalox_Link();       // screen_Catalox, also the wave base's report

// An import brings three whole slots back; every other answer is small.
inline constexpr size_t LARGE_ANSWER_BYTES = 1024 * 1024;

// The address of one request: `link` + "?Date=" + the clock's epoch milliseconds.
std::string request_Address(std::string_view link);
// The body of one request: `Action` first, then the call's own fields in order.
plat::Form request_Fields(std::string_view action, const plat::Form& fields);

// A server text made safe for one log line: control characters escaped (\n, \t, \xNN),
// cut at 200 characters with "..." after it.
inline constexpr size_t LOG_TEXT_LIMIT = 200;
std::string log_Text(std::string_view text);
// The forms a secret can take in a log line: as typed, URL-encoded as it was sent, and as
// log_Text shows either; empty for an empty secret.
std::vector<std::string> secret_Forms(std::string_view secret);

// An answer as the screens read it.
class answer_Fields {
 public:
  explicit answer_Fields(const plat::Answer& answer) : answer_(answer) {}
  // True only when the field is there and equals `expected` exactly.
  bool is(std::string_view name, std::string_view expected) const;
  // The text, or none when the field is missing.
  std::optional<std::string> text(std::string_view name) const { return answer_.get(name); }
  // A slot string: "" when missing.
  std::string slot(std::string_view name) const { return answer_.get(name).value_or(""); }
  // A whole number: a decimal text truncated toward zero, saturating at the int range;
  // 0 when missing or not a number.
  int whole_Number(std::string_view name) const;
  // One log line "<who>: Result <..>, Reason <..>" with both texts made safe.
  void log_Result(std::string_view who) const;

 private:
  const plat::Answer& answer_;
};

// The one request a screen has in flight (its `loader`).
class request_Loader {
 public:
  struct Call {
    std::string link;  // a SERVER_LINK
    std::string action;
    plat::Form fields;
    size_t max_answer_bytes = plat::kMaxAnswerBytes;
  };
  // Both run from the network phase of a tick, after the loader has stopped listening, so
  // a handler may send the next call at once.
  using On_Answer = std::function<void(const plat::Answer&)>;
  using On_Error = std::function<void(const std::string& error)>;

  request_Loader() = default;
  request_Loader(const request_Loader&) = delete;
  request_Loader& operator=(const request_Loader&) = delete;
  ~request_Loader() { cancel(); }

  // Posts the call. `owner` is kept alive until the answer or error has been handled, so a
  // screen that has been left still handles it. A call already in flight is cancelled first.
  void send(Call call, std::shared_ptr<void> owner, On_Answer on_answer, On_Error on_error);
  bool busy() const { return id_.has_value(); }
  // Stops listening and drops the request: neither handler runs.
  void cancel();

 private:
  std::optional<plat::RequestId> id_;
  // Cleared by a handler once it runs, so a dead request is never cancelled by mistake.
  std::shared_ptr<bool> live_;
};

// A call sent without listening (the shiny-sighting report): its answer and any error
// change nothing.
void send_Unheard(request_Loader::Call call);

}  // namespace online_form
