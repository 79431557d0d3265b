/*
 * Checks that text registered as a secret appears as *** wherever it occurs in a recorded log
 * line.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.hpp"

TEST(Log, SecretsAreMaskedInEveryLine) {
  eng::Log::ClearRecent();
  eng::Log::AddSecret("tok-123");
  eng::Log::Info("key=tok-123 and again tok-123");
  ASSERT_FALSE(eng::Log::Recent().empty());
  EXPECT_EQ(eng::Log::Recent().back(), "key=*** and again ***");
  EXPECT_FALSE(eng::Log::Contains("tok-123"));
  eng::Log::ClearSecrets();
}
