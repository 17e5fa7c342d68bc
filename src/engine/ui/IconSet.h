#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

  // The tag that puts an icon into a label's text: Tag(GOLD) is "<sprite=1>".
  static std::string Tag(int index);
  // The icon's tag followed by `text`, written into `buffer` (whose storage is reused).
  static const std::string& Compose(std::string& buffer, int index, std::string_view text);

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
