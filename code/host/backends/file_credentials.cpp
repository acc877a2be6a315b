/*
 * Keeps one secret in a file that only its owner may read. Saving writes a temporary file beside
 * it and renames that over the old one, so a failure before the rename leaves the earlier secret
 * whole. Reading checks the opened file's type, owner, mode and size before it takes the content.
 */
#include "host/backends/file_credentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/backends/data_dir.h"
#include "platform/log.h"

namespace host {
namespace {

// Shared by set and read, so that a secret set accepts is not too large for read; exactly 65536
// bytes still pass.
constexpr size_t kMaxSecretBytes = 64 * 1024;

std::string err() { return std::strerror(errno); }

// A write may take only part of the data, so the rest is tried again; an interrupted call is
// repeated.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Flushes the folder entry so that the rename lasts through a crash. This is best effort: a
// failure is not reported.
void sync_dir(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

FileCredentials::FileCredentials() : FileCredentials(data_dir() / "credential") {}

FileCredentials::FileCredentials(std::filesystem::path file) : file_(std::move(file)) {
  plat::log("credentials: using the owner-only file " + file_.string());
}

bool FileCredentials::set(std::string_view secret) {
  if (secret.size() > kMaxSecretBytes) {
    plat::log("credentials: a secret of " + std::to_string(secret.size()) + " bytes is too large to keep");
    return false;
  }
  std::filesystem::path dir = file_.parent_path();
  if (!dir.empty() && !ensure_dir(dir)) return false;
  std::filesystem::path tmp = file_.string() + ".tmp";
  // A leftover from an interrupted save would make the exclusive create below fail.
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
    plat::log("credentials: cannot clear " + tmp.string() + ": " + err());
    return false;
  }
  // Created owner-only from the first byte; fchmod undoes whatever the umask took away.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    plat::log("credentials: cannot create " + tmp.string() + ": " + err());
    return false;
  }
  // The data is flushed before the rename, so the final name does not point to content not yet on
  // disk.
  bool ok = ::fchmod(fd, 0600) == 0 && write_all(fd, secret) && ::fsync(fd) == 0;
  // Saved now, because the close and unlink below may change errno.
  std::string why = ok ? "" : err();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = err();
  }
  if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
    ok = false;
    why = err();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    plat::log("credentials: cannot write " + file_.string() + ": " + why);
    return false;
  }
  sync_dir(dir.empty() ? std::filesystem::path(".") : dir);
  return true;
}

// Gives nothing when the file is absent or rejected; an empty file gives an empty string. Absence
// is normal and is not logged.
std::optional<std::string> FileCredentials::read() {
  // Non-blocking, so that a pipe under this name cannot hang the open; the type check then rejects
  // it.
  int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) plat::log("credentials: cannot open " + file_.string() + ": " + err());
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    plat::log("credentials: " + file_.string() + " is not a regular file; ignored");
    return std::nullopt;
  }
  if (st.st_uid != ::geteuid()) {
    plat::log("credentials: " + file_.string() + " belongs to another user; ignored");
    return std::nullopt;
  }
  if ((st.st_mode & 077) != 0) {
    plat::log("credentials: " + file_.string() + " was readable by others; made owner-only again");
    if (::fchmod(fd, 0600) != 0) {
      plat::log("credentials: cannot restrict " + file_.string() + ": " + err());
      return std::nullopt;
    }
  }
  if (static_cast<size_t>(st.st_size) > kMaxSecretBytes) {
    plat::log("credentials: " + file_.string() + " is too large to be ours; ignored");
    return std::nullopt;
  }
  std::string out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      plat::log("credentials: cannot read " + file_.string() + ": " + err());
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // Checked again while reading, since the file may have grown after its size was taken.
    if (out.size() > kMaxSecretBytes) {
      plat::log("credentials: " + file_.string() + " is too large to be ours; ignored");
      return std::nullopt;
    }
  }
  return out;
}

// A file that is already gone counts as removed.
bool FileCredentials::remove() {
  ::unlink((file_.string() + ".tmp").c_str());
  if (::unlink(file_.c_str()) != 0 && errno != ENOENT) {
    plat::log("credentials: cannot remove " + file_.string() + ": " + err());
    return false;
  }
  return true;
}

}  // namespace host
