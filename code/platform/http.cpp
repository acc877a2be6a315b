/*
 * Encodes and decodes URL-encoded forms, checks request addresses, and keeps the callbacks of open
 * requests. ScriptedHttp passes each request through these in turn: the reply goes into the
 * ReplyBook, the address is checked, and an accepted request is recorded in sent_ with its encoded
 * body. Answers and failures, refused addresses included, are only queued in the book; callbacks
 * run when deliver is called, so a caller has its request id before any outcome arrives.
 */
#include "platform/http.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/log.h"
#include "platform/service_slot.h"

namespace plat {
namespace {

bool kept_as_is(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
         c == '.' || c == '_';
}

// Works byte by byte, so a UTF-8 character becomes one escape per byte: é is written %C3%A9. A
// literal plus must be escaped, because a bare one stands for a space: "a b+c" becomes "a+b%2Bc".
void encode_part(std::string& out, std::string_view s) {
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : s) {
    if (kept_as_is(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False on a broken escape, in which case out holds only the part decoded so far and must not be
// used.
bool decode_part(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the piece: "%41" passes with i = 0 and size 3, while "%4" is
      // refused before s[i + 2] is read.
      if (i + 2 >= s.size()) return false;
      int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Strict dotted quad: four decimal parts of 0..255 without signs or leading zeros.
std::optional<std::array<int, 4>> parse_ipv4(std::string_view s) {
  std::array<int, 4> parts{};
  size_t at = 0;
  // Each part reads at most three digits, so v cannot overflow; in "1234.0.0.1" the fourth digit
  // stands where a dot is required and the address is refused. "0" is a valid part, "01" is not.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at >= s.size() || s[at] != '.') return std::nullopt;
      ++at;
    }
    size_t start = at;
    int v = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - start < 3) v = v * 10 + (s[at++] - '0');
    if (at == start || v > 255 || (at - start > 1 && s[start] == '0')) return std::nullopt;
    parts[i] = v;
  }
  if (at != s.size()) return std::nullopt;
  return parts;
}

// Eight 16-bit groups, with at most one "::". Embedded IPv4 forms are not accepted.
std::optional<std::array<int, 8>> parse_ipv6(std::string_view s) {
  // Each side holds at most eight groups; a ninth refuses the address whatever follows.
  struct Groups {
    std::array<int, 8> v{};
    size_t n = 0;
    bool push(int g) { return n < v.size() ? (v[n++] = g, true) : false; }
  } head, tail;
  // Groups before the "::" go to head and those after it to tail, since how many zeros the gap
  // stands for is known only at the end.
  bool gap = false;
  size_t at = 0;
  if (s.substr(0, 2) == "::") {
    gap = true;
    at = 2;
  }
  while (at < s.size()) {
    size_t start = at;
    int v = 0;
    while (at < s.size() && hex_digit(s[at]) >= 0 && at - start < 4) v = v * 16 + hex_digit(s[at++]);
    // No digit where a group must start: this refuses a leading single ':' as well as ":::".
    if (at == start) return std::nullopt;
    if (!(gap ? tail : head).push(v)) return std::nullopt;
    if (at == s.size()) break;
    if (s[at] != ':') return std::nullopt;
    ++at;
    if (at < s.size() && s[at] == ':') {
      if (gap) return std::nullopt;
      gap = true;
      ++at;
    } else if (at == s.size()) {
      return std::nullopt;  // a trailing single ':'
    }
  }
  size_t n = head.n + tail.n;
  // A gap must stand for at least one group, so seven written groups are the most it can
  // accompany; without a gap all eight are needed.
  if ((gap && n > 7) || (!gap && n != 8)) return std::nullopt;
  std::array<int, 8> g{};
  std::copy_n(head.v.begin(), head.n, g.begin());
  // The tail is aligned to the end and the zeros between are the gap: "fe80::1" gives fe80 in the
  // first group, 1 in the last and six zeros.
  std::copy_n(tail.v.begin(), tail.n, g.end() - static_cast<std::ptrdiff_t>(tail.n));
  return g;
}

bool name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}


}  // namespace

std::string encode_form(const Form& fields) {
  // Room for the fields as they are; only escapes grow it further.
  size_t plain = fields.size();
  for (const auto& [name, value] : fields) plain += name.size() + value.size();
  std::string out;
  out.reserve(plain);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '&';
    encode_part(out, fields[i].first);
    out += '=';
    encode_part(out, fields[i].second);
  }
  return out;
}

