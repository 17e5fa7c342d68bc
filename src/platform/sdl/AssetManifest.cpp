/*
 * Flattens a JSON manifest into a map from names to relative paths and resolves names to files
 * that exist. LoadFrom reads the text and gives it to Parse, which fills the map through
 * AddMapping; Listed and Resolve then just read it. Paths from the manifest pass IsSafeRelative
 * before they are stored, and an unlisted name passes it before Resolve builds a file name from
 * it.
 */
#include "platform/sdl/AssetManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace verdant {
namespace {
using Json = nlohmann::json;

constexpr const char* kSections[] = {"images", "sounds", "clips", "files", "assets"};
// Bounds the recursion of AddMapping. Objects nested deeper are dropped without being counted as
// refused.
constexpr int kMaxDepth = 16;  // a deeper manifest is not one we wrote

// A "file" that is not a string falls through to "path". The pointer refers into the JSON value,
// so it lasts no longer than the parsed document.
const std::string* FileMember(const Json& value) {
  for (const char* key : {"file", "path"}) {
    auto it = value.find(key);
    if (it != value.end() && it->is_string()) return it->get_ptr<const std::string*>();
  }
  return nullptr;
}
using Entries = std::map<std::string, std::string, std::less<>>;

// Walks nested objects and joins their keys: {"plant": {"3": {"file": "p3.svg"}}} stores "plant/3"
// as "p3.svg". An object with a usable file member is a leaf, and its other members are not looked
// at.
void AddMapping(const Json& obj, const std::string& prefix, int depth, Entries& entries, int& refused) {
  if (depth > kMaxDepth) return;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string name = prefix + it.key();
    const Json& value = it.value();
    const std::string* file = nullptr;
    if (value.is_string()) {
      file = value.get_ptr<const std::string*>();
    } else if (value.is_object()) {
      file = FileMember(value);
      if (!file) {
        AddMapping(value, name + "/", depth + 1, entries, refused);
        continue;
      }
    } else {
      continue;
    }
    if (!AssetManifest::IsSafeRelative(*file)) {
      ++refused;
      continue;
    }
    // A name met twice keeps the later path, so a later entry of kSections overrides an earlier
    // one.
    entries[name] = *file;
  }
}
}  // namespace

// Both slashes count as separators, so "a\..\b" is refused, while "a..b.png" passes because only a
// whole ".." segment matters.
bool AssetManifest::IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool AssetManifest::LoadFrom(const std::filesystem::path& folder) {
  folder_ = folder;
  const std::filesystem::path file = folder / "manifest.json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  // When the stream has failed, Parse does not run and error stays empty, which is how the log
  // tells an unreadable file from a malformed one.
  if (!in || !Parse(text.str(), error)) {
    Log::Warning(file.string() + ": " + (error.empty() ? std::string("cannot be read") : error));
    return false;
  }
  if (refused_ > 0) {
    Log::Warning(file.string() + ": " + std::to_string(refused_) + " entries with unsafe paths skipped");
  }
  return true;
}

bool AssetManifest::Parse(std::string_view json, std::string& error) {
  refused_ = 0;
  Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "expected a JSON object at the top";
    return false;
  }
  bool sectioned = false;
  // Sections that are present share one map without their own name as a prefix: {"images":
  // {"coin": "c.png"}} is found as "coin".
  for (const char* section : kSections) {
    auto it = root.find(section);
    if (it != root.end() && it->is_object()) {
      AddMapping(*it, "", 0, entries_, refused_);
      sectioned = true;
    }
  }
  if (!sectioned) AddMapping(root, "", 0, entries_, refused_);
  return true;
}

std::optional<std::string> AssetManifest::Listed(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::filesystem::path> AssetManifest::Resolve(std::string_view name,
                                                            std::span<const std::string_view> extensions) const {
  std::error_code ec;
  if (auto it = entries_.find(name); it != entries_.end()) {
    std::filesystem::path p = folder_ / it->second;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    // A listed file that is missing ends the search; the extensions are not tried for it.
    return std::nullopt;
  }
  if (!IsSafeRelative(name)) return std::nullopt;
  for (std::string_view ext : extensions) {
    std::filesystem::path p = folder_ / (std::string(name) + std::string(ext));
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

}  // namespace verdant
