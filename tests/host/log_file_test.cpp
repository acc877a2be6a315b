// Where a game run's debug log goes.
#include <gtest/gtest.h>

#include "host/backends/log_file.h"
#include "platform/log.h"
#include "scratch.h"
#include "window_support.h"

namespace {

using testing_support::read_file;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// Runs host::start_log under different values of ZORVEL_LOG and reads back where the lines went: a
// file in the data folder, the terminal or a file of the caller's choice. Each test gets a fresh
// folder, and the data folder variable points into it. The log's target and its captures are
// shared by the process, so the destructor turns the log away from the file before the folder
// goes. dir_ must stay declared ahead of data_, which is built from it.
class LogFileTest : public ::testing::Test {
 protected:
  ~LogFileTest() override { plat::set_log_file(""); }
  TempDir dir_;
  ScopedEnv data_{"ZORVEL_DATA_DIR", (dir_ / "data").c_str()};
};

TEST_F(LogFileTest, EachRunWritesZorvelLogInTheDataFolderAndKeepsThePreviousOne) {
  ScopedEnv log("ZORVEL_LOG", nullptr);
  const auto file = dir_ / "data" / "zorvel.log";
  EXPECT_EQ(host::start_log(), "zorvel: the debug log is in " + file.string() + " (ZORVEL_LOG=- shows it here)");
  EXPECT_EQ(plat::log_file(), file.string());
  window_testing::StderrCapture terminal;
  plat::log("first run");
  plat::log_fatal("the pack cannot be read");
  // A second start stands for the next run: it moves the first run's lines to zorvel.log.1 and
  // begins zorvel.log afresh.
  host::start_log();
  plat::log("second run");
  plat::set_log_file("");
  // A fatal line goes to both places, with "[zorvel] " before it in the file and "zorvel: " on the
  // terminal.
  EXPECT_EQ(terminal.text(), "zorvel: the pack cannot be read\n") << "only the fatal line reaches the terminal";
  EXPECT_EQ(read_file(dir_ / "data" / "zorvel.log.1"), "[zorvel] first run\n[zorvel] the pack cannot be read\n");
  EXPECT_EQ(read_file(file), "[zorvel] second run\n");
}

TEST_F(LogFileTest, ZorvelLogChoosesTheTerminalOrAFile) {
  {
    ScopedEnv log("ZORVEL_LOG", "-");
    EXPECT_EQ(host::start_log(), "");
    EXPECT_EQ(plat::log_file(), "");
    window_testing::StderrCapture terminal;
    plat::log("on the terminal");
    EXPECT_EQ(terminal.text(), "[zorvel] on the terminal\n");
  }
  {
    const auto own = dir_ / "own.log";
    // The line already there shows that a file chosen by the caller is appended to, not moved
    // aside as in the data folder.
    testing_support::write_file(own, "[zorvel] kept\n");
    ScopedEnv log("ZORVEL_LOG", own.c_str());
    EXPECT_NE(host::start_log(), "");
    plat::log("appended");
    plat::set_log_file("");
    EXPECT_EQ(read_file(own), "[zorvel] kept\n[zorvel] appended\n");
  }
  {
    // The folders "no" and "such" don't exist, so the file can't be opened. The run goes on with
    // an empty message and an empty log_file().
    ScopedEnv log("ZORVEL_LOG", (dir_ / "no" / "such" / "folder.log").c_str());
    plat::LogCapture cap;
    EXPECT_EQ(host::start_log(), "");
    EXPECT_EQ(plat::log_file(), "");
    EXPECT_TRUE(cap.contains("the log stays on the terminal"));
  }
}

TEST_F(LogFileTest, ACaptureThatKeepsNothingSilencesTheLog) {
  ScopedEnv log("ZORVEL_LOG", "-");
  host::start_log();
  window_testing::StderrCapture terminal;
  plat::LogCapture outer;
  {
    plat::LogCapture quiet;
    quiet.keep = false;
    // With neither keep nor echo set, a line has nowhere to go, so log_wanted() is false. Either
    // of them makes it true again.
    EXPECT_FALSE(plat::log_wanted());
    plat::log("a repair on every run");
    EXPECT_TRUE(quiet.lines().empty());
    quiet.echo = true;
    EXPECT_TRUE(plat::log_wanted());
    quiet.echo = false;
  }
  EXPECT_TRUE(plat::log_wanted());
  plat::log("after it");
  // The innermost capture takes the line: what the quiet one swallowed was not handed to the outer
  // one, which gets lines again once the inner is gone.
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"after it"});
  EXPECT_EQ(terminal.text(), "");
}

}  // namespace
