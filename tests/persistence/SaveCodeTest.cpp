/*
 * Exercises the save code, a text of dot-separated fields: prefix, version, the save in Base64,
 * the statistics in Base64, and a CRC-32 over what comes before it. Encode builds such a text, and
 * Decode must return the same save bytes, game and statistics or fill in a reason for refusing.
 * The helpers here assemble codes by hand with a matching check, so a test can put a fault in one
 * field and reach the stage that looks at it. The statistics JSON is also tested alone, since it
 * is read both inside a code and as its own file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SaveSamples.h"
#include "persistence/SaveCode.h"
#include "persistence/SaveFormat.h"
#include "persistence/Statistics.h"

namespace verdant {
namespace {

// The values all differ, so two fields swapped while writing or reading would break the equality
// tests. The gold exceeds 32 bits, and the half second survives a round trip through decimal text
// exactly.
StatisticsData SomeStats() {
  StatisticsData s;
  s.timePlayed = 3725.5;
  s.goldEarned = 9'000'000'000'000LL;
  s.taps = 321;
  s.plantsBought = 4;
  s.upgrades = 57;
  s.rowsBought = 2;
  s.chestsOpened = 3;
  s.itemsUpgraded = 1;
  s.butterfliesCaught = 6;
  s.wheelSpins = 7;
  s.advertsWatched = 8;
  s.idleGold = 12345;
  s.bestGoldPerSecond = 999;
  return s;
}

// A code built by hand from its parts, with a correct check: what someone editing a code would
// make once they know the format.
std::string Checked(const std::string& body) {
  // Eight hex digits and the terminating zero. The zero padding in the format keeps the check at a
  // fixed width when the CRC starts with zeros.
  char check[9];
  std::snprintf(check, sizeof check, "%08x", SaveCode::Crc32(body));
  return body + "." + check;
}
// Version, save and statistics are passed in raw, so each can be wrong on its own while the check
// still matches.
std::string CodeOf(std::string_view version, std::string_view save, std::string_view stats) {
  return Checked(std::string(SaveCode::PREFIX) + "." + std::string(version) + "." + SaveCode::Base64(save) + "." +
                 SaveCode::Base64(stats));
}

TEST(SaveCodeTest, Base64AndTheCheckFollowTheirStandards) {
  // The last sample needs its explicit length, because its first byte is zero. Its bits 000000
  // 001111 111100 010000 are the values 0, 15, 60 and 16, written A, P, 8, Q.
  const std::vector<std::pair<std::string, std::string>> known{{"", ""},
                                                               {"f", "Zg=="},
                                                               {"fo", "Zm8="},
                                                               {"foo", "Zm9v"},
                                                               {"foob", "Zm9vYg=="},
                                                               {"foobar", "Zm9vYmFy"},
                                                               {std::string("\0\xff\x10", 3), "AP8Q"}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(SaveCode::Base64(bytes), text);
    EXPECT_EQ(SaveCode::FromBase64(text), bytes) << text;
  }
  // Decoding is strict: lengths that are no multiple of four, padding in the wrong place and
  // foreign characters fail. So do set bits that padding leaves unused: h is 33, binary 100001,
  // and its low four bits must be zero before two padding signs.
  for (const char* bad : {"Zg=", "Zh==", "Zm9=", "Zm9v!A==", "Z===", "=Zg=", "Zg==Zm9v", "Zm9"}) {
    EXPECT_FALSE(SaveCode::FromBase64(bad)) << bad;
  }
  EXPECT_EQ(SaveCode::Crc32("123456789"), 0xCBF43926u);
}

TEST(SaveCodeTest, ACodeGivesBackItsSaveAndStatisticsEvenWhenWrapped) {
  const std::string save = SaveFormat::Write(samples::LargeGame());
  const std::string code = SaveCode::Encode(save, SomeStats());
  std::string wrapped;
  // Imitates a mail program's line wrapping; Decode has to ignore the line breaks and indents
  // before it compares the check.
  for (size_t i = 0; i < code.size(); i += 70) wrapped += code.substr(i, 70) + "\r\n  ";
  for (const std::string& text : {code, wrapped}) {
    std::string problem;
    const std::optional<SaveCode::Decoded> d = SaveCode::Decode(text, problem);
    ASSERT_TRUE(d) << problem;
    EXPECT_EQ(d->saveBytes, save);
    EXPECT_TRUE(d->gameData == samples::LargeGame());
    EXPECT_EQ(d->stats, SomeStats());
  }
}

TEST(SaveCodeTest, BadCodesAreRefusedSayingWhy) {
  const std::string save = SaveFormat::Write(samples::NewGame());
  const std::string stats = SomeStats().ToJson();
  const std::string good = SaveCode::Encode(save, SomeStats());
  std::string tampered = good;
  // Picks a letter that differs from the present one, so the text really changes.
  tampered[good.size() / 2] = tampered[good.size() / 2] == 'A' ? 'B' : 'A';
  GameData hostile = samples::NewGame();
  hostile.playerData->level = 100000;
  GameData negative = samples::NewGame();
  negative.playerData->gold = -5;
  std::string stray = good;
  stray.insert(40, "#");
  struct Case {
    const char* what;
    std::string code;
    const char* says;
  };
  // The expected words also pin the order of the checks. A stray character reports a change, so
  // the check is compared before Base64 is decoded; the same kind of fault under a correct check
  // gets as far as the Base64 stage. Cutting 20 characters removes the whole nine-character tail
  // of dot and check.
  const std::vector<Case> cases{
      {"nothing", "  \n", "no save code"},
      {"another game's text", "eyJwbGF5ZXIiOjF9", "not a Verdant save code"},
      {"a code from a newer game", CodeOf("2", save, stats), "newer version"},
      {"a far newer one", CodeOf("999999999", save, stats), "newer version"},
      {"no version", CodeOf("x", save, stats), "damaged or incomplete"},
      {"cut short", good.substr(0, good.size() - 20), "damaged or incomplete"},
      {"a part missing", std::string(SaveCode::PREFIX) + ".1." + SaveCode::Base64(save), "damaged or incomplete"},
      {"one letter changed", tampered, "changed or damaged"},
      {"a stray character", stray, "changed or damaged"},
      {"not base64 but checked", Checked("VERDANT-SAVE.1.!!!!.e30="), "damaged or incomplete"},
      {"bytes that are no save", CodeOf("1", "hello", stats), "cannot be read"},
      {"a level no game reaches", CodeOf("1", SaveFormat::Write(hostile), stats), "playerData.level"},
      {"negative gold", CodeOf("1", SaveFormat::Write(negative), stats), "playerData.gold"},
      {"statistics that are no JSON", CodeOf("1", save, "{taps"), "statistics cannot be read"},
      {"a negative count", CodeOf("1", save, R"({"version":1,"taps":-1})"), "taps"},
      {"too long", std::string(SaveCode::MAX_CODE_CHARS + 1, 'A'), "far longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    EXPECT_FALSE(SaveCode::Decode(c.code, problem));
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
}

TEST(SaveCodeTest, TheStatisticsFileReadsBackAndRefusesHostileValues) {
  std::string problem;
  const std::optional<StatisticsData> back = StatisticsData::FromJson(SomeStats().ToJson(), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(*back, SomeStats());
  // Older files lack counts added later, newer ones may carry counts this game does not know.
  const std::optional<StatisticsData> sparse =
      StatisticsData::FromJson(R"({"version":1,"taps":5,"laterCount":3})", problem);
  // Counts absent from the JSON keep their defaults, and unknown names are skipped without an
  // error.
  ASSERT_TRUE(sparse) << problem;
  StatisticsData want;
  want.taps = 5;
  EXPECT_EQ(*sparse, want);

  struct Case {
    const char* text;
    const char* says;
  };
  // The gold figure is 2^63, one more than a signed 64-bit integer holds, so it must be refused
  // and not wrapped or rounded.
  const std::vector<Case> cases{
      {"", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {R"({"taps":1})", "version"},
      {R"({"version":2,"taps":1})", "newer version"},
      {R"({"version":0})", "version"},
      {R"({"version":1,"taps":-3})", "taps"},
      {R"({"version":1,"wheelSpins":1.5})", "wheelSpins"},
      {R"({"version":1,"chestsOpened":"7"})", "chestsOpened"},
      {R"({"version":1,"goldEarned":9223372036854775808})", "goldEarned"},
      {R"({"version":1,"timePlayed":-1})", "timePlayed"},
      {R"({"version":1,"timePlayed":1e300})", "timePlayed"},
      {R"({"version":1,"timePlayed":null})", "timePlayed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The string is shared by the cases; a message left from the previous one could otherwise
    // satisfy the search below.
    problem.clear();
    EXPECT_FALSE(StatisticsData::FromJson(c.text, problem));
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
  EXPECT_FALSE(StatisticsData::FromJson(std::string(StatisticsData::MAX_FILE_BYTES + 1, ' '), problem));
}

}  // namespace
}  // namespace verdant
