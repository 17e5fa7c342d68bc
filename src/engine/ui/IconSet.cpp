/*
 * Keeps sprite names in a vector addressed by icon number, where gaps left by growth hold empty
 * names that Find reports as no icon.
 */
#include "engine/ui/IconSet.h"

namespace verdant {

void IconSet::Set(int index, std::string spriteName) {
  // Indices are small authored numbers; refuse absurd ones rather than allocating for them.
  if (index < 0 || index > 4096) return;
  if (static_cast<size_t>(index) >= names_.size()) names_.resize(static_cast<size_t>(index) + 1);
  names_[static_cast<size_t>(index)] = std::move(spriteName);
  // Counts every accepted call, even one that stores the same name again.
  ++version_;
}

void IconSet::Clear() {
  names_.clear();
  ++version_;
}

// The result points into names_, so a later Set or Clear can invalidate it.
const std::string* IconSet::Find(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= names_.size()) return nullptr;
  const std::string& s = names_[static_cast<size_t>(index)];
  return s.empty() ? nullptr : &s;
}

IconSet& IconSet::Default() {
  static IconSet set = [] {
    IconSet s;
    s.Set(EXPERIENCE, "icon/exp");
    s.Set(GOLD, "icon/gold");
    s.Set(RUBY, "icon/ruby");
    return s;
  }();
  return set;
}

}  // namespace verdant
