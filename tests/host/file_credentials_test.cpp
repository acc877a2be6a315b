/*
 * Checks how a secret is kept in a file on disk: stored byte for byte, readable by its owner
 * alone, and refused when the file is not the game's own. The tests point a FileCredentials at a
 * path in a fresh temporary folder, call set, read and remove on it, and look at the file's mode
 * or the captured log for what the return value cannot tell. The last test reaches the same class
 * through make_credentials, with no session bus to be found.
 */
#include "host/backends/file_credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/backends/secret_credentials.h"
#include "platform/log.h"
#include "scratch.h"

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Drops the file type and keeps the permission and special bits. The struct starts zeroed, so a
// missing file gives 0, which never passes for 0600.
mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// The umask belongs to the whole process, so the destructor puts the old one back even when an
// ASSERT returns early.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t m) : old_(::umask(m)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

// The length is given because a constructor taking only the pointer would stop at the NUL, the
// twelfth byte.
const std::string kSecret = std::string("p\xc3\xa4ss word\n\0tail", 15);

TEST(FileCredentials, KeepsTheSecretExactlyInAnOwnerOnlyFileWhateverTheUmask) {
  // A file merely created with 0600 would end up as 0400 under 0277 and as 0 under 0777, so these
  // masks show whether the mode is set explicitly.
  for (mode_t mask : {000, 022, 077, 0277, 0777}) {
    TempDir dir;  // made before the umask: only the game's own folders must withstand it
    ScopedUmask um(mask);
    host::FileCredentials c(dir / "data" / "credential");
    EXPECT_FALSE(c.read()) << std::oct << mask;
    ASSERT_TRUE(c.set(kSecret)) << std::oct << mask;
    EXPECT_EQ(mode_of(c.file()), 0600u) << std::oct << mask;
    EXPECT_EQ(c.read(), kSecret) << std::oct << mask;
    ASSERT_TRUE(c.set("second"));
    EXPECT_EQ(mode_of(c.file()), 0600u) << std::oct << mask;
    EXPECT_EQ(c.read(), "second");
    EXPECT_FALSE(std::filesystem::exists(c.file().string() + ".tmp"));
    EXPECT_TRUE(c.remove());
    EXPECT_FALSE(std::filesystem::exists(c.file()));
    EXPECT_FALSE(c.read());
    // Removing what is already gone counts as success.
    EXPECT_TRUE(c.remove());
  }
}

// What read() would refuse as not its own is refused when set, so a kept secret can always
// be read back; the one kept before stays.
TEST(FileCredentials, ASecretTooLargeToReadBackIsRefusedAndTheOldOneKept) {
  TempDir dir;
  host::FileCredentials c(dir / "credential");
  ASSERT_TRUE(c.set("old"));
  plat::LogCapture cap;
  EXPECT_FALSE(c.set(std::string(70 * 1024, 'x')));
  EXPECT_TRUE(cap.contains("too large"));
  EXPECT_EQ(c.read(), "old");
  // 65,536 bytes are still accepted and the 71,680 above are not, so the limit lies between them.
  EXPECT_TRUE(c.set(std::string(64 * 1024, 'y')));
  EXPECT_EQ(c.read()->size(), 64u * 1024);
}

TEST(FileCredentials, AFileOthersCouldReadIsMadeOwnerOnlyAgain) {
  TempDir dir;
  host::FileCredentials c(dir / "credential");
  testing_support::write_file(c.file(), "pw");
  ::chmod(c.file().c_str(), 0644);
  plat::LogCapture cap;
  EXPECT_EQ(c.read(), "pw");
  EXPECT_EQ(mode_of(c.file()), 0600u);
  EXPECT_TRUE(cap.contains("made owner-only again"));
}

TEST(FileCredentials, RefusesWhatIsNotItsOwnFile) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> make;
    // read() comes back empty for each refusal; this text shows which check made it.
    const char* log;
  };
  std::vector<Case> cases = {
      {"a link", [](const auto& file, const auto& dir) {
         testing_support::write_file(dir / "elsewhere", "pw");
         std::filesystem::create_symlink(dir / "elsewhere", file);
       }, "cannot open"},
      {"a folder", [](const auto& file, const auto&) { std::filesystem::create_directory(file); },
       "not a regular file"},
      {"a huge file", [](const auto& file, const auto&) {
         testing_support::write_file(file, std::string(70 * 1024, 'x'));
         ::chmod(file.c_str(), 0600);
       }, "too large"},
  };
  // Giving a file to another user takes root, so other users run without this case.
  if (::geteuid() == 0) {
    cases.push_back({"another user's file", [](const auto& file, const auto&) {
                       testing_support::write_file(file, "pw");
                       ::chmod(file.c_str(), 0600);
                       if (::chown(file.c_str(), 65534, 65534) != 0) std::abort();
                     }, "belongs to another user"});
  }
  for (const auto& c : cases) {
    TempDir dir;
    host::FileCredentials creds(dir / "credential");
    c.make(creds.file(), dir.path());
    plat::LogCapture cap;
    EXPECT_FALSE(creds.read()) << c.what;
    EXPECT_TRUE(cap.contains(c.log)) << c.what;
  }
}

TEST(FileCredentials, TheSecretNeverReachesTheLog) {
  TempDir dir;
  // A regular file where a folder is needed makes the set below fail, even for root.
  testing_support::write_file(dir / "blocker", "x");
  plat::LogCapture cap;
  host::FileCredentials ok(dir / "credential");
  host::FileCredentials blocked(dir / "blocker" / "credential");
  EXPECT_TRUE(ok.set("hunter2-secret"));
  EXPECT_EQ(ok.read(), "hunter2-secret");
  EXPECT_FALSE(blocked.set("hunter2-secret"));
  EXPECT_TRUE(ok.remove());
  // Shows that the failure was logged and captured, without which the next check would prove
  // little.
  EXPECT_TRUE(cap.contains("cannot"));
  EXPECT_FALSE(cap.contains("hunter2"));
}

TEST(CredentialsFactory, FallsBackToTheFileInTheDataFolderWithoutASessionBus) {
  TempDir dir;
  // Without an address, D-Bus clients may try a socket named bus in XDG_RUNTIME_DIR, so that
  // points at a folder that has none.
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr), run("XDG_RUNTIME_DIR", dir.path().c_str()),
      data("ZORVEL_DATA_DIR", (dir / "data").c_str());
  plat::LogCapture cap;
  auto c = host::make_credentials(500);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind(), "file");
  EXPECT_TRUE(cap.contains("no session bus"));
  EXPECT_TRUE(cap.contains("using the owner-only file " + (dir / "data" / "credential").string()));
  ASSERT_TRUE(c->set("x"));
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "credential"));
}

}  // namespace
