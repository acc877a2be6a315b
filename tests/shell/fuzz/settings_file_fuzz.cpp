// Fuzzes the settings file: the reader, then every setting it gave put to use as the game
// uses it (the server's service links, the pages handed to the browser, the gift codes).
// A line is either skipped or a trimmed one-line name and value; a link reaches the client
// or the browser only when it passes their address checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_support.h"
#include "platform/browser.h"
#include "platform/http.h"
#include "platform/log.h"
#include "shell/game_settings.h"
#include "shell/online_form.h"

namespace {

constexpr const char* WHO = "settings";

bool trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  return s.empty() || (!blank(s.front()) && !blank(s.back()));
}

const char* const LINKS[] = {game_settings::LINK_BLOG, game_settings::LINK_GIFT_PAGE, game_settings::LINK_SPONSOR_1,
                             game_settings::LINK_SPONSOR_FIRM, game_settings::LINK_SHINY_EVENT};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static plat::LogCapture quiet;
  // Only the text under test counts: no settings file of this machine is read, and none is
  // looked for on every run.
  static const bool no_file = [] {
    for (const char* name : {"ZORVEL_SETTINGS", "XDG_CONFIG_HOME", "HOME"}) ::unsetenv(name);
    for (const char* name : LINKS) ::unsetenv(name);
    ::unsetenv(game_settings::SERVER);
    ::unsetenv(game_settings::GIFT_CODE_LOCAL);
    return true;
  }();
  (void)no_file;
  static const std::shared_ptr<plat::Browser> idle = std::make_shared<plat::RecordingBrowser>();
  const auto browser = std::make_shared<plat::RecordingBrowser>();
  plat::set_browser(browser);
  // What the run set goes with it: a run must free what it made, or libFuzzer stops to look
  // for a leak.
  struct Reset {
    ~Reset() {
      game_settings::reload();
      plat::set_browser(idle);
      quiet.clear();
    }
  } reset;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game_settings::Lines lines = game_settings::read_File(text, "fuzz");

  game_settings::reload();
  for (auto& [name, value] : lines) {
    if (name.empty()) fuzz_support::fail(WHO, "a setting without a name");
    if (name.front() == '#') fuzz_support::fail(WHO, "a comment read as a setting");
    if (name.find_first_of("=\n") != std::string::npos) fuzz_support::fail(WHO, "a name holding '=' or a line break");
    if (value.find('\n') != std::string::npos) fuzz_support::fail(WHO, "a value over two lines");
    if (!trimmed(name) || !trimmed(value)) fuzz_support::fail(WHO, "a name or value not trimmed");
    if (text.find(name) == std::string_view::npos || text.find(value) == std::string_view::npos)
      fuzz_support::fail(WHO, "a setting that is not in the file");
    game_settings::set(name, std::move(value));
  }

  for (std::string_view path : {online_form::MYSTERY_GIFT_PATH, online_form::TRADING_PATH, online_form::CATALOX_PATH}) {
    const std::string link = game_settings::server_Link(path);
    if (link.empty()) {
      if (!game_settings::get(game_settings::SERVER).empty()) fuzz_support::fail(WHO, "a server without a link");
      continue;
    }
    if (link.size() < path.size() || link.compare(link.size() - path.size(), path.size(), path) != 0)
      fuzz_support::fail(WHO, "a service link that does not end in its path");
    plat::check_request_url(online_form::request_Address(link));
  }
  size_t opened = 0;
  for (const char* name : LINKS) {
    if (game_settings::open_Link(name, false)) {
      ++opened;
      if (!plat::browser_url_allowed(game_settings::get(name))) fuzz_support::fail(WHO, "a refused address was opened");
    }
  }
  if (browser->opened().size() != opened) fuzz_support::fail(WHO, "the browser and the links disagree");
  if (game_settings::get_Or(game_settings::GIFT_CODE_LOCAL, game_settings::GIFT_CODE_LOCAL_DEFAULT).empty())
    fuzz_support::fail(WHO, "an empty gift code");
  return 0;
}
