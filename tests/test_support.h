#pragma once
// Shared helpers for the test suites.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/headless.h"
#include "platform/assets.h"

namespace testing_support {

// Makes every unknown clip name a test failure while alive.
class StrictAssets {
 public:
  StrictAssets() {
    plat::assets().set_strict([](std::string_view name) { ADD_FAILURE() << "unknown clip '" << name << "'"; });
  }
  ~StrictAssets() { plat::assets().clear_strict(); }
};

// A headless host on the real asset pack, in strict mode.
class HostTest : public ::testing::Test {
 protected:
  host::Headless host_{host::HostOptions{}};
  StrictAssets strict_;
};

// Loads a small manifest of the test's own instead of the pack.
inline void load_manifest(std::string_view json) {
  plat::assets().clear();
  if (!plat::assets().load_text(json, "test manifest")) ADD_FAILURE() << "test manifest does not load";
}

}  // namespace testing_support
