#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace verdant {

// The inline icons that rich-text labels address with <sprite=N>: index to sprite name. The
// shared default set carries the game's three (0 experience, 1 gold, 8 ruby); the scene may set
// more. Labels re-read the set when its version changes.
class IconSet {
 public:
  static constexpr int EXPERIENCE = 0;
  static constexpr int GOLD = 1;
  static constexpr int RUBY = 8;

  void Set(int index, std::string spriteName);
  void Clear();
  // Null when the index has no icon.
  const std::string* Find(int index) const;
  uint64_t Version() const { return version_; }

  // The set labels use unless given another.
  static IconSet& Default();

 private:
  std::vector<std::string> names_;  // empty name: no icon at that index
  uint64_t version_ = 1;
};

}  // namespace verdant
