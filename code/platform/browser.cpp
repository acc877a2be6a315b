/*
 * Vets an address with plain text tests, the first failure giving the reason, and records only
 * those that pass; a shared slot holds the back end callers reach.
 */
#include "platform/browser.h"

#include <cctype>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/service_slot.h"

namespace plat {
bool browser_url_allowed(std::string_view url, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (url.size() > 4096) return refuse("address too long");
  // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would be refused.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return refuse("address holds a space or a control byte");
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return refuse("address has no scheme");
  std::string scheme(url.substr(0, sep));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return refuse("only http and https pages are opened");
  size_t host_end = url.find_first_of("/?#", sep + 3);
  if (host_end == sep + 3 || sep + 3 >= url.size()) return refuse("address has no host");
  return true;
}

bool RecordingBrowser::open(std::string_view url, bool new_window) {
  std::string why;
  if (!browser_url_allowed(url, &why)) {
    log("browser: refused " + url_for_log(url) + ": " + why);
    return false;
  }
  // Copied, as the view may not outlive the call.
  opened_.push_back({std::string(url), new_window});
  return true;
}

using Browser_slot = ServiceSlot<Browser, RecordingBrowser>;
Browser& browser() { return Browser_slot::get(); }
void set_browser(std::shared_ptr<Browser> b) { Browser_slot::set(std::move(b)); }

}  // namespace plat
