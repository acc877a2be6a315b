// A child process flushes in a loop and is killed with SIGKILL at random moments; every
// reopen must find one whole flushed state, never a mix and never one older than the last
// flush the child reported as done. The same for a player's slots saved through the game's
// own save, and for a save that finds the disk full.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

#include "data/profile.h"
#include "data/slot_strings.h"
#include "host/backends/sqlite_store.h"
#include "platform/log.h"
#include "platform/store.h"
#include "scratch.h"
#include "shell/store_notice.h"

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

// A seed from ZORVEL_TEST_SEED replays a failure; else a fresh one, printed on failure.
unsigned test_seed() {
  if (const char* s = std::getenv("ZORVEL_TEST_SEED"); s && *s) return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
  return std::random_device{}();
}

// A slot of 24 creatures, so that a save writes a few pages.
std::string slot_text() {
  std::string s = "Ren|2|0|4|5|1|24";
  for (int i = 1; i <= 24; ++i) s += "|" + std::to_string(i) + "|1|" + std::to_string(i % 30 + 1) + "|0|1|0|1|1";
  return s + "|0|2|011";
}

void put_slots(const std::filesystem::path& path) {
  host::SqliteStore s(path);
  s.set("gameVersion", Value(2.5));
  for (int n = 1; n <= 3; ++n) {
    s.set(slot_string::string_key(n), Value(slot_text()));
    s.set(slot_string::object_key(n), slot_string::read(slot_text(), n).object);
  }
  ASSERT_TRUE(s.flush());
}

// What one slot holds on disk: the money of its object and of its string, and whether every
// creature of the object carries the experience its money says (a save writes both).
struct slot_State {
  int object_money = -1, string_money = -1;
  bool whole = false;
  size_t creatures = 0;
};

slot_State read_slot(plat::Store& s, int n) {
  slot_State st;
  const Value obj = s.get(slot_string::object_key(n));
  const Value str = slot_string::read(slot_string::to_text(s.get(slot_string::string_key(n))), n).object;
  st.object_money = slot_string::to_int(obj["money"]);
  st.string_money = slot_string::to_int(str["money"]);
  const auto entries = slot_string::creature_entries(obj, 1000);
  st.creatures = entries.size();
  st.whole = !entries.empty() && std::all_of(entries.begin(), entries.end(), [&](const auto& e) {
    return slot_string::to_int(*e.exp) == st.object_money;
  });
  return st;
}

// Plays slot after slot: each save sets the slot's money and every creature's experience to
// the save's number, then reports (slot, number) once the save has returned.
[[noreturn]] void save_slots_forever(const std::filesystem::path& path, int report_fd, int first) {
  plat::LogCapture quiet;
  plat::set_store(std::make_shared<host::SqliteStore>(path));
  auto root = std::make_shared<_obj>();
  std::array<std::shared_ptr<profile>, 3> slots;
  for (int n = 1; n <= 3; ++n) slots[static_cast<size_t>(n - 1)] = make_obj<profile>(root, n);
  for (int gen = first;; ++gen) {
    const int n = gen % 3 + 1;
    profile& p = *slots[static_cast<size_t>(n - 1)];
    p.money = gen;
    for (auto& rec : p.zorvList) rec->experience = gen;
    if (!p.save_Profile()) ::_exit(3);
    const int32_t report[2] = {n, gen};
    if (::write(report_fd, report, sizeof report) != sizeof report) ::_exit(4);
    quiet.clear();
  }
}

// A kill takes from a process what it has not handed to the kernel yet; the disk's own sync
// plays no part, so the store lives in memory-backed /dev/shm where there is one, which keeps
// a few hundred kills quick.
std::unique_ptr<testing_support::TempDir> fast_dir() {
  std::error_code ec;
  const bool shm = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
  testing_support::ScopedEnv tmp("TMPDIR", shm ? "/dev/shm" : std::getenv("TMPDIR"));
  return std::make_unique<testing_support::TempDir>();
}

