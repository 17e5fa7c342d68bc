/*
 * Keeps typed settings in memory and mirrors them to one text file: a header line, then one
 * escaped line per setting. Load replaces the memory with what Parse accepts, and the getters read
 * from memory alone. A setter goes through Put, which marks the contents dirty and calls Save at
 * once; Save rewrites the whole file from Serialize. dirty_ stays set until a write succeeds, so a
 * later Save or change tries again.
 */
#include "engine/PrefsFile.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/FloatText.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace verdant {
namespace {
constexpr std::string_view kHeader = "verdant-prefs 1";

// Keys and texts are escaped so that a line holds exactly: kind, tab, key, tab, value.
std::string Escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// Exact reverse of Escape. A lone backslash at the end or an unknown escape gives nullopt, so the
// caller drops the line instead of storing an altered text.
std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: return std::nullopt;
    }
  }
  return out;
}
}  // namespace

PrefsFile::PrefsFile(const Storage* storage) : storage_(storage) {}

void PrefsFile::Load() {
  // Clearing first means that a missing or unreadable file leaves no settings, and every getter
  // then answers with its fallback. Unsaved changes are dropped as well.
  values_.clear();
  dirty_ = false;
  if (!storage_) return;
  std::string text;
  std::string problem;
  switch (storage_->ReadFile(kFileName, text, kMaxFileBytes, &problem)) {
    case Storage::ReadStatus::Missing: return;  // no file yet: defaults
    case Storage::ReadStatus::Unreadable:
      Log::Warning("cannot read the preferences (" + problem + "); using the defaults");
      return;
    case Storage::ReadStatus::Ok: break;
  }
  const int bad = Parse(text);
  if (bad > 0) Log::Warning("preferences file is damaged; unreadable settings were reset to their defaults");
}

// Returns the number of rejected lines. A bad line costs just its own setting, while a wrong
// header rejects the whole text. When a key occurs twice, the last valid line wins.
int PrefsFile::Parse(std::string_view text) {
  values_.clear();
  int bad = 0;
  size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // On a last line without a newline this lands one past the size, which ends the loop.
    pos = end + 1;
    if (first) {
      first = false;
      if (line != kHeader) {
        values_.clear();
        return bad + 1;  // not our file at all
      }
      continue;
    }
    if (line.empty()) continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    // The kind must be a single character, so the first tab sits at index 1. In
    // "i<tab>coins<tab>5" the second tab is at 7, the key is the 5 characters from index 2, and
    // the value starts at 8.
    if (t1 != 1 || t2 == std::string_view::npos) {
      ++bad;
      continue;
    }
    const char kind = line[0];
    std::optional<std::string> key = Unescape(line.substr(2, t2 - 2));
    const std::string_view raw = line.substr(t2 + 1);
    if (!key || key->empty()) {
      ++bad;
      continue;
    }
    if (kind == 'i') {
      int32_t v = 0;
      auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
      // The number must fill the whole field and fit int32: "12x" and 3000000000 are both
      // rejected.
      if (ec != std::errc{} || p != raw.data() + raw.size()) {
        ++bad;
        continue;
      }
      values_[*key] = v;
    } else if (kind == 'f') {
      float v = 0.0f;
      if (!FloatText::Parse(raw, v) || !std::isfinite(v)) {
        ++bad;
        continue;
      }
      values_[*key] = v;
    } else if (kind == 's') {
      std::optional<std::string> v = Unescape(raw);
      if (!v) {
        ++bad;
        continue;
      }
      values_[*key] = std::move(*v);
    } else {
      ++bad;
    }
  }
  if (first) return bad;  // empty file
  return bad;
}

std::string PrefsFile::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  // Ample for an int32, which needs at most 11 characters, so the to_chars result needs no check.
  char buf[64];
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      auto r = std::to_chars(buf, buf + sizeof buf, *i);
      out += "i\t" + Escape(key) + '\t' + std::string(buf, r.ptr) + '\n';
    } else if (const auto* f = std::get_if<float>(&value)) {
      out += "f\t" + Escape(key) + '\t' + FloatText::Format(*f) + '\n';  // reads back exactly
    } else {
      out += "s\t" + Escape(key) + '\t' + Escape(std::get<std::string>(value)) + '\n';
    }
  }
  return out;
}

bool PrefsFile::Save() {
  if (!dirty_) return true;
  if (!storage_) return false;
  // Returning before dirty_ is cleared keeps the changes pending after a failed write.
  if (!storage_->Write(kFileName, Serialize())) return false;
  dirty_ = false;
  return true;
}

int32_t PrefsFile::GetInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion between kinds: a key stored as a float gives the fallback here.
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

float PrefsFile::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PrefsFile::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

void PrefsFile::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  // The comparison covers the kind as well as the value, so replacing float 1 with int 1 still
  // counts as a change.
  if (it != values_.end() && it->second == value) return;  // unchanged: nothing to write
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
  // The result is ignored because dirty_ already records a failure for the next Save.
  Save();
}

void PrefsFile::SetInt(std::string_view key, int32_t value) {
  if (key.empty()) return;
  Put(key, value);
}

void PrefsFile::SetFloat(std::string_view key, float value) {
  // Parse refuses empty keys and non-finite floats, so storing one would lose it at the next load
  // and report the file as damaged.
  if (key.empty() || !std::isfinite(value)) return;
  Put(key, value);
}

void PrefsFile::SetString(std::string_view key, std::string_view value) {
  if (key.empty()) return;
  Put(key, std::string(value));
}

bool PrefsFile::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsFile::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
  Save();
}

void PrefsFile::DeleteAll() {
  // Saves even when nothing was stored, leaving a file with just the header.
  values_.clear();
  dirty_ = true;
  Save();
}

}  // namespace verdant
