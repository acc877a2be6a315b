/*
 * Starts an outside program with the page address as its one argument and returns without waiting
 * for it. open() first collects children that have ended, then asks the platform's address check,
 * and spawns only after that; the new process id joins children_, which reap() thins out later. A
 * true result means the program was started, not that a page appeared.
 */
#include "host/backends/xdg_browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/http.h"
#include "platform/log.h"

extern char** environ;

namespace host {

XdgBrowser::XdgBrowser(std::string program) : program_(std::move(program)) {}

// Does not block: a child still running at this point is left running.
XdgBrowser::~XdgBrowser() { reap(); }

void XdgBrowser::reap() {
  // waitpid gives 0 while the child runs, its pid once it has ended and -1 on an error; the last
  // two drop the entry. Without this wait, ended children would stay as zombies.
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool XdgBrowser::open(std::string_view url, bool new_window) {
  reap();
  std::string why;
  if (!plat::browser_url_allowed(url, &why)) {
    plat::log("browser: refused " + plat::url_for_log(url) + ": " + why);
    return false;
  }
  std::string address(url);
  std::string prog = program_;
  char* argv[] = {prog.data(), address.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The browser's chatter stays out of the game's terminal and log.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so strerror takes rc and not errno.
  if (rc != 0) {
    plat::log("browser: cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  plat::log("browser: opening " + plat::url_for_log(url) + (new_window ? " (new window asked; xdg-open decides)" : ""));
  return true;
}

}  // namespace host
