#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "persistence/HttpDate.h"

namespace verdant {
namespace {

// 1994-11-06 08:49:37 UTC, the example date of the HTTP standard: 784111777.
constexpr double kExample = 784111777.0;

struct DateCase {
  const char* text;
  std::optional<double> want;
};

TEST(HttpDateTest, ReadsTheThreeFormsAndRejectsTheRest) {
  const DateCase cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", kExample},
      {"Sunday, 06-Nov-94 08:49:37 GMT", kExample},
      {"Sun Nov  6 08:49:37 1994", kExample},
      {"Sun, 06 Nov 1994 08:49:37 GMT\r", kExample},    // trailing CR of a raw header line
      {"  Sun, 06 Nov 1994 08:49:37 GMT  ", kExample},  // surrounding blanks
      {"Thu, 01 Jan 1970 00:00:01 GMT", 1.0},
      {"Tue, 14 Nov 2023 22:13:20 GMT", 1700000000.0},
      {"Thu, 29 Feb 2024 12:00:00 GMT", 1709208000.0},    // a leap day
      {"Tuesday, 01-Jan-30 00:00:00 GMT", 1893456000.0},  // two-digit year 30 is 2030
      {"Sat, 31 Dec 2016 23:59:59 GMT", 1483228799.0},
      {"Sat, 31 Dec 2016 23:59:60 GMT", 1483228800.0},  // a leap second reads as the second after :59
      {"Tue, 29 Feb 2000 00:00:00 GMT", 951782400.0},   // 2000 is a leap year
      {"Wed, 28 Feb 1900 00:00:00 GMT", -2203977600.0},
      {"Thu, 29 Feb 1900 00:00:00 GMT", std::nullopt},      // 1900 is not
      {"Thursday, 01-Jan-70 00:00:00 GMT", 0.0},            // two-digit 70 is 1970
      {"Tuesday, 31-Dec-69 23:59:59 GMT", 3155759999.0},    // and 69 is 2069, a Tuesday
      {"Wednesday, 31-Dec-69 23:59:59 GMT", std::nullopt},  // so 1969's Wednesday is the wrong day
      {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},      // wrong weekday
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},      // not GMT
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},       // one-digit day in the fixed form
      {"sun, 06 nov 1994 08:49:37 gmt", std::nullopt},      // names are case-sensitive
      {"Fri, 29 Feb 2023 12:00:00 GMT", std::nullopt},      // no such day
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},      // no such hour
      {"Sun, 06 Nov 1994 08:61:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT junk", std::nullopt},
      {"1700000000", std::nullopt},
      {"", std::nullopt},
      {"\r", std::nullopt},
      {"garbage", std::nullopt},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(HttpDate::Parse(c.text), c.want);
  }
}

TEST(HttpDateTest, DaysFromCivilCountsFromTheEpoch) {
  EXPECT_EQ(HttpDate::DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(HttpDate::DaysFromCivil(1969, 12, 31), -1);
  EXPECT_EQ(HttpDate::DaysFromCivil(2000, 3, 1), 11017);
}

}  // namespace
}  // namespace verdant
