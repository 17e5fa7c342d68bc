/*
 * Packs a save and its statistics into one line of text and unpacks it again. Encode joins the
 * fields with dots and appends a checksum of that text; Decode runs the steps backwards, from
 * cheap checks on the text to parsing the garden and testing its values. Each failed step sets
 * `problem` and returns at once, so a result exists only when all steps have passed. No state is
 * kept between calls except the checksum table.
 */
#include "persistence/SaveCode.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/Log.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveRules.h"
#include "persistence/SaveSystem.h"

namespace verdant {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The padding sign '=' also yields -1, which is how FromBase64 refuses it anywhere but at the end.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Leading zeros are kept, so the text is 8 characters for any value, as Decode requires; the ninth
// is the terminator.
std::string Hex8(uint32_t v) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

// Empty fields are kept, so "a..b" gives three parts and empty text gives one, which makes
// parts[0] valid in Decode. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(by, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

constexpr const char* kDamaged = "This code is damaged or incomplete: nothing was changed";

}  // namespace

std::string SaveCode::Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                       static_cast<uint8_t>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  // One or two bytes are left over: "M" (0x4D) gives sextets 19 and 16 and becomes "TQ==".
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Strict decoding: the length must be a multiple of 4, padding may stand only in the last group,
// and empty text gives an empty string. "TQ==" reads as "M", but "TR==" is refused because its
// spare bits are not zero.
std::optional<std::string> SaveCode::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int pad = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
    if (pad > 0 && !last) return std::nullopt;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const int s = k >= 4 - pad ? 0 : Sextet(text[i + k]);
      if (s < 0) return std::nullopt;
      v = v << 6 | static_cast<uint32_t>(s);
    }
    // Bits below the last byte must be zero: one code, one spelling.
    if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
    out += static_cast<char>(v >> 16);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

// The usual reflected CRC-32, taking a byte per table lookup; "123456789" gives cbf43926. The
// table is built on the first call.
uint32_t SaveCode::Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The checksum covers the prefix and version too, but not the dot in front of itself. Base64 has
// no dot in its alphabet, so the fields split cleanly.
std::string SaveCode::Encode(std::string_view saveBytes, const StatisticsData& stats) {
  std::string body =
      std::string(PREFIX) + "." + std::to_string(VERSION) + "." + Base64(saveBytes) + "." + Base64(stats.ToJson());
  return body + "." + Hex8(Crc32(body));
}

std::optional<SaveCode::Decoded> SaveCode::Decode(std::string_view code, std::string& problem) {
  if (code.size() > MAX_CODE_CHARS) {
    problem = "This is far longer than any save code: nothing was changed";
    return std::nullopt;
  }
  std::string text;
  text.reserve(code.size());
  for (char c : code) {
    // isspace is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isspace(static_cast<unsigned char>(c))) text += c;
  }
  const std::vector<std::string_view> parts = Split(text, '.');
  if (parts[0] != PREFIX) {
    problem = text.empty() ? "There is no save code to import" : "This is not a Verdant save code: nothing was changed";
    return std::nullopt;
  }
  const std::string_view version = parts.size() > 1 ? parts[1] : std::string_view{};
  // At most 9 digits, so the largest value, 999999999, fits even a 32-bit long and stol cannot
  // throw.
  if (version.empty() || version.size() > 9 || version.find_first_not_of("0123456789") != std::string_view::npos) {
    problem = kDamaged;
    return std::nullopt;
  }
  // Tested before the number of parts, so a newer code with another layout still gets the advice
  // to update.
  if (std::stol(std::string(version)) > VERSION) {
    problem = "This code comes from a newer version of the game: update the game to import it";
    return std::nullopt;
  }
  // Comparing the version as text also refuses spellings such as "01".
  if (parts.size() != 5 || version != std::to_string(VERSION) || parts[4].size() != 8) {
    problem = kDamaged;
    return std::nullopt;
  }
  // Drops the 8 digits and their dot, which leaves exactly the text that Encode summed.
  const std::string_view body = std::string_view(text).substr(0, text.size() - 9);
  if (Hex8(Crc32(body)) != parts[4]) {
    problem = "This code has been changed or damaged (its check does not match): nothing was changed";
    return std::nullopt;
  }
  std::optional<std::string> save = FromBase64(parts[2]);
  std::optional<std::string> statsText = FromBase64(parts[3]);
  if (!save || !statsText) {
    problem = kDamaged;
    return std::nullopt;
  }
  SaveResult<GameData> read = SaveFormat::Read(*save);
  if (!read.Ok()) {
    Log::Warning("an imported save code was refused: " + read.error.ToString());
    problem = "This code's garden cannot be read: nothing was changed";
    return std::nullopt;
  }
  // A save can parse well and still hold impossible values, so this runs on the decoded data.
  if (std::optional<SaveRuleViolation> violation = SaveRules::CheckValues(*read.value)) {
    problem = "This code's garden holds a value no game could have (" + violation->path + "): nothing was changed";
    return std::nullopt;
  }
  std::string statsProblem;
  std::optional<StatisticsData> stats = StatisticsData::FromJson(*statsText, statsProblem);
  if (!stats) {
    problem = "This code's statistics cannot be read (" + statsProblem + "): nothing was changed";
    return std::nullopt;
  }
  return Decoded{std::move(*save), std::move(*read.value), *stats};
}

}  // namespace verdant
