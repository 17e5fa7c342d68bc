/*
 * Converts a save to and from JSON by choosing an overload for the type of each field, with
 * ForEachSaveField supplying names and members in both directions. Text is first streamed through
 * ShapeCheck, which limits nesting, and only then parsed into a document. Reader turns the
 * document into records and keeps the path of the current field; a mismatch throws JsonFailure,
 * which FromJson catches and returns as an error. Records that were read completely must still
 * pass SaveRules::CheckValues before they are handed out.
 */
#include "persistence/SaveJson.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/SafeText.h"
#include "persistence/SaveRules.h"

namespace verdant {

namespace {

using Json = nlohmann::ordered_json;

Json Value(int32_t v) { return v; }
Json Value(int64_t v) { return v; }
Json Value(bool v) { return v; }
Json Value(double v) { return v; }
Json Value(RewardType v) { return v == RewardType::Ruby ? "Ruby" : "Gold"; }
template <class R>
requires requires { R::Members(); }
// Declared ahead of the optional and list overloads because they and the record overload call each
// other, and lookup from inside them would not find a later declaration in this unnamed namespace.
Json Value(const R& record);
template <class R>
Json Value(const std::optional<R>& record) {
  return record ? Value(*record) : Json(nullptr);
}
template <class E>
Json Value(const std::vector<std::optional<E>>& list) {
  Json array = Json::array();
  // Empty entries are written as null and not dropped, so the entries after them keep their index.
  for (const std::optional<E>& entry : list) array.push_back(Value(entry));
  return array;
}
template <class R>
requires requires { R::Members(); }
Json Value(const R& record) {
  Json j = Json::object();
  ForEachSaveField<R>([&](const auto& field, size_t) { j[std::string(field.name)] = Value(record.*field.member); });
  return j;
}

struct JsonFailure {
  std::string message;
};

// Walks the JSON document with the path of the current field, for error messages.
class Reader {
 public:
  // A record: every member present, no unknown ones, each of its type.
  template <class R>
  R Record(const Json& j) {
    std::array<std::string_view, std::tuple_size_v<decltype(R::Members())>> names{};
    ForEachSaveField<R>([&](const auto& field, size_t i) { names[i] = field.name; });
    // Member names are checked before any field is read, so the at() calls below always find their
    // key.
    const Json& o = Object(j, names);
    R r;
    ForEachSaveField<R>([&](const auto& field, size_t) {
      // Lives for one field, so a failure anywhere beneath it carries this name in its path.
      Scope s(*this, std::string(field.name));
      Read(o.at(std::string(field.name)), r.*field.member);
    });
    return r;
  }

 private:
  // Pushes one path part and pops it on scope exit, also when a failure unwinds. A copy would pop
  // the same part twice, hence no copying.
  class Scope {
   public:
    Scope(Reader& r, std::string part) : r_(r) { r_.path_.push_back(std::move(part)); }
    ~Scope() { r_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Reader& r_;
  };

  // Joins parts with dots except before an index: "gardenData", "plantDatas", "[3]", "level" give
  // "gardenData.plantDatas[3].level". The text is built before the throw, while the enclosing
  // scopes still hold their parts.
  [[noreturn]] void Fail(const std::string& message) const {
    std::string path;
    for (const std::string& part : path_) {
      if (!path.empty() && part.front() != '[') path += ".";
      path += part;
    }
    throw JsonFailure{path.empty() ? message : path + ": " + message};
  }

  template <size_t N>
  const Json& Object(const Json& j, const std::array<std::string_view, N>& members) {
    if (!j.is_object()) Fail("expected an object");
    for (std::string_view m : members) {
      if (!j.contains(m)) Fail("required member \"" + std::string(m) + "\" is missing");
    }
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (std::string_view m : members) known = known || key == m;
      if (!known) Fail("unknown member " + SafeText::Quote(key));
    }
    return j;
  }

  int64_t Integer(const Json& j, int64_t low, int64_t high, const char* expected) {
    // The parser stores non-negative integers as unsigned. Comparing them as uint64_t keeps a
    // value above INT64_MAX from wrapping to a negative one; for a 32-bit field, 2147483648 fails
    // against 2147483647. `low` needs no test here because both callers pass a negative one.
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(high)) Fail(expected);
      return static_cast<int64_t>(u);
    }
    // Refuses floating-point numbers too, so 3.0 is not taken as 3.
    if (!j.is_number_integer()) Fail(expected);
    const auto v = j.get<int64_t>();
    if (v < low || v > high) Fail(expected);
    return v;
  }

