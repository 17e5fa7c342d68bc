/*
 * Turns the wheel's JSON document into a WheelContent, checking values as it reads them. Load
 * reads the file and hands the document to Parse, which takes the time rate, then the sectors,
 * then the curves. A value that breaks a rule ends the parse through JsonFields, which knows the
 * place in the document for the error.
 */
#include "scene/WheelCatalogue.h"

#include <cmath>

#include "scene/JsonFields.h"
#include "wheel/SpinManager.h"

namespace verdant {

WheelContent WheelCatalogue::Load(const std::string& folder) { return Parse(ReadJsonFile(folder, kFile), kFile); }

WheelContent WheelCatalogue::Parse(const nlohmann::json& document, const std::string& file) {
  const JsonFields root(document, file);
  WheelContent w;
  w.timeRate = static_cast<float>(root.Field("timeRate").Number(0.5, 60.0));

  const JsonFields sectors = root.Field("sectors");
  const size_t n = sectors.ArraySize();
  if (n < MIN_SECTORS || n > MAX_SECTORS) {
    sectors.Fail("the wheel needs " + std::to_string(MIN_SECTORS) + " to " + std::to_string(MAX_SECTORS) +
                 " sectors, the sixth being the jackpot; found " + std::to_string(n));
  }
  int32_t sum = 0;
  for (size_t k = 0; k < n; ++k) {
    const JsonFields s = sectors.At(k);
    // Sectors before the jackpot multiply, so a prize of 0 is refused there; the jackpot and the
    // sectors after it may hold 0.
    const bool multiplier = k < static_cast<size_t>(SpinManager::JACKPOT_SECTOR);
    w.prize.push_back(s.Field("prize").Int(multiplier ? 1 : 0, MAX_MULTIPLIER));
    const int32_t chance = s.Field("chance").Int(0, 100);
    sum += chance;
    w.prizeChance.push_back(chance);
  }
  // Each chance may be 0 on its own, so the sum needs its own test: six sectors at 20 give 120 and
  // are refused, six at 10 give 60 and pass.
  if (sum < 1 || sum > 100) {
    sectors.Fail("the chances add up to " + std::to_string(sum) + "; they must add up to 1 to 100 percent");
  }

  const JsonFields curves = root.Field("curves");
  const size_t c = curves.ArraySize();
  if (c == 0) curves.Fail("the wheel needs at least one spin curve");
  for (size_t i = 0; i < c; ++i) {
    const JsonFields keys = curves.At(i);
    const size_t m = keys.ArraySize();
    if (m < 2) keys.Fail("a curve needs at least two keys");
    std::vector<Keyframe> frames;
    for (size_t j = 0; j < m; ++j) {
      const JsonFields key = keys.At(j);
      key.ArraySize(4);
      Keyframe f;
      f.time = static_cast<float>(key.At(0).Number(0.0, 1.0));
      f.value = static_cast<float>(key.At(1).Number(-1.0, 2.0));
      f.inTangent = static_cast<float>(key.At(2).Number(-100.0, 100.0));
      f.outTangent = static_cast<float>(key.At(3).Number(-100.0, 100.0));
      // Equal times are refused too: 0, 0.5, 0.5 fails at the third key. The test runs on the
      // floats, so times that differ only beyond float precision count as equal.
      if (!frames.empty() && !(f.time > frames.back().time)) key.At(0).Fail("key times must rise");
      frames.push_back(f);
    }
    // Exact comparison works here because 0 and 1 have exact float values. The check on two keys
    // above guarantees that front and back exist.
    if (frames.front().time != 0.0f || frames.front().value != 0.0f) keys.At(0).Fail("a curve starts at (0, 0)");
    if (frames.back().time != 1.0f || frames.back().value != 1.0f) keys.At(m - 1).Fail("a curve ends at (1, 1)");
    w.curves.emplace_back(std::move(frames));
  }
  return w;
}

}  // namespace verdant
