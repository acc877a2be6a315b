#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

LogCapture* g_capture = nullptr;
LogMask* g_mask = nullptr;

FILE* sink() {
  static FILE* file = [] {
    const char* path = std::getenv("ZORVEL_LOG");
    if (path && *path) {
      if (FILE* f = std::fopen(path, "a")) return f;
    }
    return stderr;
  }();
  return file;
}

}  // namespace

void log(std::string_view text) {
  std::string masked;
  if (g_mask) {
    masked.assign(text);
    for (const LogMask* m = g_mask; m; m = m->outer_)
      for (const std::string& secret : m->secrets_)
        for (size_t at = masked.find(secret); at != std::string::npos; at = masked.find(secret, at + 3))
          masked.replace(at, secret.size(), "***");
    text = masked;
  }
  const std::string_view line = text;
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    if (!g_capture->echo) return;
  }
  FILE* out = sink();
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
