/*
 * Maps icon indices to sprite names and builds the tags that name them. Set and Clear raise the
 * version with each change, and RichText compares that number to learn that its parsed text is
 * stale.
 */
#include "engine/ui/IconSet.h"

#include <charconv>

namespace verdant {

std::string IconSet::Tag(int index) {
  std::string tag;
  return Compose(tag, index, {});
}

const std::string& IconSet::Compose(std::string& buffer, int index, std::string_view text) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  // Emptied before `text` is read, so `text` must not point into the buffer.
  buffer.clear();
  buffer += "<sprite=";
  buffer.append(digits, end);
  buffer += '>';
  buffer += text;
  return buffer;
}

void IconSet::Set(int index, std::string spriteName) {
  // Indices are small authored numbers; refuse absurd ones rather than allocating for them.
  if (index < 0 || index > 4096) return;
  // Setting 8 in an empty table makes nine entries; the skipped ones stay empty and Find returns
  // null for them.
  if (static_cast<size_t>(index) >= names_.size()) names_.resize(static_cast<size_t>(index) + 1);
  names_[static_cast<size_t>(index)] = std::move(spriteName);
  ++version_;
}

void IconSet::Clear() {
  names_.clear();
  ++version_;
}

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
