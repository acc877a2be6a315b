#include "platform/log.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

LogCapture* g_capture = nullptr;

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
    next = std::fopen(path.c_str(), "a");
    if (!next) return false;
  }
  if (s.file != stderr) std::fclose(s.file);
  s.file = next;
  s.path = path;
  return true;
}

const std::string& log_file() { return sink().path; }

void log(std::string_view line) {
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    if (!g_capture->echo) return;
  }
  FILE* out = sink().file;
  std::fprintf(out, "[zorvel] %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(out);
}

void log_fatal(std::string_view line) {
  log(line);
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
