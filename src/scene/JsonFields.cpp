/*
 * Loads content files and gives out their values only after checks of type and range, turning a
 * failure into a ContentError that names the file and, where known, the field. ReadJsonFile covers
 * the file and its syntax; JsonFields then walks the parsed document, Field and At returning a new
 * reader with a longer path. A reader holds a reference into the document, not a copy, so the
 * document must outlive it. Picture and sound names are also recorded with ContentAssets for a
 * later check. FieldTracker serves one case, a number the parser itself refuses.
 */
#include "scene/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/SafeText.h"
#include "scene/ContentAssets.h"

namespace verdant {

// A wrong type is reported at this value's path, a missing member at the member's own. From
// "plants[3]" the member "name" gives "plants[3].name"; at the root the path is just "name".
JsonFields JsonFields::Field(const std::string& name) const {
  if (!value_.is_object()) Fail("expected an object");
  auto it = value_.find(name);
  const std::string path = path_.empty() ? name : path_ + "." + name;
  if (it == value_.end()) throw ContentError(file_, path, "missing");
  return JsonFields(*it, file_, path);
}

// Does not throw: a value that is no object simply has no members. A member set to null counts as
// present.
bool JsonFields::Has(const std::string& name) const { return value_.is_object() && value_.contains(name); }

// Index 1 of "chests" gives the path "chests[1]". An index past the end is reported as that
// element missing.
JsonFields JsonFields::At(size_t index) const {
  if (!value_.is_array()) Fail("expected an array");
  const std::string path = path_ + "[" + std::to_string(index) + "]";
  if (index >= value_.size()) throw ContentError(file_, path, "missing");
  return JsonFields(value_[index], file_, path);
}

size_t JsonFields::ArraySize(size_t exact) const {
  if (!value_.is_array()) Fail("expected an array");
  // SIZE_MAX, the default, stands for any size.
  if (exact != SIZE_MAX && value_.size() != exact) {
    Fail("expected " + std::to_string(exact) + " entries, found " + std::to_string(value_.size()));
  }
  return value_.size();
}

// Lengths are counted in bytes, so a letter outside ASCII takes more than one. A text of exactly
// 4096 bytes still passes.
std::string JsonFields::String(bool allowEmpty) const {
  if (!value_.is_string()) Fail("expected a text");
  std::string s = value_.get<std::string>();
  if (!allowEmpty && s.empty()) Fail("must not be empty");
  if (s.size() > kMaxTextLength) Fail("is longer than " + std::to_string(kMaxTextLength) + " characters");
  return s;
}

std::string JsonFields::AssetName(const char* kind) const {
  if (!value_.is_string()) Fail(std::string("expected the name of a ") + kind);
  std::string s = value_.get<std::string>();
  if (s.empty()) Fail("must not be empty");
  if (s.size() > kMaxAssetNameLength) {
    Fail(std::string("a ") + kind + " name is at most " + std::to_string(kMaxAssetNameLength) + " characters");
  }
  // True at the start of the name and after an accepted slash, which is where a dot is refused:
  // "a/b.c" passes, "../a" and "a/.b" fail.
  bool partStart = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    // A slash is accepted between two parts. A leading, doubled or closing one drops to the test
    // below and fails there, since '/' is not a plain character.
    if (c == '/' && !partStart && i + 1 < s.size()) {
      partStart = true;
      continue;
    }
    if (!plain || (partStart && c == '.')) Fail("'" + SafeText::Escape(s) + "' is not a valid " + kind + " name");
    partStart = false;
  }
  return s;
}

std::string JsonFields::Picture() const {
  std::string s = AssetName("picture");
  // Recorded after the name has passed its checks, together with file and path, so that a later
  // complaint can still point to the field.
  ContentAssets::AddPicture({s, file_, path_});
  return s;
}

std::string JsonFields::Sound() const {
  std::string s = AssetName("sound");
  ContentAssets::AddSound({s, file_, path_});
  return s;
}

// A number written as 3.0 is refused, since the parser stores it as a floating one. The bounds
// must lie within the range of int32_t, as the defaults do, for the final cast to keep the value.
int32_t JsonFields::Int(int64_t min, int64_t max) const {
  if (!value_.is_number_integer()) Fail("expected a whole number");
  // The parser keeps large positive numbers as unsigned. Read as int64_t, 18446744073709551615
  // would turn into -1 and might pass the range check; held at INT64_MAX it fails against any
  // int32_t maximum.
  const int64_t v = value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                        ? INT64_MAX
                        : value_.get<int64_t>();
  if (v < min || v > max) Fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
  return static_cast<int32_t>(v);
}

// With no range to catch a clamped value, a number past INT64_MAX is refused outright.
int64_t JsonFields::Int64() const {
  if (!value_.is_number_integer()) Fail("expected a whole number");
  if (value_.is_number_unsigned() && value_.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) Fail("too large");
  return value_.get<int64_t>();
}

