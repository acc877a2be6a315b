#include "platform/log.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

LogCapture* g_capture = nullptr;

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

void log(std::string_view line) {
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    if (!g_capture->echo) return;
  }
  FILE* out = sink();
  std::fprintf(out, "[zorvel] %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(out);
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
