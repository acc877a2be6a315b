/*
 * Sends each logged line through the live masks, then to the innermost capture, then to the sink,
 * which is stderr or a file. With a capture alive, the line goes on to the sink only if that
 * capture echoes. Masks and captures each form a chain from a global pointer, so they must be
 * destroyed in the reverse order of their creation.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

LogCapture* g_capture = nullptr;
LogMask* g_mask = nullptr;

struct Sink {
  FILE* file = stderr;
  std::string path;
  ~Sink() {
    if (file != stderr) std::fclose(file);
  }
};

Sink& sink() {
  static Sink s;
  return s;
}

}  // namespace

bool set_log_file(const std::string& path) {
  Sink& s = sink();
  FILE* next = stderr;
  if (!path.empty()) {
    // Opened before the old file is closed, so that a failed open returns with the sink untouched.
    next = std::fopen(path.c_str(), "a");
    if (!next) return false;
  }
  if (s.file != stderr) std::fclose(s.file);
  s.file = next;
  s.path = path;
  return true;
}

const std::string& log_file() { return sink().path; }

bool log_wanted() { return !g_capture || g_capture->keep || g_capture->echo; }

void log(std::string_view text) {
  std::string masked;
  if (g_mask) {
    masked.assign(text);
    // The search resumes past the three stars just written; otherwise a secret of "*" would be
    // found in its own replacement for ever.
    for (const LogMask* m = g_mask; m; m = m->outer_)
      for (const std::string& secret : m->secrets_)
        for (size_t at = masked.find(secret); at != std::string::npos; at = masked.find(secret, at + 3))
          masked.replace(at, secret.size(), "***");
    text = masked;
  }
  const std::string_view line = text;
  if (g_capture) {
    if (g_capture->keep) g_capture->lines_.emplace_back(line);
    if (!g_capture->echo) return;
  }
  FILE* out = sink().file;
  std::fprintf(out, "[zorvel] %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(out);
}

LogMask::LogMask(std::vector<std::string> secrets) : secrets_(std::move(secrets)), outer_(g_mask) {
  std::erase_if(secrets_, [](const std::string& s) { return s.empty(); });
  // The longest first, so that a form that holds another is masked whole.
  std::sort(secrets_.begin(), secrets_.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  g_mask = this;
}
LogMask::~LogMask() { g_mask = outer_; }

void log_fatal(std::string_view line) {
  log(line);
  // With stderr as the sink, log() has already written the line there; under a capture the
  // terminal stays quiet.
  if (sink().file != stderr && !g_capture) {
    std::fprintf(stderr, "zorvel: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
  }
}

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace plat
