#include "persistence/SaveJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "persistence/SaveRules.h"

namespace verdant {

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const PlayerData& r) {
  return Json{{"level", r.level}, {"currentExp", r.currentExp}, {"gold", r.gold}, {"ruby", r.ruby}, {"power", r.power}};
}

Json ToJson(const PlantData& r) {
  return Json{{"id", r.id},
              {"generation", r.generation},
              {"level", r.level},
              {"inGarden", r.inGarden},
              {"inPlantShop", r.inPlantShop},
              {"inPlantInventory", r.inPlantInventory}};
}

Json ToJson(const ItemData& r) {
  return Json{{"id", r.id}, {"level", r.level}, {"amount", r.amount}, {"isHanging", r.isHanging}};
}

Json ToJson(const RewardData& r) {
  return Json{{"rewardType", r.rewardType == RewardType::Ruby ? "Ruby" : "Gold"},
              {"amount", r.amount},
              {"isBonused", r.isBonused},
              {"bonusPercent", r.bonusPercent}};
}

Json ToJson(const BoosterData& r) { return Json{{"id", r.id}, {"level", r.level}}; }

Json ToJson(const SpinData& r) { return Json{{"jackpotPrize", r.jackpotPrize}}; }
Json ToJson(const LoginData& r) { return Json{{"lastTimeStamp", r.lastTimeStamp}}; }

template <class T>
Json ToJson(const std::vector<std::optional<T>>& list) {
  Json array = Json::array();
  for (const std::optional<T>& entry : list) array.push_back(entry ? ToJson(*entry) : Json(nullptr));
  return array;
}

template <class T>
Json Optional(const std::optional<T>& record) {
  return record ? ToJson(*record) : Json(nullptr);
}

struct JsonFailure {
  std::string message;
};

// Walks the JSON document with the path of the current field, for error messages.
class Reader {
 public:
  GameData Game(const Json& j) {
    const Json& o = Object(j, {"playerData", "gardenData", "plantInventoryData", "plantShopData", "itemInventoryData",
                               "rewardManagerData", "boosterListData", "spinData", "loginData"});
    GameData g;
    g.playerData = Optional<PlayerData>(o, "playerData", &Reader::Player);
    {
      Scope s(*this, "gardenData");
      const Json& garden = Object(o.at("gardenData"), {"plantDatas", "itemDatas"});
      g.gardenData.plantDatas = List<PlantData>(garden, "plantDatas", &Reader::Plant);
      g.gardenData.itemDatas = List<ItemData>(garden, "itemDatas", &Reader::Item);
    }
    g.plantInventoryData.plantDatas = Holder<PlantData>(o, "plantInventoryData", "plantDatas", &Reader::Plant);
    g.plantShopData.plantDatas = Holder<PlantData>(o, "plantShopData", "plantDatas", &Reader::Plant);
    g.itemInventoryData.itemDatas = Holder<ItemData>(o, "itemInventoryData", "itemDatas", &Reader::Item);
    g.rewardManagerData.rewardDatas = Holder<RewardData>(o, "rewardManagerData", "rewardDatas", &Reader::Reward);
    g.boosterListData.boosters = Holder<BoosterData>(o, "boosterListData", "boosters", &Reader::Booster);
    g.spinData = Optional<SpinData>(o, "spinData", &Reader::Spin);
    g.loginData = Optional<LoginData>(o, "loginData", &Reader::Login);
    return g;
  }

 private:
  class Scope {
   public:
    Scope(Reader& r, std::string part) : r_(r) { r_.path_.push_back(std::move(part)); }
    ~Scope() { r_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Reader& r_;
  };

  [[noreturn]] void Fail(const std::string& message) const {
    std::string path;
    for (const std::string& part : path_) {
      if (!path.empty() && part.front() != '[') path += ".";
      path += part;
    }
    throw JsonFailure{path.empty() ? message : path + ": " + message};
  }

  const Json& Object(const Json& j, std::initializer_list<const char*> members) {
    if (!j.is_object()) Fail("expected an object");
    for (const char* m : members) {
      if (!j.contains(m)) Fail(std::string("required member \"") + m + "\" is missing");
    }
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (const char* m : members) known = known || key == m;
      if (!known) Fail("unknown member \"" + key + "\"");
    }
    return j;
  }

