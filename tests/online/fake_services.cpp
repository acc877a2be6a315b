/*
 * Runs an HTTP server on its own thread and turns each posted form into an answer form built from
 * in-memory accounts, codes and trades. A request is recorded, dispatched by path and then by its
 * Action field, and saved before a knob may hold, alter or cut the answer, so a test can see a
 * request take effect while its client gets an error. Handlers and the test's own calls share the
 * state under one mutex, which a held answer gives up while it waits. Saved state is loaded before
 * the thread starts, and held answers are woken before it is joined.
 */
#include "fake_services.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "local_httplib.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace online_testing {

std::string Captured::action() const { return field("Action").value_or(""); }

// Names match exactly, and the first of several equal names wins. An absent field gives nullopt, a
// present but blank one an empty string; most callers fold the two together with value_or("").
std::optional<std::string> Captured::field(const std::string& name) const {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return std::nullopt;
}

struct FakeServices::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string state_file;

  mutable std::mutex mu;
  std::condition_variable cv;
  bool stopping = false;
  // Goes up by one at each release(). A held answer remembers the value it started waiting at and
  // leaves once the two differ.
  int release_round = 0;
  int holding = 0;
  std::map<std::string, Account> accounts;
  struct Code {
    std::string type, use_reason;
    bool used = false;
  };
  std::map<std::string, Code> codes;
  std::map<std::string, Trade> trades;
  // Source of both codes of the next trade. It is saved with the trades, so a restart does not
  // hand out the preview code of a trade still waiting.
  int next_trade = 1;
  std::vector<Captured> captured;
  std::map<std::string, Knob> knobs;  // by path + " " + action

  // Each runs under `mu`.
  using Fields = Captured;
  plat::Form zorv(const Fields& f) {
    const std::string action = f.action();
    const std::string email = f.field("Email").value_or(""), pass = f.field("Pass").value_or("");
    // An unknown email and a wrong password both give null, so the caller answers NotFound for
    // either.
    auto login = [&]() -> Account* {
      auto it = accounts.find(email);
      return it != accounts.end() && it->second.pass == pass ? &it->second : nullptr;
    };
    // Info1 to Info3 go to info[0] to info[2]. A field the request leaves out blanks its slot
    // rather than keeping the old text.
    auto infos = [&](Account& a) {
      for (int n = 0; n < 3; ++n) a.info[n] = f.field("Info" + std::to_string(n + 1)).value_or("");
    };
    if (action == "createAccount") {
      // A taken email is refused whatever the password, so creating cannot overwrite an existing
      // account.
      if (accounts.count(email)) return {{"Result", "Failure"}, {"Reason", "EmailUsed"}};
      Account& a = accounts[email];
      a.pass = pass;
      infos(a);
      return {{"Result", "Success"}, {"Reason", "saved"}};
    }
    if (action == "saveAccount") {
      Account* a = login();
      if (!a) return {{"Result", "Failure"}, {"Reason", "NotFound"}};
      infos(*a);
      return {{"Result", "Success"}, {"Reason", "saved"}};
    }
    if (action == "importAccount") {
      Account* a = login();
      if (!a) return {{"Result", "Failure"}, {"Reason", "NotFound"}};
      return {{"Result", "Success"},
              {"Reason", "imported"},
              {"info1", a->info[0]},
              {"info2", a->info[1]},
              {"info3", a->info[2]}};
    }
    // Both actions pass the same tests in the same order: a code given, known, not yet used.
    // "check" changes nothing and can be repeated; "use" spends the code, so a second "use" or a
    // later "check" answers CodeUsed. Neither looks at the login.
    if (action == "check" || action == "use") {
      const std::string code = f.field("Code").value_or("");
      if (code.empty()) return {{"Result", "Failure"}, {"Reason", "MissingCode"}};
      auto it = codes.find(code);
      if (it == codes.end()) return {{"Result", "Failure"}, {"Reason", "CodeNotRecognized"}};
      if (it->second.used) return {{"Result", "Failure"}, {"Reason", "CodeUsed"}};
      if (action == "check") return {{"Result", "Success"}, {"Reason", "check"}, {"Type", it->second.type}};
      it->second.used = true;
      return {{"Result", "Success"}, {"Reason", it->second.use_reason}};
    }
    return {{"Result", "Failure"}, {"Reason", "UnknownAction"}};
  }

  plat::Form trading(const Fields& f) {
    const std::string action = f.action();
    auto it = accounts.find(f.field("Email").value_or(""));
    // The && binds tighter than the ?:, so the password is compared only once the account is
    // found, and a failed login leaves null.
    Account* a = it != accounts.end() && it->second.pass == f.field("Pass").value_or("") ? &it->second : nullptr;
    auto offer = [](const Trade& t, std::string reason) {
      plat::Form out = {{"Result", "Success"}, {"Reason", std::move(reason)}};
      for (const auto& [k, v] : t.zorv) out.emplace_back(k, v);
      return out;
    };
    // "createCode" is a save as well: the three info strings are stored first, then the trade is
    // made, so the account and the trade change in one request under one lock.
    if (action == "saveAccount" || action == "createCode") {
      if (!a) return {{"Result", "Failure"}, {"Reason", "NotFound"}};
      for (int n = 0; n < 3; ++n) a->info[n] = f.field("Info" + std::to_string(n + 1)).value_or("");
      if (action == "saveAccount") return {{"Result", "Success"}, {"Reason", "saved"}};
      char preview[16];
      // Thirteen digits padded with zeros, plus the terminator, fit the 16 bytes: trade 1 gets
      // "0000000000001".
      std::snprintf(preview, sizeof preview, "%013d", next_trade);
      char security[8];
      // Four digits derived from the counter, so a fresh server gives the same codes on each run:
      // trade 1 gets 7919, trade 2 gets 15838 % 10000 = "5838". Both codes must be made before the
      // counter moves on.
      std::snprintf(security, sizeof security, "%04d", (next_trade * 7919) % 10000);
      ++next_trade;
      Trade t{security, {}};
      t.zorv = {{"zorvNum", f.field("num").value_or("")},     {"zorvLevel", f.field("lvl").value_or("")},
                {"isShiny", f.field("shiny").value_or("")},   {"zorvMove1", f.field("move1").value_or("")},
                {"zorvMove2", f.field("move2").value_or("")}, {"zorvMove3", f.field("move3").value_or("")},
                {"zorvMove4", f.field("move4").value_or("")}};
      trades[preview] = t;
      return {{"Result", "Success"}, {"Reason", "saved"}, {"PreviewCode", preview}, {"SecurityCode", security}};
    }
    // No login is needed here; the codes alone decide. "checkPreview" leaves the trade in place,
    // while "checkSecurity1" with the right security code hands it over and removes it, so asking
    // again answers PreviewNotFound. A wrong security code gets that same reason and keeps the
    // trade.
    if (action == "checkPreview" || action == "checkSecurity1") {
      auto t = trades.find(f.field("previewCode").value_or(""));
      if (t == trades.end()) return {{"Result", "Failure"}, {"Reason", "PreviewNotFound"}};
      if (action == "checkPreview") return offer(t->second, "preview");
      if (t->second.security != f.field("securityCode").value_or(""))
        return {{"Result", "Failure"}, {"Reason", "PreviewNotFound"}};
      // The answer is copied out before the erase, which destroys the trade it is built from.
      plat::Form out = offer(t->second, "received");
      trades.erase(t);
      return out;
    }
    return {{"Result", "Failure"}, {"Reason", "UnknownAction"}};
  }

  plat::Form achieve(const Fields& f) {
    const std::string action = f.action();
    auto it = accounts.find(f.field("Email").value_or(""));
    Account* a = it != accounts.end() && it->second.pass == f.field("Pass").value_or("") ? &it->second : nullptr;
    // The login comes before the action here, so an unknown action with a bad login answers
    // NotFound, not UnknownAction.
    if (!a) return {{"Result", "Failure"}, {"Reason", "NotFound"}};
    if (action == "checkAccount") return {{"Result", "Success"}, {"Reason", "GetAchive"}, {"Ach1", a->ach1}};
    if (action == "get_Reward_One") {
      if (!a->reward) return {{"Result", "Failure"}, {"Reason", "NoReward"}};
      // Cleared as it is granted: a second request answers NoReward until set_achievements() sets
      // the flag again.
      a->reward = false;
      return {{"Result", "Success"}, {"Reason", "getPrize1"}};
    }
    if (action == "updateAccount") {
      const std::string pos = f.field("pos").value_or("");
      // Just a single digit with type "1" sets a mark; other values change nothing yet still
      // answer "updated".
      if (f.field("type") == "1" && pos.size() == 1 && pos[0] >= '0' && pos[0] <= '9') {
        const size_t p = static_cast<size_t>(pos[0] - '0');
        // Grows the marks with '0' up to the position: "0000" with pos "6" becomes "0000000", then
        // "0000001".
        if (a->ach1.size() <= p) a->ach1.resize(p + 1, '0');
        a->ach1[p] = '1';
      }
      return {{"Result", "Success"}, {"Reason", "updated"}};
    }
    return {{"Result", "Failure"}, {"Reason", "UnknownAction"}};
  }

  // The state as the program keeps it between runs; under `mu`.
  void save_state() const {
    // Without a state file everything stays in memory. Captured requests and knobs are not written
    // in either case.
    if (state_file.empty()) return;
    nlohmann::json j;
    for (const auto& [email, a] : accounts)
      j["accounts"][email] = {{"pass", a.pass}, {"info", a.info}, {"ach1", a.ach1}, {"reward", a.reward}};
    for (const auto& [code, c] : codes) j["codes"][code] = {{"type", c.type}, {"use", c.use_reason}, {"used", c.used}};
    for (const auto& [preview, t] : trades) j["trades"][preview] = {{"security", t.security}, {"zorv", t.zorv}};
    j["next_trade"] = next_trade;
    // The new state goes to a neighbouring file, and the inner scope closes it before the rename,
    // so the rename puts a flushed file in place of the old one in one step.
    const std::string tmp = state_file + ".tmp";
    {
      std::ofstream out(tmp, std::ios::trunc);
      out << j.dump(1);
      if (!out) return;
    }
    std::rename(tmp.c_str(), state_file.c_str());
  }
  // Runs from the constructor before the server thread exists, so it takes no lock. A missing
  // file, or one that is not a JSON object, leaves the services empty.
  void load_state() {
    std::ifstream in(state_file);
    if (!in) return;
    // With exceptions off, a syntax error gives a discarded value, which is_object() then turns
    // away.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return;
    static const nlohmann::json none = nlohmann::json::object();
    // Returns a reference, with one shared empty object for an absent section. The loops call it
    // separately for begin and end, and both iterators must come from the same object.
    auto section = [&](const char* name) -> const nlohmann::json& {
      auto it = j.find(name);
      return it != j.end() && it->is_object() ? *it : none;
    };
    try {
      for (auto it = section("accounts").begin(); it != section("accounts").end(); ++it) {
        const nlohmann::json& a = it.value();
        accounts[it.key()] = Account{a.at("pass"), a.at("info"), a.at("ach1"), a.at("reward")};
      }
      for (auto it = section("codes").begin(); it != section("codes").end(); ++it) {
        const nlohmann::json& c = it.value();
        codes[it.key()] = Code{c.at("type"), c.at("use"), c.at("used")};
      }
      for (auto it = section("trades").begin(); it != section("trades").end(); ++it) {
        const nlohmann::json& t = it.value();
        trades[it.key()] = Trade{t.at("security"), t.at("zorv")};
      }
      // Kept as the last step of the try: if anything throws, the counter still has its initial 1,
      // so the catch need not reset it.
      next_trade = j.value("next_trade", 1);
    } catch (const nlohmann::json::exception&) {
      // A damaged state file starts the services afresh rather than half-read.
      accounts.clear();
      codes.clear();
      trades.clear();
    }
  }

  // Runs on the server's threads. The lock covers recording, answering, saving and picking the
  // knob; shaping the body works on local copies after it is dropped.
  void handle(const std::string& path, const httplib::Request& req, httplib::Response& res) {
    Captured c;
    c.path = path;
    const size_t at = req.target.find("Date=");
    // Takes the text up to the next '&'. With none, find gives npos and substr stops at the end of
    // the target. The value is kept as sent, without decoding.
    if (at != std::string::npos) c.date = req.target.substr(at + 5, req.target.find('&', at) - (at + 5));
    // A body that does not decode counts as a form without fields, so the request is still
    // recorded, with an empty action.
    c.fields = plat::decode_form(req.body).value_or(plat::Form{});
    std::unique_lock<std::mutex> lock(mu);
    captured.push_back(c);
    plat::Form answer = path == ZORV ? zorv(c) : path == TRADING ? trading(c) : achieve(c);
    save_state();
    // Copied, because the wait below gives up the lock and set_knob() or clear_knobs() may change
    // the map meanwhile.
    Knob knob;
    if (auto k = knobs.find(path + " " + c.action()); k != knobs.end()) knob = k->second;
    if (knob.hold) {
      ++holding;
      // Remembering the round makes release() free just the answers waiting at that moment; a
      // request held later waits for the next release(). By the time held() counts an answer, its
      // request is already recorded and applied.
      const int round = release_round;
      cv.wait(lock, [&] { return stopping || release_round != round; });
      --holding;
    }
    lock.unlock();
    auto without = [&](const std::string& name) {
      std::erase_if(answer, [&](const auto& p) { return p.first == name; });
    };
    // Drops come before sets, so a field named in both ends up in the answer once, with the set
    // value.
    for (const auto& name : knob.drop) without(name);
    for (const auto& field : knob.set) {
      without(field.first);
      answer.push_back(field);
    }
    std::string body = plat::encode_form(answer);
    // The 8 is the length of "&filler=". A 30-byte body with pad_to 100 gets 62 'x': 30 + 8 + 62 =
    // 100. If pad_to leaves no room for at least one 'x', the body stays as it is.
    if (knob.pad_to > body.size() + 8) body += "&filler=" + std::string(knob.pad_to - body.size() - 8, 'x');
    // Replaces the whole body, padding included; "%zz" is not a valid percent escape.
    if (knob.undecodable) body = "Result=Success&Reason=%zz";
    if (knob.close) {
      // Headers go out, then the connection is cut before any of the body.
      res.set_content_provider(body.size() + 1, "application/x-www-form-urlencoded",
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.status = knob.status;
    res.set_content(body, "application/x-www-form-urlencoded");
  }
};

FakeServices::FakeServices(int port, std::string state_file) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.state_file = std::move(state_file);
  if (!m.state_file.empty()) m.load_state();
  for (const char* path : {ZORV, TRADING, ACHIEVE}) {
    // A copy for the handler to capture, as it is called long after this loop has ended.
    std::string p = path;
    m.server.Post(p, [this, p](const httplib::Request& req, httplib::Response& res) { impl_->handle(p, req, res); });
  }
  m.server.set_payload_max_length(8 * 1024 * 1024);
  // Loopback only: this stands in for the services in tests and trials, never for players.
  if (port > 0)
    m.port = m.server.bind_to_port("127.0.0.1", port) ? port : -1;
  else
    m.port = m.server.bind_to_any_port("127.0.0.1");
  // Both kinds of failed bind end here: the port reads 0 and no thread is started, which the
  // destructor allows for with joinable().
  if (m.port <= 0) {
    m.port = 0;
    return;
  }
  // The constructor returns only once the server is running, so a test can connect at once and the
  // destructor's stop() finds a running server to stop.
  m.thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!m.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServices::~FakeServices() {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    // Set under the lock so that a handler between testing its condition and going to sleep cannot
    // miss it. Held handlers must be woken before the join, which would otherwise wait for them.
    impl_->stopping = true;
  }
  impl_->cv.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int FakeServices::port() const { return impl_->port; }

std::string FakeServices::server() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::string FakeServices::refused_server() {
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname reads back which. The
  // socket is closed without ever listening.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(sock);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

void FakeServices::add_account(const std::string& email, const std::string& pass, std::array<std::string, 3> info) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // Replaces an existing account whole, putting its marks back to "0000" and its reward to false.
  // Like the other setters, this reaches the state file with the next request.
  impl_->accounts[email] = Account{pass, std::move(info)};
}

std::optional<Account> FakeServices::account(const std::string& email) const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  auto it = impl_->accounts.find(email);
  if (it == impl_->accounts.end()) return std::nullopt;
  return it->second;
}

