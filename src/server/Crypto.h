#pragma once

#include <string>
#include <string_view>

namespace verdant::server {

// Secrets of the service: fresh random tokens and codes from the operating system's generator,
// their SHA-256 digests (the only form the database keeps) and a comparison whose time does not
// depend on where two digests differ.
class Crypto {
 public:
  // 256 random bits as 64 hexadecimal digits. Throws when the system has no randomness.
  static std::string NewToken();
  // A short code a player types on a second device: `groups` groups of four characters from an
  // alphabet without look-alikes (no 0/O, 1/I/L), joined by '-'; 20 bits per group.
  static std::string NewLinkCode(int groups = 2);
  // A random public identifier of 128 bits (32 hexadecimal digits).
  static std::string NewId();
  // The SHA-256 digest of `text` in lowercase hexadecimal.
  static std::string Sha256Hex(std::string_view text);
  // True when both strings have the same length and bytes, in time independent of the bytes.
  static bool SameSecret(std::string_view a, std::string_view b);
  // A link code as typed: upper case, spaces and dashes dropped and regrouped, so "abcd efgh"
  // and "ABCD-EFGH" are one code. Empty when a character cannot be in a code.
  static std::string NormaliseLinkCode(std::string_view typed);
};

}  // namespace verdant::server
