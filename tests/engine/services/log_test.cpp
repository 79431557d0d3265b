/*
 * Drives the logger by its static calls and reads the results back from its memory of recent lines
 * or from captured stderr. That memory, the registered secrets and the two switches are shared by
 * the whole process, so tests empty the memory before logging, and drop their secrets or put the
 * switches back at the end.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.hpp"

TEST(Log, SecretsAreMaskedInEveryLine) {
  eng::Log::ClearRecent();
  eng::Log::AddSecret("tok-123");
  eng::Log::Info("key=tok-123 and again tok-123");
  // ASSERT leaves the test here, since back() on an empty container is undefined.
  ASSERT_FALSE(eng::Log::Recent().empty());
  EXPECT_EQ(eng::Log::Recent().back(), "key=*** and again ***");
  EXPECT_FALSE(eng::Log::Contains("tok-123"));
  eng::Log::ClearSecrets();
}

TEST(Log, ExcerptKeepsAShortPrefixWholeCharactersAndTheLength) {
  struct Case {
    std::string text;
    // Counted in bytes: 4 bytes of the "é" case would end on a lone \xc3, so 3 are kept.
    size_t limit;
    std::string expected;
  } cases[] = {
      {"short", 120, "short (5 bytes)"},
      {std::string(70000, 'x'), 4, "xxxx... (70000 bytes)"},
      // The cut falls inside the second "é": it backs off to the character before.
      {"a\xc3\xa9\xc3\xa9zz", 4, "a\xc3\xa9... (7 bytes)"},
      {"", 8, " (0 bytes)"},
  };
  // The substr keeps the 70000-byte case from flooding a failure message.
  for (const auto& c : cases) EXPECT_EQ(eng::Log::Excerpt(c.text, c.limit), c.expected) << c.text.substr(0, 20);
}

TEST(Log, ASecretRegisteredAgainIsMaskedStill) {
  eng::Log::ClearRecent();
  for (int i = 0; i < 3; ++i) eng::Log::AddSecret("id-4711");
  eng::Log::Info("id-4711");
  EXPECT_EQ(eng::Log::Recent().back(), "***");
  eng::Log::ClearSecrets();
}

// The debug switch silences info lines only; errors always reach stderr, and --verbose writes
// everything whatever the switch says. The memory records every line either way.
TEST(Log, SwitchQuietsInfoButNeverErrorsAndVerboseOverridesIt) {
  struct Case {
    bool enabled, verbose;
    // True when either enabled or verbose is.
    bool infoShown;
  };
  const bool wasEnabled = eng::Log::Enabled();
  const bool wasVerbose = eng::Log::Verbose();
  for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", verbose " << c.verbose);
    eng::Log::SetEnabled(c.enabled);
    eng::Log::SetVerbose(c.verbose);
    eng::Log::ClearRecent();
    // Capture starts after the switches are set and must be ended before the next round starts
    // another.
    testing::internal::CaptureStderr();
    eng::Log::Info("an info line");
    eng::Log::Error("an error line");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("an info line") != std::string::npos, c.infoShown) << out;
    EXPECT_NE(out.find("[error] an error line"), std::string::npos) << out;
    EXPECT_TRUE(eng::Log::Contains("an info line"));
    EXPECT_EQ(eng::Log::Enabled(), c.enabled) << "verbose leaves the switch itself alone";
  }
  eng::Log::SetEnabled(wasEnabled);
  eng::Log::SetVerbose(wasVerbose);
}