void FakeServices::set_achievements(const std::string& email, const std::string& ach1, bool reward) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // An email not yet known gets an account here, with an empty password.
  Account& a = impl_->accounts[email];
  a.ach1 = ach1;
  a.reward = reward;
}

void FakeServices::add_code(const std::string& code, const std::string& type, const std::string& use_reason) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // Adding a code again makes it unused.
  impl_->codes[code] = {type, use_reason, false};
}

bool FakeServices::has_code(const std::string& code) const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // True for a used code too, since using one marks it and does not remove it.
  return impl_->codes.count(code) > 0;
}

void FakeServices::add_trade(const std::string& preview, Trade trade) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->trades[preview] = std::move(trade);
}

std::vector<Captured> FakeServices::requests() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // A copy, so the caller can walk it while the server goes on recording.
  return impl_->captured;
}

size_t FakeServices::request_count() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->captured.size();
}

void FakeServices::set_knob(const std::string& action, Knob knob, const std::string& path) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // The key must be built just as handle() builds it for its lookup. A second call for the same
  // action replaces the earlier knob rather than merging with it.
  impl_->knobs[path + " " + action] = std::move(knob);
}

void FakeServices::clear_knobs() {
  std::lock_guard<std::mutex> lock(impl_->mu);
  // Answers already held keep waiting, as they work from their own copy of the knob; release()
  // lets them go.
  impl_->knobs.clear();
}

void FakeServices::release() {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    ++impl_->release_round;
  }
  impl_->cv.notify_all();
}

int FakeServices::held() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->holding;
}

}  // namespace online_testing
