#pragma once
// Shared by the window host's tests: an offscreen frame to draw into and a scratch folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "host/window/offscreen.h"
#include "scratch.h"
#include "platform/assets.h"
#include "platform/stage.h"

namespace window_testing {

// What the process writes to stderr (the libraries' own messages too) while it lives.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    if (file_) ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() {
    restore();
    if (file_) std::fclose(file_);
  }
  // Ends the capture and gives what was written.
  std::string text() {
    restore();
    std::string out;
    if (!file_) return out;
    std::rewind(file_);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, file_)) > 0;) out.append(buf, n);
    return out;
  }
  // The lines that are not the game's own log.
  std::string foreign_lines() {
    std::string out, all = text();
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find('\n', at);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(at, end - at);
      if (!line.empty() && line.rfind("[zorvel] ", 0) != 0) out += line + "\n";
      at = end + 1;
    }
    return out;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_ = -1;
};

// Channels within `tol` of each other.
inline bool near_colour(uint32_t got, uint32_t want, int tol) {
  for (int shift : {16, 8, 0}) {
    int a = static_cast<int>((got >> shift) & 0xff), b = static_cast<int>((want >> shift) & 0xff);
    if (std::abs(a - b) > tol) return false;
  }
  return true;
}

inline size_t count_pixels(const host::Image& img, int x, int y, int w, int h,
                           const std::function<bool(uint32_t)>& pred) {
  size_t n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (pred(img.at(i, j))) ++n;
  return n;
}

// A white stage drawn offscreen at the stage's own size.
class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::stage().reset();
    root_ = plat::stage().root_ptr();
    ASSERT_TRUE(frame_.ok()) << SDL_GetError();
    frame_.renderer().set_background(0xffffff);
  }
  void TearDown() override { plat::stage().reset(); }
  host::Image draw() {
    frame_.draw(*root_);
    return frame_.capture();
  }
  host::Offscreen frame_;
  plat::DisplayPtr root_;
};

}  // namespace window_testing
