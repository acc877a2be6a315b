// The Secret Service back end against a real keyring daemon on a private session bus that
// the suite starts and stops itself. Skipped, with the reason, when no daemon can be started.
#include "host/backends/secret_credentials.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/log.h"
#include "scratch.h"

extern char** environ;

namespace {

// Starts a program with env as its whole environment and returns its pid, or -1 if it could not be
// started. A negative in_fd or out_fd stands for /dev/null, and stderr is always discarded, so the
// daemons cannot clutter the test output.
pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& env, int in_fd, int out_fd) {
  // Both arrays only point into the strings of args and env_copy, so those must live until the
  // spawn call is done, and each array has to end in a null pointer.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_copy = env;
  for (auto& e : env_copy) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (in_fd >= 0) posix_spawn_file_actions_adddup2(&fa, in_fd, 0);
  else posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&fa, out_fd, 1);
  else posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawnp returns an error number instead of setting errno; pid counts only when that
  // number is 0.
  return rc == 0 ? pid : -1;
}

// Asks the child to end, gives it about a second (100 waits of 10 ms), then forces it. A pid of 0
// or less must not reach kill, which would take it for a process group or for every process;
// setting pid to -1 makes a second call do nothing.
void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // With WNOHANG, waitpid gives 0 while the child still runs, so the loop ends as soon as the
  // child has been reaped.
  for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

class SecretCredentialsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder has to exist first, since start() builds the paths for the socket and the
    // keyring's data under it.
    dir_ = new testing_support::TempDir;
    skip_ = start();
  }
  // The keyring talks over the bus, so it stops first, and the folder both daemons use goes last.
  // This also runs after start() gave up halfway: a daemon that never started still has pid -1,
  // which stop() ignores.
  static void TearDownTestSuite() {
    stop(keyring_);
    stop(bus_);
    bus_env_.reset();
    delete dir_;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
  }

  // Empty on success, else why the daemons could not be had.
  static std::string start() {
    // Holds the bus socket and serves as XDG_RUNTIME_DIR, which must be open to its owner alone,
    // hence mode 0700.
    auto run = dir_->path() / "run";
    std::filesystem::create_directories(run);
    ::chmod(run.c_str(), 0700);
    std::string address = "unix:path=" + (run / "bus").string();
    const char* path_env = std::getenv("PATH");
    // Built from nothing but PATH, so the daemons see neither the user's home and keyrings nor the
    // user's session bus.
    std::vector<std::string> env = {"PATH=" + std::string(path_env ? path_env : "/usr/bin:/bin"),
                                    "HOME=" + dir_->path().string(),
                                    "XDG_DATA_HOME=" + (dir_->path() / "data").string(),
                                    "XDG_RUNTIME_DIR=" + run.string(), "DBUS_SESSION_BUS_ADDRESS=" + address};
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return "no pipe";
    // --nofork keeps the daemon our direct child, so bus_ is the pid that stop() can signal and
    // reap.
    bus_ = spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address, "--print-address=1"},
                 env, -1, out[1]);
    ::close(out[1]);
    if (bus_ < 0) {
      ::close(out[0]);
      return "dbus-daemon cannot be started";
    }
    // The daemon prints its address once it listens.
    pollfd p{out[0], POLLIN, 0};
    char buf[512];
    // Waits at most 3 seconds. Our copy of the write end is closed by now, so a daemon that dies
    // early gives end of file, read returns 0 and the wait ends at once.
    bool listening = ::poll(&p, 1, 3000) == 1 && ::read(out[0], buf, sizeof buf) > 0;
    ::close(out[0]);
    if (!listening) return "dbus-daemon did not come up";
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return "no pipe";
    keyring_ = spawn({"gnome-keyring-daemon", "--foreground", "--components=secrets", "--unlock"}, env, in[0], -1);
    ::close(in[0]);
    // The login keyring's password, then end of input (hence the close-on-exec pipes) so the
    // daemon unlocks it.
    (void)!::write(in[1], "keyring-test", 12);
    ::close(in[1]);
    if (keyring_ < 0) return "gnome-keyring-daemon cannot be started";
    // The test process needs the address as well, so that connect() reaches the private bus; a
    // static member keeps it set until the suite is torn down.
    bus_env_ = std::make_unique<testing_support::ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", address.c_str());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::string why;
    // Ready once it stores a secret: a loaded machine answers the bus before the keyring
    // daemon has made and unlocked its collection.
    while (std::chrono::steady_clock::now() < until) {
      // A connection alone is not enough: set() must succeed too. The probe is removed again so
      // that the tests do not find it.
      if (auto c = host::SecretCredentials::connect(1000, &why); c && c->set("ready-probe")) {
        c->remove();
        return "";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "no Secret Service answered: " + why;
  }

  static inline testing_support::TempDir* dir_ = nullptr;
  static inline std::string skip_;
  static inline pid_t bus_ = -1, keyring_ = -1;
  static inline std::unique_ptr<testing_support::ScopedEnv> bus_env_;
};

TEST_F(SecretCredentialsTest, StoresReadsReplacesAndRemovesTheSecret) {
  auto c = host::SecretCredentials::connect(10000);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind(), "secret-service");
  // Nothing needs to be stored for remove() to succeed; the last line of the test checks the same
  // after a real removal.
  ASSERT_TRUE(c->remove());
  EXPECT_FALSE(c->read());
  // The two escaped bytes are one UTF-8 letter; with the spaces and the ampersand they show that
  // the text comes back byte for byte.
  const std::string secret = "p\xc3\xa4ss word & more";
  ASSERT_TRUE(c->set(secret));
  EXPECT_EQ(c->read(), secret);
  ASSERT_TRUE(c->set("second"));
  EXPECT_EQ(c->read(), "second");
  // Kept by the daemon, not by this object.
  EXPECT_EQ(host::SecretCredentials::connect(10000)->read(), "second");
  EXPECT_TRUE(c->remove());
  EXPECT_FALSE(c->read());
  EXPECT_TRUE(c->remove());
}

TEST_F(SecretCredentialsTest, TheFactoryPicksItAndNothingLeaksToTheLog) {
  // Must be in place before the factory runs, or its message about the chosen back end would be
  // missed.
  plat::LogCapture cap;
  auto c = host::make_credentials(10000);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind(), "secret-service");
  EXPECT_TRUE(cap.contains("using the desktop Secret Service"));
  ASSERT_TRUE(c->set("hunter2-secret"));
  EXPECT_EQ(c->read(), "hunter2-secret");
  EXPECT_TRUE(c->remove());
  // Looks for just the first part of the secret, so a shortened copy in the log would be caught as
  // well.
  EXPECT_FALSE(cap.contains("hunter2"));
}

}  // namespace
