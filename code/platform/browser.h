#pragma once
// Opens web pages in the system browser. Only http and https addresses are opened; anything
// else is refused with a log line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Browser {
 public:
  virtual ~Browser() = default;
  // False when the address was refused or the browser could not be started. A back end
  // that cannot ask for a new window opens the page the usual way.
  virtual bool open(std::string_view url, bool new_window = false) = 0;
};

// Whether an address may be handed to the browser: http or https with a host, and no
// spaces or control bytes. `why` gets the reason of a refusal.
bool browser_url_allowed(std::string_view url, std::string* why = nullptr);

// Opens nothing and keeps every page it was asked to open (refused ones are not kept).
class RecordingBrowser final : public Browser {
 public:
  struct Opened {
    std::string url;
    bool new_window;
  };
  bool open(std::string_view url, bool new_window = false) override;
  const std::vector<Opened>& opened() const { return opened_; }

 private:
  std::vector<Opened> opened_;
};

// The installed browser (a RecordingBrowser until a host installs another).
Browser& browser();
void set_browser(std::shared_ptr<Browser> b);

}  // namespace plat
