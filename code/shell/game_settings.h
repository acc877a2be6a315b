#pragma once
// The addresses the game reaches outside itself (the maker's server and the web pages it
// opens in the browser) and the two gift codes the device knows. Each is an environment variable of the name below; one that is not
// set is read from the settings file ($ZORVEL_SETTINGS, else
// $XDG_CONFIG_HOME/zorvel/settings.conf, else ~/.config/zorvel/settings.conf), whose lines
// are `NAME = value` (blank lines and lines starting with # are skipped). None has a
// built-in address: an unset link opens nothing and says so in the debug log.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game_settings {

inline constexpr const char* SERVER = "ZORVEL_SERVER";                      // the maker's server
inline constexpr const char* LINK_BLOG = "ZORVEL_LINK_BLOG";                // the maker's blog
inline constexpr const char* LINK_GIFT_PAGE = "ZORVEL_LINK_GIFT_PAGE";      // the maker's gift-code page
inline constexpr const char* LINK_SPONSOR_1 = "ZORVEL_LINK_SPONSOR_1";      // the first sponsor ("kol")
// The second sponsor ("rux"), the sponsor firm: its logo and the rux title's link.
inline constexpr const char* LINK_SPONSOR_FIRM = "ZORVEL_LINK_SPONSOR_FIRM";
inline constexpr const char* LINK_SHINY_EVENT = "ZORVEL_LINK_SHINY_EVENT";  // the shiny-event page

// The two gift codes the device knows itself; unlike the addresses they have defaults.
inline constexpr const char* GIFT_CODE_REFUSED = "ZORVEL_GIFT_CODE_REFUSED";  // refused at once
inline constexpr const char* GIFT_CODE_LOCAL = "ZORVEL_GIFT_CODE_LOCAL";      // grants at once
inline constexpr const char* GIFT_CODE_REFUSED_DEFAULT = "7096";
inline constexpr const char* GIFT_CODE_LOCAL_DEFAULT = "t4wj9pzc";

// The setting's value, "" when it is set nowhere.
std::string get(std::string_view name);
// The setting's value, `fallback` when it is set nowhere or empty.
std::string get_Or(std::string_view name, std::string_view fallback);
// Overrides a setting for the rest of the run (hosts and tests).
void set(std::string_view name, std::string value);
// Forgets the overrides and reads the file again on the next get.
void reload();

// The settings of a file's text, name to value, both trimmed; a later line wins. A line
// that is not `NAME = value` is skipped with a log line naming `source` and the line.
using Lines = std::map<std::string, std::string, std::less<>>;
Lines read_File(std::string_view text, std::string_view source);

// The maker's server followed by a service path ("/php/zorv.php"); "" without a server.
std::string server_Link(std::string_view path);
// Opens the page a link setting names; false (and a log line) when it is unset or refused.
bool open_Link(std::string_view name, bool new_window);

}  // namespace game_settings
