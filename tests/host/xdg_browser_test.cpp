/*
 * Checks that a web address reaches the opener program as one unaltered argument, that other
 * addresses are refused before a program starts, and that a missing opener is reported. A small
 * shell script in a scratch folder plays the opener and records its arguments in a file. The
 * opener runs as a separate process, so the tests poll for that file before comparing.
 */
#include "host/backends/xdg_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/log.h"
#include "scratch.h"

namespace {

using testing_support::TempDir;

// Stands in for xdg-open: writes the number of its arguments and each argument to a file.
std::filesystem::path fake_opener(const TempDir& dir) {
  // The arguments go to a temporary name and are then renamed, so a reader that sees the file
  // finds it complete.
  auto script = dir / "fake-open";
  testing_support::write_file(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + (dir / "args.tmp").string() +
                                          "\" && mv \"" + (dir / "args.tmp").string() + "\" \"" +
                                          (dir / "args").string() + "\"\n");
  ::chmod(script.c_str(), 0755);
  return script;
}

std::string wait_for_file(const std::filesystem::path& p) {
  // Waits up to 500 times 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return testing_support::read_file(p);
}

TEST(XdgBrowser, HandsTheAddressOverAsOneArgumentWithNoShellInBetween) {
  TempDir dir;
  host::XdgBrowser browser(fake_opener(dir).string());
  // A shell would run the embedded touch and create the marker file. ${IFS} stands where a space
  // would be, as an address with a space is refused.
  std::string url = "https://example.org/a?b=1&c=$(touch${IFS}" + (dir / "pwned").string() + ");d='x'`id`|more";
  ASSERT_TRUE(browser.open(url, true));
  EXPECT_EQ(wait_for_file(dir / "args"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(XdgBrowser, RefusesAnythingButWebPagesAndNeverStartsTheOpenerForThem) {
  TempDir dir;
  host::XdgBrowser browser(fake_opener(dir).string());
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "smb://host/share",
                          "https://x.org/a b"}) {
    plat::LogCapture cap;
    EXPECT_FALSE(browser.open(url)) << url;
    EXPECT_TRUE(cap.contains("browser: refused")) << url;
  }
  ASSERT_TRUE(browser.open("http://blog.example.org/"));
  // The opener ran once, for the page: none of the refused ones reached it.
  EXPECT_EQ(wait_for_file(dir / "args"), "1\nhttp://blog.example.org/\n");
}

TEST(XdgBrowser, AMissingOpenerIsReportedNotACrash) {
  TempDir dir;
  host::XdgBrowser browser((dir / "no-such-opener").string());
  plat::LogCapture cap;
  EXPECT_FALSE(browser.open("https://example.org/"));
  EXPECT_TRUE(cap.contains("cannot start"));
}

}  // namespace
