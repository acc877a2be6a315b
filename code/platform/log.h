#pragma once
// The debug log: lines for developers, never shown to the player.
// Never pass a password, a secret or a request body to it.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Writes one line to the current sink: stderr until the host sends the log to a file.
void log(std::string_view line);
// Whether a line logged now goes anywhere: false only while the innermost capture neither
// keeps nor echoes its lines. A caller that logs on every load may skip building the line.
bool log_wanted();
// A line that means the game cannot go on: logged, and shown on the terminal too when the
// log goes to a file.
void log_fatal(std::string_view line);

// Sends the log to a file (appending), or back to stderr with an empty path. False, with
// the log left where it was, when the file cannot be opened.
bool set_log_file(const std::string& path);
// The file the log goes to; empty for stderr.
const std::string& log_file();

// While alive, every line logged has each of the given texts replaced by "***": set around
// the handling of an answer to a call that carried a secret, so that a server quoting it back
// cannot put it in the log. Empty texts are ignored; masks nest.
class LogMask {
 public:
  explicit LogMask(std::vector<std::string> secrets);
  ~LogMask();
  LogMask(const LogMask&) = delete;
  LogMask& operator=(const LogMask&) = delete;

 private:
  friend void log(std::string_view);
  std::vector<std::string> secrets_;
  LogMask* outer_;
};

// Captures every log line written while it is alive (innermost capture wins); for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear() { lines_.clear(); }
  // Also echo captured lines to stderr (off by default to keep test output quiet).
  bool echo = false;
  // Keep the captured lines; off where the capture only keeps the log quiet, as in a fuzz
  // run that logs on every input.
  bool keep = true;

 private:
  friend void log(std::string_view);
  std::vector<std::string> lines_;
  LogCapture* outer_;
};

}  // namespace plat
