/*
 * Exercises the functions behind the update check as plain calls, with no server or scene:
 * signing, building the form, turning local time into a time stamp, reading the reply and deciding
 * on the dialog. The request test expects the digest of the first signature case, because it
 * passes the same game id, key and time. The reply and decision tests follow the order of a real
 * check, where a reply that cannot be read never gets as far as a decision.
 */
#include "shell/CheckUpdateData.hpp"

#include <gtest/gtest.h>

TEST(CheckUpdateSignature, MatchesHandComputedDigests) {
  // Digests worked out by hand over "#" gameid "&" key "*" ts "|".
  struct Case {
    const char* gameId;
    const char* key;
    const char* ts;
    const char* digest;
  } cases[] = {
      {"1001", "0123456789abcdef", "1700000000", "cacfd471d76e17aa452c591dd6d91661"},
      {"", "KEY0KEY1KEY2KEY3", "0", "37adfac889803814777bbd5ee2b61b35"},
      {"羊", "k", "-5", "e404874f03678c82df7c0e31ff05eb94"},
  };
  // The first case signs "#1001&0123456789abcdef*1700000000|". The others cover an empty game id,
  // a multi-byte one and a negative time, which are all joined in as they stand.
  for (const auto& c : cases) EXPECT_EQ(check_update::Signature(c.gameId, c.key, c.ts), c.digest) << c.gameId;
}

TEST(CheckUpdateRequest, FieldsInOrderWithTheTokenSecret) {
  const auto fields = check_update::RequestFields("1001", "0123456789abcdef", 1700000000);
  ASSERT_EQ(fields.size(), 4u);
  const char* names[] = {"gameid", "ac", "ts", "token"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fields[i].name, names[i]);
  EXPECT_EQ(fields[1].value, "readgameversion");
  EXPECT_EQ(fields[2].value, "1700000000");
  EXPECT_EQ(fields[3].value, "cacfd471d76e17aa452c591dd6d91661");
  EXPECT_TRUE(fields[3].secret);
  EXPECT_FALSE(fields[0].secret || fields[1].secret || fields[2].secret);
}

TEST(CheckUpdateTimestamp, CountsFromEightOClockAndRounds) {
  constexpr int64_t kEight = 8LL * 3600 * 1000;
  EXPECT_EQ(check_update::TimestampFromLocalMillis(kEight), 0);
  // 1499 ms past eight is 1.499 s and gives 1, while 1500 ms gives 2, so the division must round
  // and not truncate.
  EXPECT_EQ(check_update::TimestampFromLocalMillis(kEight + 1499), 1);
  EXPECT_EQ(check_update::TimestampFromLocalMillis(kEight + 1500), 2);
  // A phone on UTC+8: local milliseconds are Unix milliseconds plus eight hours.
  EXPECT_EQ(check_update::TimestampFromLocalMillis(1700000000000LL + kEight), 1700000000);
}

TEST(CheckUpdateReply, ReadsStrictly) {
  struct Case {
    const char* body;
    bool read;
    bool hasResult;
  } cases[] = {
      {R"({"code":"100","result":{"force_update":"1","tiptxt":"t","last_client_version":"1.2.10"}})", true, true},
      {R"({"code":"100","result":{"msg":"m","download_url":"u","extra":5}})", true, true},
      {R"({"code":"100"})", true, false},
      {R"({"code":"100","result":null})", true, false},
      {R"({"code":100,"result":{}})", false, false},
      {R"({"code":"100","result":{"force_update":1}})", false, false},
      {R"({"code":"100","result":"x"})", false, false},
      {R"(["code","100"])", false, false},
      {"<html>500</html>", false, false},
      {"", false, false},
      {R"({"code":"100","result":{)", false, false},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto data = check_update::ReadReply(c.body, error);
    // A missing or null result still reads, only without a result. A value of the wrong type, such
    // as a numeric code or force_update, fails the whole reply, while unknown and left-out keys
    // are accepted.
    EXPECT_EQ(data.has_value(), c.read) << c.body;
    if (data) {
      EXPECT_EQ(data->result.has_value(), c.hasResult) << c.body;
    } else {
      EXPECT_FALSE(error.empty()) << c.body;
    }
  }
}

TEST(CheckUpdateDecision, OnlyTheLastVersionPartCounts) {
  struct Case {
    const char* code;
    const char* force;
    const char* version;
    int cur;
    bool dialog;
  } cases[] = {
      {"100", "1", "1.2.10", 9, true},   {"100", "1", "1.2.10", 10, false}, {"100", "2", "1.2.10", 9, true},
      {"100", "-1", "1.2.10", 0, false}, {"101", "1", "1.2.10", 0, false},  {"100", "1", "1.2.x", 0, false},
      {"100", "1", "7", 6, true},        {"100", "1", "", 0, false},         {"100", "1", "1.99999999999", 0, false},
  };
  for (const auto& c : cases) {
    CheckUpdateData data{c.code, CheckUpdateResultData{"", "", c.force, "", c.version}};
    // The dialog needs code "100", a force value other than "-1" and a last part above cur:
    // "1.2.10" gives 10, which beats 9 but not 10. Parts that are not a number or do not fit count
    // as 0.
    EXPECT_EQ(check_update::NeedsDialog(data, c.cur), c.dialog) << c.code << " " << c.force << " " << c.version;
  }
  // With -5 as the current version even a fallback of 0 would count as newer, so false here shows
  // that a missing result rules the dialog out by itself.
  EXPECT_FALSE(check_update::NeedsDialog(CheckUpdateData{"100", std::nullopt}, -5));
  EXPECT_EQ(check_update::LastVersionPart("1.2.10"), 10);
  EXPECT_EQ(check_update::LastVersionPart("3"), 3);
  EXPECT_EQ(check_update::LastVersionPart("1.2."), 0);
  EXPECT_EQ(check_update::LastVersionPart("1.2.3b"), 0);
}
