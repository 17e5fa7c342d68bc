/*
 * Puts a recording callback in the link opener's open hook and checks which addresses get through
 * to it.
 */
#include "platform/sdl/SdlLinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verdant {
namespace {

TEST(SdlLinkOpenerTest, OnlyPlainHttpsAddressesReachTheSystem) {
  SdlLinkOpener opener;
  std::vector<std::string> handed;
  opener.open = [&handed](const char* url) {
    handed.emplace_back(url);
    return true;
  };
  EXPECT_TRUE(opener.OpenUrl("https://play.google.com/store/apps/details?id=org.verdant.garden"));
  // Several of these start with https and fail only for a character further on, such as the space,
  // backquote or newline.
  for (const char* bad : {"http://example.org", "file:///etc/passwd", "market://details?id=x", "javascript:alert(1)",
                          "https://example.org/a b", "https://example.org/\";rm -rf ~", "https://example.org/`id`",
                          "https://", "-https://example.org", "https://example.org/\nx", ""}) {
    EXPECT_FALSE(opener.OpenUrl(bad)) << bad;
  }
  // A false return alone would not show that the hook was left uncalled; the single recorded
  // address does.
  EXPECT_EQ(handed, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.verdant.garden"}));
}

}  // namespace
}  // namespace verdant
