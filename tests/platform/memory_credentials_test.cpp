#include <gtest/gtest.h>

#include "platform/credentials.h"
#include "platform/log.h"

namespace {

TEST(MemoryCredentials, SetReadRemove) {
  plat::MemoryCredentials c;
  EXPECT_FALSE(c.read());
  EXPECT_TRUE(c.remove());
  ASSERT_TRUE(c.set("hunter2"));
  EXPECT_EQ(c.read(), "hunter2");
  ASSERT_TRUE(c.set(""));
  EXPECT_EQ(c.read(), "");  // an empty password is still a stored one
  EXPECT_TRUE(c.remove());
  EXPECT_FALSE(c.read());
}

TEST(MemoryCredentials, RefusedWritesKeepTheOldSecretAndNeverLogIt) {
  plat::MemoryCredentials c;
  c.set("old-secret");
  c.fail_writes(true);
  plat::LogCapture cap;
  EXPECT_FALSE(c.set("new-secret"));
  EXPECT_FALSE(c.remove());
  EXPECT_EQ(c.read(), "old-secret");
  EXPECT_FALSE(cap.contains("secret"));
  EXPECT_EQ(cap.lines().size(), 2u);
}

}  // namespace