  void Read(const Json& j, int32_t& v) {
    v = static_cast<int32_t>(Integer(j, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                     "expected a 32-bit integer"));
  }

  void Read(const Json& j, int64_t& v) {
    v = Integer(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                "expected a 64-bit integer");
  }

  void Read(const Json& j, bool& v) {
    if (!j.is_boolean()) Fail("expected true or false");
    v = j.get<bool>();
  }

  void Read(const Json& j, double& v) {
    // Integers pass as well and are converted, so 0 reads as 0.0.
    if (!j.is_number()) Fail("expected a number");
    v = j.get<double>();
    // A document built in code, unlike JSON text, can hold NaN or infinity as a number.
    if (!std::isfinite(v)) Fail("expected a finite number");
  }

  void Read(const Json& j, RewardType& v) {
    // Names are what ToJson writes; the numeric values 0 and 1 are accepted besides them.
    if (j == "Gold" || j == 0) {
      v = RewardType::Gold;
    } else if (j == "Ruby" || j == 1) {
      v = RewardType::Ruby;
    } else {
      Fail("expected \"Gold\" or \"Ruby\"");
    }
  }

  template <class R>
  void Read(const Json& j, std::optional<R>& v) {
    if (j.is_null()) {
      v.reset();
    } else {
      v = Record<R>(j);
    }
  }

  template <class E>
  void Read(const Json& j, std::vector<std::optional<E>>& list) {
    if (!j.is_array()) Fail("expected an array");
    list.clear();
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Scope entry(*this, "[" + std::to_string(i) + "]");
      if (j[i].is_null()) {
        list.emplace_back(std::nullopt);
      } else {
        list.emplace_back(Record<E>(j[i]));
      }
    }
  }

  template <class R>
  requires requires { R::Members(); }
  void Read(const Json& j, R& v) { v = Record<R>(j); }

  std::vector<std::string> path_;
};

// Reads the text once without building anything, to refuse what cannot be built safely: too
// deep a nesting, or text that is not JSON.
class ShapeCheck {
 public:
  std::string error;

  // Returning true from a callback lets the parser continue; false makes sax_parse stop and return
  // false.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool key(Json::string_t&) { return true; }
  bool start_object(size_t) { return Open(); }
  bool start_array(size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    // The parser's message can quote pieces of the input, so it is escaped before being shown.
    error = "not valid JSON: " + SafeText::Escape(e.what());
    return false;
  }

 private:
  bool Open() {
    // Objects and arrays count alike. With a limit of 32, the 32nd open level is accepted and the
    // 33rd stops the parse.
    if (++depth_ <= SaveJson::MAX_DEPTH) return true;
    error = "nested more than " + std::to_string(SaveJson::MAX_DEPTH) + " levels deep";
    return false;
  }
  bool Close() {
    --depth_;
    return true;
  }

  size_t depth_ = 0;
};

}  // namespace

SaveJsonResult SaveJson::FromText(std::string_view text) {
  ShapeCheck shape;
  if (!Json::sax_parse(text, &shape)) {
    SaveJsonResult refused;
    refused.error = shape.error.empty() ? "not valid JSON" : shape.error;
    return refused;
  }
  // The same text has just been accepted by the same parser, and its nesting is now bounded, so
  // building the document is the only work left.
  return FromJson(Json::parse(text));
}

nlohmann::ordered_json SaveJson::ToJson(const GameData& g) { return Value(g); }

SaveJsonResult SaveJson::FromJson(const nlohmann::ordered_json& json) {
  SaveJsonResult result;
  try {
    Reader reader;
    GameData g = reader.Record<GameData>(json);
    // Runs on the local tree, so a refused save leaves `gameData` empty and sets only the error.
    if (std::optional<SaveRuleViolation> violation = SaveRules::CheckValues(g)) {
      result.error = violation->path + ": " + violation->message;
      return result;
    }
    result.gameData = std::move(g);
  } catch (const JsonFailure& failure) {
    result.error = failure.message;
  }
  return result;
}

}  // namespace verdant
