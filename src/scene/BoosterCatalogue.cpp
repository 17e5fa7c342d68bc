/*
 * Turns the booster JSON into a checked list, stopping at the first entry that breaks a rule. Load
 * reads the document and hands it to Parse, which reads through JsonFields so that a failure names
 * the field at fault.
 */
#include "scene/BoosterCatalogue.h"

#include "boosters/BoosterKinds.h"
#include "scene/JsonFields.h"

namespace verdant {

std::vector<BoosterContent> BoosterCatalogue::Load(const std::string& folder) {
  return Parse(ReadJsonFile(folder, kFile), kFile);
}

std::vector<BoosterContent> BoosterCatalogue::Parse(const nlohmann::json& document, const std::string& file) {
  const JsonFields list = JsonFields(document, file).Field("boosters");
  const size_t count = list.ArraySize();
  if (count < kKinds.size()) {
    list.Fail("expected " + std::to_string(kKinds.size()) + " entries, found " + std::to_string(count));
  }
  std::vector<BoosterContent> out;
  for (size_t i = 0; i < count; ++i) {
    const JsonFields e = list.At(i);
    BoosterContent b;
    const JsonFields kind = e.Field("kind");
    b.kind = kind.String();
    const BoosterKind* k = BoosterKinds::Find(b.kind);
    // Positions 0 to 3 must match kKinds exactly; from 4 on, any kind BoosterKinds finds will do.
    // k is dereferenced below, so the four fixed kinds must be registered there as well.
    if (i < kKinds.size()) {
      if (b.kind != kKinds[i]) kind.Fail(std::string("must be \"") + kKinds[i] + "\" at position " + std::to_string(i));
    } else if (!k) {
      kind.Fail("is not a kind of booster");
    }
    const JsonFields id = e.Field("id");
    b.id = id.Int();
    const JsonFields name = e.Field("name");
    b.name = name.String();
    b.picture = e.Field("picture").Picture();
    // Only entries already accepted are compared, so the error points at the later of two
    // duplicates.
    for (const BoosterContent& earlier : out) {
      if (earlier.id == b.id) id.Fail("is used twice");
      if (earlier.name == b.name) name.Fail("is used twice");
      if (earlier.kind == b.kind) kind.Fail("is used twice");
    }
    if (k->timed) {
      // Zero is allowed, and the upper bound is one day.
      b.countDown = e.Field("countDown").Int(0, MAX_COUNTDOWN);
    } else if (e.Has("countDown")) {
      // A cooldown on an untimed kind is an error rather than ignored; when absent, the struct's
      // default of 90 stays.
      e.Field("countDown").Fail("the Scarecrow has no use button and no cooldown");
    }
    if (k->tapRate) {
      b.totalClick = e.Field("totalClick").Int(0, 1000);
    } else if (e.Has("totalClick")) {
      e.Field("totalClick").Fail("only Watering has a tap rate");
    }
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace verdant
