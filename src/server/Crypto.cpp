/*
 * Draws random bytes from OpenSSL and writes them as hexadecimal tokens and ids or as grouped link
 * codes, and computes and compares digests. NormaliseLinkCode brings typed input to the exact form
 * NewLinkCode produces, so both give the same digest.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace verdant::server {
namespace {

constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";  // 31 symbols

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // A failure throws, so a buffer still full of zeros never becomes a token.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
  return bytes;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // High half first: byte 0x2f becomes "2f". The loop variable is unsigned, which keeps the
    // index within 0 to 15.
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace

std::string Crypto::NewToken() { return Hex(RandomBytes(32)); }

std::string Crypto::NewId() { return Hex(RandomBytes(16)); }

std::string Crypto::NewLinkCode(int groups) {
  std::string code;
  for (int g = 0; g < groups; ++g) {
    if (g > 0) code += '-';
    for (int i = 0; i < 4; ++i) {
      // Rejection sampling keeps every symbol equally likely.
      unsigned char b = 0;
      // Bytes 248 to 255 would favour the first eight symbols, so they are drawn again. A byte of
      // 40 gives 40 % 31 = 9, the letter K.
      do {
        b = static_cast<unsigned char>(RandomBytes(1)[0]);
      } while (b >= 248);  // 248 = 8 × 31
      code += kCodeAlphabet[b % kCodeAlphabet.size()];
    }
  }
  return code;
}

std::string Crypto::Sha256Hex(std::string_view text) {
  std::array<unsigned char, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

bool Crypto::SameSecret(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same count from both sides, so the lengths must match first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::NormaliseLinkCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (kCodeAlphabet.find(c) == std::string_view::npos) return {};
    code += c;
    // At most four groups are accepted, and the check inside the loop stops overlong input early.
    if (code.size() > 16) return {};
  }
  // Only whole groups pass: "abcd ef" has six symbols and gives an empty result.
  if (code.size() % 4 != 0 || code.empty()) return {};
  std::string grouped;
  for (size_t i = 0; i < code.size(); i += 4) {
    if (i > 0) grouped += '-';
    grouped += code.substr(i, 4);
  }
  return grouped;
}

}  // namespace verdant::server
