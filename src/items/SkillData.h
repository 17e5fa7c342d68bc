#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace verdant {

namespace skill_tables {

// step per level up to level 20, twice the step from level 21.
template <size_t N>
constexpr std::array<int32_t, N> Stepped(int32_t step) {
  std::array<int32_t, N> t{};
  int32_t v = 0;
  for (size_t i = 0; i < N; ++i) {
    v += i < 20 ? step : 2 * step;
    t[i] = v;
  }
  return t;
}

template <size_t N>
constexpr std::array<int32_t, N> Linear(int32_t step) {
  std::array<int32_t, N> t{};
  for (size_t i = 0; i < N; ++i) t[i] = static_cast<int32_t>(i + 1) * step;
  return t;
}

}  // namespace skill_tables

// The skill value tables. Entry i is the value at item level i + 1. The 35-entry tables step by
// a fixed amount up to level 20 and by twice that from level 21; items stop at level 30, so the
// last five entries are never reached in play.
class SkillData {
 public:
  using Table35 = std::array<int32_t, 35>;
  using Table30 = std::array<int32_t, 30>;

  static constexpr Table35 ExpPercent = skill_tables::Stepped<35>(50);
  static constexpr Table35 GoldPercent = ExpPercent;
  static constexpr Table35 X3GoldPercent = ExpPercent;
  static constexpr Table35 IdleGoldPercent = skill_tables::Stepped<35>(5);
  static constexpr Table35 GetGoldPercent = IdleGoldPercent;
  static constexpr Table35 GoldOfButterflyPercent = IdleGoldPercent;
  static constexpr Table30 Click = skill_tables::Linear<30>(1);
  static constexpr Table30 RubyOfButterflyPercent = skill_tables::Linear<30>(5);

  // The value at `level`; 0 below level 1 (no item has such a level) and the last entry above
  // the table, so a stray level can never read outside it.
  template <size_t N>
  static constexpr int32_t At(const std::array<int32_t, N>& table, int32_t level) {
    if (level < 1) return 0;
    if (static_cast<size_t>(level) > N) return table[N - 1];
    return table[static_cast<size_t>(level) - 1];
  }
};

}  // namespace verdant
