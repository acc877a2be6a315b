#pragma once
// A local stand-in for the maker's three web services, on 127.0.0.1 with a port the system
// hands out, for tests that drive the real HTTP client. It keeps accounts, gift codes,
// trades and achievements in memory, answers the actions of the account and gift service,
// the trading service and the achievements service, records every request, and has knobs
// per action to misbehave.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http.h"

namespace online_testing {

inline constexpr const char* ZORV = "/php/zorv.php";
inline constexpr const char* TRADING = "/php/trading.php";
inline constexpr const char* ACHIEVE = "/php/achieve.php";

struct Captured {
  std::string path;
  std::string date;  // the "Date" of the address
  plat::Form fields;
  std::string action() const;
  std::optional<std::string> field(const std::string& name) const;
};

// How one action misbehaves; several can be set at once.
struct Knob {
  std::vector<std::string> drop = {};  // fields left out of the answer
  plat::Form set = {};                 // fields put in, replacing any of the same name
  size_t pad_to = 0;                   // the body padded with a filler field to this many bytes
  int status = 200;
  bool undecodable = false;  // a body that is not a form
  bool hold = false;         // the answer waits until release()
  bool close = false;        // the connection closes without an answer
};

struct Account {
  std::string pass;
  std::array<std::string, 3> info;
  std::string ach1 = "0000";
  bool reward = false;  // a reward creature waits for get_Reward_One
};

struct Trade {
  std::string security;
  std::map<std::string, std::string> zorv;  // zorvNum, zorvLevel, isShiny, zorvMove1..4
};

class FakeServices {
 public:
  // On 127.0.0.1, at `port` (0: one the system hands out). With a state file, the accounts,
  // codes and trades are read from it at start and written back after every request.
  explicit FakeServices(int port = 0, std::string state_file = {});
  ~FakeServices();
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  // The port it listens on; 0 when it could not bind.
  int port() const;
  // "http://127.0.0.1:PORT", the value of the server setting.
  std::string server() const;
  // A loopback address nobody listens on.
  static std::string refused_server();

  void add_account(const std::string& email, const std::string& pass, std::array<std::string, 3> info = {});
  std::optional<Account> account(const std::string& email) const;
  // What the achievements service holds for an account: its marks and whether a reward waits.
  void set_achievements(const std::string& email, const std::string& ach1, bool reward);
  // A gift code: what "check" answers as `Type`, and the `Reason` of its "use".
  void add_code(const std::string& code, const std::string& type, const std::string& use_reason);
  bool has_code(const std::string& code) const;
  // A trade waiting under a preview code, as "createCode" would leave it.
  void add_trade(const std::string& preview, Trade trade);
  std::vector<Captured> requests() const;
  size_t request_count() const;

  // The knob of one action of one service (path), changed under the server's lock.
  void set_knob(const std::string& action, Knob knob, const std::string& path = ZORV);
  void clear_knobs();
  // Lets every held answer go.
  void release();
  // Answers that are held right now.
  int held() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace online_testing
