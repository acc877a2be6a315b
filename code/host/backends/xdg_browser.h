#pragma once
// Opens pages with xdg-open, started directly (posix_spawnp with an argument vector, never a
// shell). xdg-open has no new-window choice, so the flag is only logged.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/browser.h"

namespace host {

class XdgBrowser final : public plat::Browser {
 public:
  // `program` is looked up on PATH unless it holds a '/'.
  explicit XdgBrowser(std::string program = "xdg-open");
  ~XdgBrowser() override;
  bool open(std::string_view url, bool new_window = false) override;

 private:
  void reap();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace host
