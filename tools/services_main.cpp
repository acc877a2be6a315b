// The project's stand-in for the maker's three web services, as a program for trying the
// online screens by hand. It listens on 127.0.0.1 only.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "online/fake_services.h"

namespace {

volatile std::sig_atomic_t stop = 0;

void on_signal(int) { stop = 1; }

int usage() {
  std::fprintf(stderr, "usage: zorvel_services [--port N] [--state FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string state;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc)
      port = std::atoi(argv[++i]);
    else if (arg == "--state" && i + 1 < argc)
      state = argv[++i];
    else
      return usage();
  }
  online_testing::FakeServices services(port, state);
  if (services.port() == 0) {
    std::fprintf(stderr, "zorvel_services: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  // One code of each kind the gift screen knows; a code is used up by its first claim, and
  // the state file remembers that.
  const struct {
    const char* code;
    const char* type;
    const char* reason;
    const char* what;
  } codes[] = {{"shiny1", "1", "UseCode", "a shiny starter"},
               {"blegix2", "2", "UseBlegixCode", "a Blegix"},
               {"money3", "3", "UseMoneyCode", "a Punezosk"},
               {"sterk4", "4", "UseSterkunCode", "a Sterkun"},
               {"domb5", "5", "UseDombishCode", "a Dombish"}};
  for (const auto& c : codes)
    if (state.empty() || !services.has_code(c.code)) services.add_code(c.code, c.type, c.reason);
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::printf("ZORVEL_SERVER=%s\n", services.server().c_str());
  std::printf("gift codes:");
  for (const auto& c : codes) std::printf(" %s (%s)", c.code, c.what);
  std::printf("\n%s; Ctrl+C stops it.\n",
              state.empty() ? "accounts and trades are kept in memory" : ("state kept in " + state).c_str());
  std::fflush(stdout);
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
