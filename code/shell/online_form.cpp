/*
 * Builds and sends the form posts to the maker's services and reads their text answers. A call's
 * link gets the date and its fields get the action in front before they go to plat::http().
 * request_Loader follows one request through its id and a flag shared with the handlers, which
 * clear both before running the caller's code, while send_Unheard keeps neither. Answers are then
 * read through answer_Fields, which turns missing or malformed numbers into 0, and log_Text
 * escapes server texts for the log.
 */
#include "shell/online_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "platform/log.h"
#include "shell/game_settings.h"

namespace online_form {
namespace {

// For a decimal outside the double range: whether it is huge (rather than tiny), judged by
// its digits before the point and its exponent.
bool beyond_double(std::string_view s) {
  // Expects an unsigned decimal that from_chars has read whole. "1e400" has 1 digit and exponent
  // 400, and 401 > 0 means huge; "1e-400" gives -399, so tiny.
  const size_t e = s.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view ex = s.substr(e + 1);
    const bool neg = !ex.empty() && ex.front() == '-';
    if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) ex.remove_prefix(1);
    // The cap keeps a very long exponent from overflowing; a billion already decides the answer
    // for texts of ordinary length.
    for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    if (neg) exponent = -exponent;
  }
  // npos is the largest size_t, so min picks whichever of point and exponent comes first, or the
  // whole text when there is neither.
  const std::string_view whole = s.substr(0, std::min(e, s.find('.')));
  const size_t lead = whole.find_first_not_of('0');
  const long long digits = lead == std::string_view::npos ? 0 : static_cast<long long>(whole.size() - lead);
  return digits + exponent > 0;
}

}  // namespace

std::string mystery_Gift_Link() { return game_settings::server_Link(MYSTERY_GIFT_PATH); }
std::string trading_Link() { return game_settings::server_Link(TRADING_PATH); }
std::string catalox_Link() { return game_settings::server_Link(CATALOX_PATH); }

std::string request_Address(std::string_view link) {
  // The link must not carry a query of its own, since the "?" is added here.
  return std::string(link) + "?Date=" + std::to_string(plat::clock().epoch_ms());
}

plat::Form request_Fields(std::string_view action, const plat::Form& fields) {
  plat::Form out;
  out.reserve(fields.size() + 1);
  out.emplace_back("Action", std::string(action));
  out.insert(out.end(), fields.begin(), fields.end());
  return out;
}

std::vector<std::string> secret_Forms(std::string_view secret) {
  if (secret.empty()) return {};
  // A field with an empty name encodes as "=value"; dropping the first character leaves the
  // encoded secret alone.
  const std::string encoded = plat::encode_form({{"", std::string(secret)}}).substr(1);
  std::vector<std::string> out = {std::string(secret), encoded, log_Text(secret), log_Text(encoded)};
  // unique removes only neighbouring duplicates, hence the sort. A secret like "abc" looks the
  // same in each form and leaves one entry.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string log_Text(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  // The limit counts bytes before escaping, so 200 newlines still come out as 400 characters.
  const size_t shown = std::min(text.size(), LOG_TEXT_LIMIT);
  out.reserve(shown + 8);
  for (size_t i = 0; i < shown; ++i) {
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control
    // character; as unsigned it is copied unchanged.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      // Doubled so that a backslash followed by n in the text cannot be mistaken for an escaped
      // newline.
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      // High half first: byte 0x1b becomes \x1b.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > LOG_TEXT_LIMIT) out += "...";
  return out;
}

bool answer_Fields::is(std::string_view name, std::string_view expected) const {
  auto v = answer_.get(name);
  return v && *v == expected;
}

int answer_Fields::whole_Number(std::string_view name) const {
  auto v = answer_.get(name);
  if (!v) return 0;
  std::string_view s = *v;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  const bool negative = !s.empty() && s.front() == '-';
  // The sign is taken off by hand because from_chars does not accept a leading plus.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  // Keeps out a second sign as well as "inf" and "nan", which from_chars would read as numbers.
  if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return 0;
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  // The number must fill the text: "12abc" gives 0, not 12.
  if (end != s.data() + s.size()) return 0;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves d untouched when out of range, so the value is chosen here: "1e400" ends
    // as the largest int, "1e-400" as 0.
    d = beyond_double(s) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc()) {
    return 0;
  }
  if (negative) d = -d;
  constexpr double top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  // Clamped before the cast, because converting a double outside the int range is undefined.
  // Within it, "-3.7" gives -3.
  if (d >= top) return std::numeric_limits<int>::max();
  if (d <= bottom) return std::numeric_limits<int>::min();
  return static_cast<int>(std::trunc(d));
}

void answer_Fields::log_Result(std::string_view who) const {
  auto shown = [&](std::string_view name) {
    auto v = answer_.get(name);
    return v ? "'" + log_Text(*v) + "'" : std::string("(none)");
  };
  plat::log(std::string(who) + ": Result " + shown("Result") + ", Reason " + shown("Reason"));
}

void request_Loader::send(Call call, std::shared_ptr<void> owner, On_Answer on_answer, On_Error on_error) {
  cancel();
  // A new flag for each request: the handlers hold their own copy, so an old one cannot mark a
  // later request as finished.
  auto live = std::make_shared<bool>(true);
  live_ = live;
  // The loader belongs to the owner, which the request keeps alive, and it cancels the
  // request when it goes: `this` is there whenever a handler runs.
  plat::Reply reply;
  reply.keep_alive = std::move(owner);
  reply.max_answer_bytes = call.max_answer_bytes;
  reply.on_answer = [this, live, on_answer = std::move(on_answer)](const plat::Answer& a) {
    *live = false;
    // Cleared before the caller's handler runs, so a send() made inside it finds nothing to cancel
    // and its new id is not wiped afterwards.
    id_.reset();
    if (on_answer) on_answer(a);
  };
  reply.on_error = [this, live, on_error = std::move(on_error)](const std::string& e) {
    *live = false;
    id_.reset();
    if (on_error) on_error(e);
  };
  const std::string address = request_Address(call.link);
  plat::log("online: " + call.action + " to " + plat::url_for_log(address));
  id_ = plat::http().post_form(address, request_Fields(call.action, call.fields), std::move(reply));
  // A refused address fails at the next poll, never here; the id stays until then.
  if (!*live) id_.reset();
}

void request_Loader::cancel() {
  // With nothing in flight this only resets the members, so send() and the destructor can call it
  // at any time.
  if (id_ && live_ && *live_) plat::http().cancel(*id_);
  id_.reset();
  live_.reset();
}

void send_Unheard(request_Loader::Call call) {
  const std::string address = request_Address(call.link);
  plat::log("online: " + call.action + " to " + plat::url_for_log(address) + " (not listened to)");
  // No owner or handlers are set and the id is dropped, so the request keeps no screen alive and
  // cannot be cancelled from here.
  plat::Reply reply;
  reply.max_answer_bytes = call.max_answer_bytes;
  plat::http().post_form(address, request_Fields(call.action, call.fields), std::move(reply));
}

}  // namespace online_form