// Empty pieces are skipped, so "a=1&&b" gives a = "1" and b = "". Only the first '=' splits a
// piece, and repeated names are all kept in order. One bad escape refuses the whole body.
std::optional<Form> decode_form(std::string_view body) {
  // One field a piece between '&' that is not empty.
  size_t pieces = 0;
  for (size_t at = 0; at <= body.size();) {
    size_t end = body.find('&', at);
    if (end == std::string_view::npos) end = body.size();
    if (end > at) ++pieces;
    at = end + 1;
  }
  Form out;
  out.reserve(pieces);
  size_t at = 0;
  while (at <= body.size()) {
    size_t end = body.find('&', at);
    if (end == std::string_view::npos) end = body.size();
    std::string_view piece = body.substr(at, end - at);
    if (!piece.empty()) {
      size_t eq = piece.find('=');
      std::string name, value;
      if (!decode_part(piece.substr(0, eq), name)) return std::nullopt;
      if (eq != std::string_view::npos && !decode_part(piece.substr(eq + 1), value)) return std::nullopt;
      out.emplace_back(std::move(name), std::move(value));
    }
    at = end + 1;
  }
  return out;
}

// With repeated names the first one wins; a field present but empty gives an empty string, not
// nullopt.
std::optional<std::string> Answer::get(std::string_view name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return std::nullopt;
}

// The checks run in order and the first failure ends them, so a refused result holds scheme and
// host only as far as parsing got. The text alone is judged; no name is looked up.
UrlCheck check_request_url(std::string_view url) {
  UrlCheck r;
  auto refuse = [&](std::string why) {
    r.ok = false;
    r.reason = std::move(why);
    return r;
  };
  if (url.size() > 8192) return refuse("address too long");
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '\\') return refuse("address holds a space, a control or a non-ASCII byte");
  size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return refuse("address has no scheme");
  r.scheme = lower(url.substr(0, sep));
  if (r.scheme != "http" && r.scheme != "https") return refuse("scheme '" + r.scheme + "' is not allowed");
  size_t auth_start = sep + 3;
  size_t auth_end = url.find_first_of("/?#", auth_start);
  if (auth_end == std::string_view::npos) auth_end = url.size();
  std::string_view authority = url.substr(auth_start, auth_end - auth_start);
  // Only the authority is searched, so an '@' in the path or query is allowed.
  if (authority.find('@') != std::string_view::npos) return refuse("address carries a user name");
  std::string_view host, port;
  bool bracketed = false;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return refuse("unclosed '[' in host");
    host = authority.substr(1, close - 1);
    bracketed = true;
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return refuse("junk after host");
      port = rest.substr(1);
      if (port.empty()) return refuse("empty port");
    }
  } else {
    // Splits at the first colon. An IPv6 address without brackets therefore fails: "::1" leaves an
    // empty host.
    size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return refuse("empty port");
    }
  }
  if (host.empty()) return refuse("address has no host");
  if (!port.empty()) {
    // The limit of five digits keeps stoi from throwing; the largest value it can see is 99999,
    // which the range check then refuses.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return refuse("bad port");
    int p = std::stoi(std::string(port));
    if (p < 1 || p > 65535) return refuse("bad port");
  }
  r.host = std::string(host);
  if (bracketed) {
    auto g = parse_ipv6(host);
    if (!g) return refuse("bad IPv6 address");
    // Loopback is exactly ::1, seven zero groups and then a one, however it was written:
    // "0:0:0:0:0:0:0:1" passes too.
    r.loopback = std::all_of(g->begin(), g->end() - 1, [](int v) { return v == 0; }) && g->back() == 1;
  } else {
    if (!std::all_of(host.begin(), host.end(), name_char)) return refuse("bad host name");
    // The whole 127.x.x.x range counts. A host name, localhost included, does not set the flag, as
    // nothing is resolved here.
    if (auto v4 = parse_ipv4(host)) r.loopback = (*v4)[0] == 127;
  }
  // Has to follow the host parsing, which settles the loopback flag.
  if (r.scheme == "http" && !r.loopback) return refuse("plain http is allowed only to a loopback address");
  r.ok = true;
  return r;
}

std::string url_for_log(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  size_t sep = url.find("://");
  size_t auth = sep == std::string_view::npos ? 0 : sep + 3;
  size_t auth_end = url.find('/', auth);
  size_t at = url.substr(0, auth_end).find('@', auth);
  if (at == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, auth)) + "***@" + std::string(url.substr(at + 1));
}