  int64_t Integer(const Json& j, int64_t low, int64_t high, const char* expected) {
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(high)) Fail(expected);
      return static_cast<int64_t>(u);
    }
    if (!j.is_number_integer()) Fail(expected);
    const auto v = j.get<int64_t>();
    if (v < low || v > high) Fail(expected);
    return v;
  }

  int32_t Int32(const Json& o, const char* name) {
    Scope s(*this, name);
    return static_cast<int32_t>(Integer(o.at(name), std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max(), "expected a 32-bit integer"));
  }

  int64_t Int64(const Json& o, const char* name) {
    Scope s(*this, name);
    return Integer(o.at(name), std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                   "expected a 64-bit integer");
  }

  bool Boolean(const Json& o, const char* name) {
    Scope s(*this, name);
    if (!o.at(name).is_boolean()) Fail("expected true or false");
    return o.at(name).get<bool>();
  }

  double Double(const Json& o, const char* name) {
    Scope s(*this, name);
    const Json& j = o.at(name);
    if (!j.is_number()) Fail("expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    return v;
  }

  RewardType RewardKind(const Json& o, const char* name) {
    Scope s(*this, name);
    const Json& j = o.at(name);
    if (j == "Gold" || j == 0) return RewardType::Gold;
    if (j == "Ruby" || j == 1) return RewardType::Ruby;
    Fail("expected \"Gold\" or \"Ruby\"");
  }

  PlayerData Player(const Json& j) {
    const Json& o = Object(j, {"level", "currentExp", "gold", "ruby", "power"});
    return {Int32(o, "level"), Int64(o, "currentExp"), Int64(o, "gold"), Int64(o, "ruby"), Int64(o, "power")};
  }

  PlantData Plant(const Json& j) {
    const Json& o = Object(j, {"id", "generation", "level", "inGarden", "inPlantShop", "inPlantInventory"});
    return {Int32(o, "id"),          Int32(o, "generation"),    Int32(o, "level"),
            Boolean(o, "inGarden"), Boolean(o, "inPlantShop"), Boolean(o, "inPlantInventory")};
  }

  ItemData Item(const Json& j) {
    const Json& o = Object(j, {"id", "level", "amount", "isHanging"});
    return {Int32(o, "id"), Int32(o, "level"), Int32(o, "amount"), Boolean(o, "isHanging")};
  }

  RewardData Reward(const Json& j) {
    const Json& o = Object(j, {"rewardType", "amount", "isBonused", "bonusPercent"});
    return {RewardKind(o, "rewardType"), Int64(o, "amount"), Boolean(o, "isBonused"), Int32(o, "bonusPercent")};
  }

  BoosterData Booster(const Json& j) {
    const Json& o = Object(j, {"id", "level"});
    return {Int32(o, "id"), Int32(o, "level")};
  }

  SpinData Spin(const Json& j) { return {Int32(Object(j, {"jackpotPrize"}), "jackpotPrize")}; }

  LoginData Login(const Json& j) { return {Double(Object(j, {"lastTimeStamp"}), "lastTimeStamp")}; }

  template <class T>
  std::optional<T> Optional(const Json& o, const char* name, T (Reader::*read)(const Json&)) {
    Scope s(*this, name);
    const Json& j = o.at(name);
    if (j.is_null()) return std::nullopt;
    return (this->*read)(j);
  }

  template <class T>
  std::vector<std::optional<T>> List(const Json& o, const char* name, T (Reader::*read)(const Json&)) {
    Scope s(*this, name);
    const Json& j = o.at(name);
    if (!j.is_array()) Fail("expected an array");
    std::vector<std::optional<T>> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      Scope entry(*this, "[" + std::to_string(i) + "]");
      if (j[i].is_null()) {
        list.emplace_back(std::nullopt);
      } else {
        list.emplace_back((this->*read)(j[i]));
      }
    }
    return list;
  }

  // A record whose one member is a list.
  template <class T>
  std::vector<std::optional<T>> Holder(const Json& o, const char* name, const char* listName,
                                       T (Reader::*read)(const Json&)) {
    Scope s(*this, name);
    return List<T>(Object(o.at(name), {listName}), listName, read);
  }

  std::vector<std::string> path_;
};

}  // namespace

nlohmann::ordered_json SaveJson::ToJson(const GameData& g) {
  Json j;
  j["playerData"] = Optional(g.playerData);
  j["gardenData"] = Json{{"plantDatas", verdant::ToJson(g.gardenData.plantDatas)},
                         {"itemDatas", verdant::ToJson(g.gardenData.itemDatas)}};
  j["plantInventoryData"] = Json{{"plantDatas", verdant::ToJson(g.plantInventoryData.plantDatas)}};
  j["plantShopData"] = Json{{"plantDatas", verdant::ToJson(g.plantShopData.plantDatas)}};
  j["itemInventoryData"] = Json{{"itemDatas", verdant::ToJson(g.itemInventoryData.itemDatas)}};
  j["rewardManagerData"] = Json{{"rewardDatas", verdant::ToJson(g.rewardManagerData.rewardDatas)}};
  j["boosterListData"] = Json{{"boosters", verdant::ToJson(g.boosterListData.boosters)}};
  j["spinData"] = Optional(g.spinData);
  j["loginData"] = Optional(g.loginData);
  return j;
}

SaveJsonResult SaveJson::FromJson(const nlohmann::ordered_json& json) {
  SaveJsonResult result;
  try {
    Reader reader;
    GameData g = reader.Game(json);
    if (std::optional<SaveRuleViolation> violation = SaveRules::Check(g)) {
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