double JsonFields::Number(double min, double max) const {
  if (!value_.is_number()) Fail("expected a number");
  const double v = value_.get<double>();
  // NaN compares false with both bounds, so it needs the test of its own. The stream below prints
  // a bound as 0.5 where std::to_string would give 0.500000.
  if (!std::isfinite(v) || v < min || v > max) {
    std::ostringstream msg;
    msg << "must be between " << min << " and " << max;
    Fail(msg.str());
  }
  return v;
}

bool JsonFields::Bool() const {
  // Numbers and texts do not count: 0, 1 and "true" are all refused.
  if (!value_.is_boolean()) Fail("expected true or false");
  return value_.get<bool>();
}

namespace {

// Follows a parse event by event and knows the field being read ("chests[1].price"), so that a
// value the parser itself refuses can be named.
class FieldTracker {
 public:
  // For {"chests": [{"price": 1e400}]} the open containers are the root, "chests" and "[0]", and
  // the last key is "price". No event comes for the refused number, so Current then gives
  // "chests[0].price".
  bool Event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      // NextField runs before the push, so it names the new container by its place in the parent
      // and counts it as one of the parent's elements.
      case E::array_start: open_.push_back({event == E::array_start, 0, {}, NextField()}); break;
      case E::key:
        if (!open_.empty() && parsed.is_string()) open_.back().key = parsed.get<std::string>();
        break;
      // Called for its side effect: it moves an array's count past the finished element. In an
      // object it changes nothing.
      case E::value: NextField(); break;
      case E::object_end:
      case E::array_end:
        if (!open_.empty()) open_.pop_back();
        break;
    }
    return true;  // keep everything: the tracker only watches
  }

  // The field whose value the parser is reading now.
  std::string Current() const {
    std::string path;
    for (const Open& o : open_) Append(path, o.name);
    if (open_.empty()) return path;
    const Open& top = open_.back();
    // In an array the count of finished elements is also the index of the one being read.
    Append(path, top.array ? "[" + std::to_string(top.count) + "]" : top.key);
    return SafeText::Escape(path);  // keys are the file's own text
  }

 private:
  struct Open {
    bool array;
    size_t count;      // elements read so far, in an array
    std::string key;   // the last key read, in an object
    std::string name;  // how the container is named in its parent
  };

  static void Append(std::string& path, const std::string& part) {
    // The root container has an empty name and adds nothing, so paths do not begin with a dot.
    if (part.empty()) return;
    if (!path.empty() && part.front() != '[') path += ".";
    path += part;
  }

  std::string NextField() {
    if (open_.empty()) return {};
    Open& top = open_.back();
    return top.array ? "[" + std::to_string(top.count++) + "]" : top.key;
  }

  std::vector<Open> open_;
};

// The field of `text` at which the parser refuses a value it cannot hold (a number past the
// range of a double), found by parsing again with the tracker watching.
std::string FieldOfRefusedValue(const std::string& text) {
  // Declared outside the try so that its state at the moment of the throw can still be read in the
  // handler.
  FieldTracker tracker;
  try {
    const nlohmann::json whole = nlohmann::json::parse(
        text,
        [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) { return tracker.Event(event, parsed); });
    (void)whole;
  } catch (const nlohmann::json::exception&) {
    return tracker.Current();
  }
  // An empty field makes the error name the file alone.
  return {};
}

}  // namespace

nlohmann::json ReadJsonFile(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(folder) / name;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);  // follows links: what would be opened
  if (!fs::exists(status)) throw ContentError(name, "", "cannot be read (missing file?)");
  if (!fs::is_regular_file(status)) throw ContentError(name, "", "is not a regular file");
  // Checked before the buffer is sized, so a file over the limit is neither allocated for nor
  // read.
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) throw ContentError(name, "", "cannot be read: " + ec.message());
  if (size > kMaxContentFileBytes) {
    throw ContentError(name, "", "is larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(name, "", "cannot be read");
  std::string text;
  text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If the file shrank after its size was taken, the text is cut to the bytes that came. If it
  // grew, no more than the checked size is read.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) throw ContentError(name, "", "cannot be read");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The byte the parser stopped at, as the line and column an editor shows (from 1).
    const size_t at = e.byte == 0 ? 0 : std::min(static_cast<size_t>(e.byte - 1), text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    // The library's own text after its prefix says what it expected.
    std::string what = e.what();
    if (const size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    // Takes out the part that quotes the input but keeps "; expected ..." when it follows.
    if (const size_t read = what.find("; last read"); read != std::string::npos) {
      const size_t expected = what.find("; expected", read);
      what = what.substr(0, read) + (expected == std::string::npos ? std::string() : what.substr(expected));
    }
    throw ContentError(name, "",
                       "is not valid JSON: line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                           SafeText::Escape(what));
  } catch (const nlohmann::json::out_of_range&) {
    // Well-formed, but a number too large for a double ("1e400").
    throw ContentError(name, FieldOfRefusedValue(text), "the number is too large");
  } catch (const nlohmann::json::exception& e) {
    // The base class comes last; placed earlier it would catch the two kinds handled above.
    throw ContentError(name, "", "cannot be read: " + SafeText::Escape(e.what()));
  }
}

}  // namespace verdant
