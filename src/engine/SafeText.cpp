#include "engine/SafeText.h"

#include <cstdint>

namespace verdant {

namespace {

void AppendHex(std::string& out, uint8_t b) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[b >> 4];
  out += kDigits[b & 0x0F];
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 if it is not one.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = at(i);
  size_t length = 0;
  uint8_t low = 0x80;  // the range of the second byte, which rules out overlong forms and surrogates
  uint8_t high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  }
  return length;
}

std::string Escaped(std::string_view text, bool quoting) {
  std::string out;
  out.reserve(text.size() + (quoting ? 2 : 0));
  if (quoting) out += '"';
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) {
        AppendHex(out, b);
      } else {
        if (quoting && (b == '"' || b == '\\')) out += '\\';
        out += static_cast<char>(b);
      }
      ++i;
      continue;
    }
    const size_t length = SequenceLength(text, i);
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
    const bool c1 = length == 2 && b == 0xC2 && static_cast<uint8_t>(text[i + 1]) <= 0x9F;
    if (length == 0 || c1) {
      const size_t bad = length == 0 ? 1 : length;
      for (size_t k = 0; k < bad; ++k) AppendHex(out, static_cast<uint8_t>(text[i + k]));
      i += bad;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  if (quoting) out += '"';
  return out;
}

}  // namespace

std::string SafeText::Escape(std::string_view text) { return Escaped(text, false); }

std::string SafeText::Quote(std::string_view text) { return Escaped(text, true); }

}  // namespace verdant