TEST(SqliteStoreCrash, APowerCutMidSaveLeavesEverySlotItsLastSaveOrTheOneBefore) {
  const auto dir_owner = fast_dir();
  const testing_support::TempDir& dir = *dir_owner;
  auto path = dir / "vantrel.db";
  put_slots(path);
  const unsigned seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (ZORVEL_TEST_SEED replays it)");
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(100, 4'000);
  plat::LogCapture quiet;

  // Money 0 everywhere; the child's first save is number 1 (slot 2).
  std::array<int, 3> saved{0, 0, 0};
  int last = 0, progressed = 0, unreported = 0;
  constexpr int kKills = 200;
  for (int round = 0; round < kKills; ++round) {
    const int last_before = last;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      save_slots_forever(path, fds[1], last + 1);
    }
    ::close(fds[1]);
    int32_t report[2];
    // Every other round waits for a first save, so kills land both while the game loads
    // its slots and in the middle of steady saving.
    if (round % 2 == 0) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 10'000) == 1 && ::read(fds[0], report, sizeof report) == sizeof report) {
        saved[static_cast<size_t>(report[0] - 1)] = report[1];
        last = report[1];
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself, status " << status;
    while (::read(fds[0], report, sizeof report) == sizeof report) {
      saved[static_cast<size_t>(report[0] - 1)] = report[1];
      last = report[1];
    }
    ::close(fds[0]);

    // The one save that may have landed unreported is the one after the last reported.
    const int next = last + 1, next_slot = next % 3 + 1;
    host::SqliteStore s(path);
    ASSERT_FALSE(s.moved_aside()) << "round " << round;
    bool ahead = false;
    for (int n = 1; n <= 3; ++n) {
      const slot_State st = read_slot(s, n);
      const int before = saved[static_cast<size_t>(n - 1)];
      ASSERT_EQ(st.creatures, 24u) << "round " << round << " slot " << n;
      ASSERT_TRUE(st.whole) << "round " << round << " slot " << n << ": creatures of two saves";
      ASSERT_EQ(st.string_money, st.object_money) << "round " << round << " slot " << n << ": string and object of two saves";
      if (n == next_slot && st.object_money == next) {
        ahead = true;
        saved[static_cast<size_t>(n - 1)] = next;
      } else {
        ASSERT_EQ(st.object_money, before) << "round " << round << " slot " << n;
      }
    }
    if (ahead) {
      last = next;
      ++unreported;
    }
    if (last > last_before) ++progressed;
  }
  // Without saves between the kills the test would prove nothing.
  EXPECT_GE(progressed, kKills / 3) << "saves completed by the last kill: " << last;
  std::printf("%d kills, %d saves, %d rounds with progress, %d saves kept that the kill left unreported\n", kKills,
              last, progressed, unreported);
}

// Where a file may not grow past a limit (a full disk, as the store's writes see it), the
// save fails, the player is told, and the slot on disk is the one saved before.
TEST(SqliteStoreCrash, ASaveOnAFullDiskFailsTellsThePlayerAndKeepsTheOldSlot) {
  testing_support::TempDir dir;
  auto path = dir / "vantrel.db";
  put_slots(path);  // closed: no write-ahead log is left to write into
  const auto db_size = std::filesystem::file_size(path);

  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    plat::LogCapture quiet;
    auto store = std::make_shared<host::SqliteStore>(path);
    plat::set_store(store);
    auto root = std::make_shared<_obj>();
    auto p = make_obj<profile>(root, 1);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(77);
    limit.rlim_cur = db_size;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(77);
    // Far more than the room left: a slot of 400 creatures.
    while (p->zorvList.size() < 400) p->zorvList.push_back(std::make_shared<profile_zorv>(*p->zorvList.front()));
    p->money = 999;
    if (p->save_Profile()) ::_exit(10);
    const auto& told = store_notice::told();
    if (std::count(told.begin(), told.end(), std::string(store_notice::SAVE_FAILED)) != 1) ::_exit(11);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "RLIMIT_FSIZE cannot be set here";
  ASSERT_NE(WEXITSTATUS(status), 10) << "the save reported success on a full disk";
  ASSERT_NE(WEXITSTATUS(status), 11) << "the player was not told once that the save failed";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  host::SqliteStore s(path);
  ASSERT_FALSE(s.moved_aside());
  const slot_State st = read_slot(s, 1);
  EXPECT_EQ(st.object_money, 0);
  EXPECT_EQ(st.string_money, 0);
  EXPECT_EQ(st.creatures, 24u);
  EXPECT_TRUE(st.whole);
  // With room again, the store saves as before.
  s.set("money_check", Value(1));
  EXPECT_TRUE(s.flush());
}

}  // namespace
