/*
 * Checks how a setting is looked up and what is made from it: the environment against a settings
 * file, the service link built on the server address, and the links opened in a browser. The
 * fixture hides the machine's own settings and points the lookup at a file in a temporary
 * directory. Settings are kept between calls, so the fixture reloads at both ends of a test, and a
 * test reloads after it rewrites the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/browser.h"
#include "platform/log.h"
#include "shell/game_settings.h"
#include "scratch.h"

namespace {

// Each setting comes from its environment variable, else the settings file, else nowhere.
class GameSettingsTest : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"ZORVEL_SETTINGS", game_settings::SERVER, game_settings::LINK_BLOG,
                                           game_settings::LINK_SPONSOR_1, game_settings::LINK_SHINY_EVENT};
  void SetUp() override {
    for (const char* k : kNames) env_.push_back(std::make_unique<testing_support::ScopedEnv>(k, nullptr));
    // A second guard on the same variable: the loop's guard holds the machine's value, this one
    // the unset state. Undone oldest first, the machine's value would come back and then be unset
    // again.
    env_.push_back(std::make_unique<testing_support::ScopedEnv>("ZORVEL_SETTINGS", (dir_ / "settings.conf").c_str()));
    plat::set_browser(browser_);
    game_settings::reload();
  }
  void TearDown() override {
    while (!env_.empty()) env_.pop_back();  // newest first, so each puts back what it found
    game_settings::reload();
  }
  void write(const std::string& text) { std::ofstream(dir_ / "settings.conf") << text; }

  testing_support::TempDir dir_;
  std::vector<std::unique_ptr<testing_support::ScopedEnv>> env_;
  std::shared_ptr<plat::RecordingBrowser> browser_ = std::make_shared<plat::RecordingBrowser>();
};

TEST_F(GameSettingsTest, TheEnvironmentWinsOverTheFileAndUnsetMeansNothing) {
  write("# links of this install\n"
        "\n"
        "ZORVEL_LINK_BLOG = https://blog.example.org/news \n"
        "ZORVEL_SERVER=https://games.example.net/\n"
        "not a setting\n"
        "ZORVEL_LINK_SPONSOR_1 = https://file.example.org/\n");
  ::setenv(game_settings::LINK_SPONSOR_1, "https://env.example.org/", 1);
  plat::LogCapture cap;
  EXPECT_EQ(game_settings::get(game_settings::LINK_BLOG), "https://blog.example.org/news");
  // Both sources name this link. The plain setenv above is undone by the guard SetUp made for the
  // variable.
  EXPECT_EQ(game_settings::get(game_settings::LINK_SPONSOR_1), "https://env.example.org/");
  EXPECT_EQ(game_settings::get(game_settings::LINK_SHINY_EVENT), "");
  EXPECT_TRUE(cap.contains("settings.conf:5 is not NAME = value"));
  // The service paths follow the server, whatever slash it ends in.
  EXPECT_EQ(game_settings::server_Link("/php/zorv.php"), "https://games.example.net/php/zorv.php");

  EXPECT_TRUE(game_settings::open_Link(game_settings::LINK_BLOG, true));
  EXPECT_FALSE(game_settings::open_Link(game_settings::LINK_SHINY_EVENT, true));
  EXPECT_TRUE(cap.contains("no address for ZORVEL_LINK_SHINY_EVENT"));
  ASSERT_EQ(browser_->opened().size(), 1u);
  EXPECT_EQ(browser_->opened()[0].url, "https://blog.example.org/news");
  EXPECT_TRUE(browser_->opened()[0].new_window);

  // Overrides last until reload, which also reads the file again.
  game_settings::set(game_settings::LINK_BLOG, "https://other.example.org/");
  EXPECT_EQ(game_settings::get(game_settings::LINK_BLOG), "https://other.example.org/");
  write("ZORVEL_SERVER = https://second.example.net\n");
  game_settings::reload();
  // The rewrite replaced the whole file, so once the override is gone no source names the blog
  // link.
  EXPECT_EQ(game_settings::get(game_settings::LINK_BLOG), "");
  EXPECT_EQ(game_settings::server_Link("/php/achieve.php"), "https://second.example.net/php/achieve.php");
}

TEST_F(GameSettingsTest, WithoutAServerNoServiceAddressIsMade) {
  plat::LogCapture cap;
  EXPECT_EQ(game_settings::server_Link("/php/trading.php"), "");
  EXPECT_TRUE(cap.contains("no server address"));
  EXPECT_TRUE(cap.contains("no file"));
}

}  // namespace
