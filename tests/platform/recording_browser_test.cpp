#include <gtest/gtest.h>

#include "platform/browser.h"
#include "platform/log.h"

namespace {

TEST(RecordingBrowser, OpensOnlyWebPages) {
  struct Case {
    const char* url;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"https://blog.example.org/", true},
      {"http://sponsor.example.com/shiny?x=1", true},
      {"HTTP://Example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"-https://x.org/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://x.org/a b", false},
      {"https://x.org/\n", false},
      {"", false},
  };
  plat::RecordingBrowser b;
  for (const auto& c : cases) {
    plat::LogCapture cap;
    EXPECT_EQ(b.open(c.url, true), c.ok) << c.url;
    EXPECT_EQ(cap.contains("browser: refused"), !c.ok) << c.url;
  }
  ASSERT_EQ(b.opened().size(), 3u);
  EXPECT_EQ(b.opened()[1].url, "http://sponsor.example.com/shiny?x=1");
  EXPECT_TRUE(b.opened()[1].new_window);
  b.open("https://a.org/");
  EXPECT_FALSE(b.opened().back().new_window);
}

}  // namespace
