#pragma once

#include <string_view>

namespace verdant {

// Opens an address outside the game (the store page) with the system's own handler: the
// browser on a desktop, the store application on a phone. The address is data, never a
// command: an implementation hands it over as one argument and refuses what it cannot vouch
// for. Returns whether it was handed over.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual bool OpenUrl(std::string_view url) = 0;

  // A plain https address: the scheme, a host, and no spaces or control characters.
  static bool IsSafeHttpsUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.size() > 2048 || url.substr(0, kScheme.size()) != kScheme) return false;
    const char host = url[kScheme.size()];
    if (host == '/' || host == '?' || host == '#' || host == '@' || host == ':') return false;
    for (char c : url) {
      const auto u = static_cast<unsigned char>(c);
      if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`') {
        return false;
      }
    }
    return true;
  }
};

}  // namespace verdant