// ---- ReplyBook ----

RequestId ReplyBook::add(Reply reply) {
  // Ids count up, so a late outcome for a cancelled request does not reach a newer one.
  RequestId id = next_++;
  replies_.emplace_back(id, std::move(reply));
  return id;
}

void ReplyBook::cancel(RequestId id) {
  auto it = std::find_if(replies_.begin(), replies_.end(), [&](const auto& p) { return p.first == id; });
  if (it == replies_.end()) return;
  // The owner may be the very object calling cancel; it is let go later, not under its feet.
  released_.push_back(std::move(it->second));
  replies_.erase(it);
}

bool ReplyBook::live(RequestId id) const {
  return std::any_of(replies_.begin(), replies_.end(), [&](const auto& p) { return p.first == id; });
}

// An id no longer in the book gets the general limit; its outcome is dropped by answer or fail
// anyway.
size_t ReplyBook::answer_limit(RequestId id) const {
  auto it = std::find_if(replies_.begin(), replies_.end(), [&](const auto& p) { return p.first == id; });
  return it == replies_.end() ? kMaxAnswerBytes : it->second.max_answer_bytes;
}

// Queues without calling back. Several outcomes for one id may be queued; deliver uses the first
// and skips the others, because the reply has left the book by then.
void ReplyBook::answer(RequestId id, Answer answer) {
  if (live(id)) queued_.push_back({id, std::move(answer), {}});
}

void ReplyBook::fail(RequestId id, std::string error) {
  if (live(id)) queued_.push_back({id, std::nullopt, std::move(error)});
}

void ReplyBook::deliver() {
  {
    // Moved out before it is destroyed: an owner whose destructor calls cancel then appends to
    // released_ and not to the list being torn down.
    std::vector<Reply> released = std::move(released_);
    released_.clear();
  }
  // Taking the queue first means that outcomes queued by a callback wait for the next deliver, so
  // a callback that keeps posting cannot hold this loop open.
  std::vector<Outcome> now = std::move(queued_);
  queued_.clear();
  for (auto& outcome : now) {
    auto it = std::find_if(replies_.begin(), replies_.end(), [&](const auto& p) { return p.first == outcome.id; });
    if (it == replies_.end()) continue;  // cancelled meanwhile
    // The reply leaves the book before its callback runs. The callback may add or cancel requests,
    // which changes replies_ and would invalidate the iterator, and its own id is no longer live.
    Reply reply = std::move(it->second);
    replies_.erase(it);
    if (outcome.answer) {
      if (reply.on_answer) reply.on_answer(*outcome.answer);
    } else if (reply.on_error) {
      reply.on_error(outcome.error);
    }
    // `reply` (and its owner) goes here, after its callback has returned.
  }
}

// ---- ScriptedHttp ----

RequestId ScriptedHttp::post_form(std::string_view url, const Form& fields, Reply reply) {
  // Registered before the check, so that a refusal has an id to report through on_error.
  RequestId id = book_.add(std::move(reply));
  UrlCheck check = check_request_url(url);
  if (!check.ok) {
    log("http: refused " + url_for_log(url) + ": " + check.reason);
    book_.fail(id, "refused address: " + check.reason);
    return id;
  }
  sent_.push_back({id, std::string(url), fields, encode_form(fields)});
  return id;
}

void ScriptedHttp::answer(RequestId id, Form fields) { book_.answer(id, Answer{std::move(fields)}); }

void ScriptedHttp::answer_body(RequestId id, std::string_view body) {
  // The size is checked before decoding, on the encoded body, so escapes count as three bytes
  // each.
  const size_t limit = book_.answer_limit(id);
  if (body.size() > limit) {
    log("http: answer over " + std::to_string(limit / 1024) + " KiB");
    book_.fail(id, "answer too large");
    return;
  }
  auto form = decode_form(body);
  if (!form) {
    log("http: answer is not a well-formed form");
    book_.fail(id, "malformed answer");
    return;
  }
  book_.answer(id, Answer{std::move(*form)});
}

void ScriptedHttp::fail(RequestId id, std::string error) { book_.fail(id, std::move(error)); }

using Http_slot = ServiceSlot<Http, ScriptedHttp>;
Http& http() { return Http_slot::get(); }
void set_http(std::shared_ptr<Http> h) { Http_slot::set(std::move(h)); }

}  // namespace plat
