#pragma once

#include <cstdint>
#include <string>

namespace verdant {

// How amounts are written: the game's own suffixes (1.23K, 45.6M, 7Tri), powers of ten with one
// digit before the point (1.23e15), or powers of ten in steps of three (123e12).
enum class Notation : int32_t { Short = 0, Scientific = 1, Engineering = 2 };

// The two text forms in which the game shows numbers.
class FormatNumber {
 public:
  // Three significant digits (cut, not rounded) in the player's notation. Amounts under 1000,
  // zero and negatives are written whole with thousands separators in every notation.
  static std::string ToFormatName(int64_t num);
  static std::string ToFormatName(int64_t num, Notation notation);
  // Minutes and seconds, each at least two digits: 04:05, 100:00.
  static std::string ToTimeFormat(int32_t time);
  // "#,0": whole number with thousands separators.
  static std::string WithSeparators(int64_t num);

  // The notation every amount is written in (the player's setting; Short until it is read).
  static Notation CurrentNotation() { return notation_; }
  static void SetNotation(Notation n) { notation_ = n; }
  // A stored setting read back: anything but a known notation is Short.
  static Notation NotationFrom(int32_t stored);

 private:
  static inline Notation notation_ = Notation::Short;
};

}  // namespace verdant
