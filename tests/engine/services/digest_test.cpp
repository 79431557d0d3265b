// Hex digests: the published test vectors, and bytes past the first zero count.
#include "engine/services/Digest.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(Digest, MatchesThePublishedVectors) {
  using namespace std::string_literals;
  struct Case {
    // A std::string carries its own length, so the "a\0b"s case is hashed as 3 bytes; held as a
    // const char* it would end at the zero and hash like "a".
    std::string bytes;
    const char* md5;
    const char* sha1;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"a\0b"s, "70350f6027bce3713f6b76473084309b", "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
  };
  for (const Case& c : cases) {
    // A failure prints the input's length.
    EXPECT_EQ(eng::Md5Hex(c.bytes), c.md5) << c.bytes.size();
    EXPECT_EQ(eng::Sha1Hex(c.bytes), c.sha1) << c.bytes.size();
  }
}
