// A child process flushes in a loop and is killed with SIGKILL at random moments; every
// reopen must find one whole flushed state, never a mix and never one older than the last
// flush the child reported as done.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "host/backends/sqlite_store.h"
#include "scratch.h"

namespace {

using plat::Value;

constexpr int kKeys = 8;

[[noreturn]] void flush_forever(const std::filesystem::path& path, int report_fd) {
  host::SqliteStore s(path);
  int64_t gen = static_cast<int64_t>(s.get("gen").as_number().value_or(0));
  for (;;) {
    ++gen;
    for (int k = 0; k < kKeys; ++k)
      s.set("k" + std::to_string(k),
            Value::Object{{"gen", gen}, {"pad", std::string(1500 + 100 * k, static_cast<char>('a' + k))}});
    s.set("gen", gen);
    if (!s.flush()) ::_exit(3);
    if (::write(report_fd, &gen, sizeof gen) != sizeof gen) ::_exit(4);
  }
}

TEST(SqliteStoreCrash, AKilledFlushLeavesTheOldOrTheNewStateNeverAMix) {
  testing_support::TempDir dir;
  auto path = dir / "vantrel.db";
  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(500, 60'000);

  int64_t seen = 0;
  int progressed = 0;
  for (int round = 0; round < 25; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      flush_forever(path, fds[1]);
    }
    ::close(fds[1]);
    int64_t reported = seen, g = 0;
    // Every other round waits for the first flush, so kills land both while the store opens
    // and in the middle of steady flushing.
    if (round % 2 == 0) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 10'000) == 1 && ::read(fds[0], &g, sizeof g) == sizeof g) reported = g;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    while (::read(fds[0], &g, sizeof g) == sizeof g) reported = std::max(reported, g);
    ::close(fds[0]);

    host::SqliteStore s(path);
    ASSERT_FALSE(s.moved_aside()) << "round " << round;
    int64_t gen = static_cast<int64_t>(s.get("gen").as_number().value_or(0));
    // Committed flushes stay; at most the one being reported when the kill came is extra.
    EXPECT_GE(gen, reported) << "round " << round;
    EXPECT_LE(gen, reported + 1) << "round " << round;
    for (int k = 0; k < kKeys && gen > 0; ++k) {
      Value v = s.get("k" + std::to_string(k));
      EXPECT_EQ(v["gen"], Value(gen)) << "round " << round << " key " << k;
      EXPECT_EQ(v["pad"], Value(std::string(1500 + 100 * k, static_cast<char>('a' + k))));
    }
    if (gen > seen) ++progressed;
    seen = gen;
  }
  // Without flushes between the kills the test would prove nothing.
  EXPECT_GE(progressed, 12);
}

}  // namespace
