#include "persistence/SaveEncoder.h"

namespace verdant {

int32_t SaveEncoder::ListCapacity(size_t size) {
  // An empty list holds the shared empty array; the first append makes room for four, and
  // each append past capacity doubles it.
  if (size == 0) return 0;
  size_t capacity = 4;
  while (capacity < size && capacity <= (size_t{1} << 29)) capacity *= 2;
  if (capacity < size) capacity = size;
  return static_cast<int32_t>(capacity);
}

template <class Record>
std::string SaveEncoder::Encode(const Record& root) {
  const int32_t rootId = nextId_++;
  writer_.Header(rootId);
  libraryId_ = nextId_++;
  writer_.Library(libraryId_, options_.libraryName);
  Write(rootId, root);
  Drain();
  writer_.MessageEnd();
  return std::move(writer_.Bytes());
}

void SaveEncoder::Drain() {
  while (!queue_.empty()) {
    const Pending next = queue_.front();
    queue_.pop_front();
    next.write(*this, next.id, next.object);
  }
}

template <class T>
void SaveEncoder::WriteThunk(SaveEncoder& e, int32_t id, const void* object) {
  e.Write(id, *static_cast<const T*>(object));
}

template <class E>
void SaveEncoder::ListThunk(SaveEncoder& e, int32_t id, const void* object) {
  e.WriteList(id, *static_cast<const std::vector<std::optional<E>>*>(object));
}

template <class E>
void SaveEncoder::ArrayThunk(SaveEncoder& e, int32_t id, const void* object) {
  e.WriteArray(id, *static_cast<const std::vector<std::optional<E>>*>(object));
}

template <class T>
void SaveEncoder::RecordMember(const T& record) {
  const int32_t id = nextId_++;
  if (options_.inlineObjects) {
    Write(id, record);
  } else {
    queue_.push_back({id, &WriteThunk<T>, &record});
    writer_.MemberReference(id);
  }
}

template <class T>
void SaveEncoder::RecordMember(const std::optional<T>& record) {
  if (record) {
    RecordMember(*record);
  } else {
    writer_.ObjectNull();
  }
}

template <class E>
void SaveEncoder::ListMember(const std::vector<std::optional<E>>& items) {
  const int32_t id = nextId_++;
  if (options_.inlineObjects) {
    WriteList(id, items);
  } else {
    queue_.push_back({id, &ListThunk<E>, &items});
    writer_.MemberReference(id);
  }
}

template <class E>
void SaveEncoder::ItemsMember(const std::vector<std::optional<E>>& items) {
  // Every empty list of one element class shares the same empty array object.
  if (items.empty()) {
    auto [it, fresh] = emptyArrays_.emplace(SaveClassOf<E>().name, nextId_);
    if (!fresh) {
      writer_.MemberReference(it->second);
      return;
    }
  }
  const int32_t id = nextId_++;
  if (options_.inlineObjects) {
    WriteArray(id, items);
  } else {
    queue_.push_back({id, &ArrayThunk<E>, &items});
    writer_.MemberReference(id);
  }
}

void SaveEncoder::EnumMember(const SaveClass& enumClass, int32_t value) {
  // Enum values are value types: written inline, under a negative id that still uses up a number.
  const int32_t id = -(nextId_++);
  BeginClass(id, enumClass);
  writer_.Int32(value);
}

void SaveEncoder::NullElements(int32_t count) {
  if (options_.nullRuns) {
    writer_.Nulls(count);
  } else {
    for (int32_t i = 0; i < count; ++i) writer_.ObjectNull();
  }
}

NrbfMemberType SaveEncoder::DeclaredType(const SaveMember& member, std::string_view element) const {
  switch (member.kind) {
    case SaveMemberKind::Primitive: return NrbfMemberType::Of(member.primitive);
    case SaveMemberKind::Record:
    case SaveMemberKind::Enum: return NrbfMemberType::UserClass(std::string(member.className), libraryId_);
    case SaveMemberKind::List:
      return NrbfMemberType::SystemClass(SaveSchema::ListTypeName(member.className, options_.libraryName));
    case SaveMemberKind::Items:
      if (options_.objectArrays) return NrbfMemberType::Plain(NrbfBinaryType::ObjectArray);
      return NrbfMemberType::UserClass(std::string(element) + "[]", libraryId_);
  }
  return {};
}

void SaveEncoder::BeginClass(int32_t id, const SaveClass& c, std::string_view element) {
  std::string name = c.IsList() ? SaveSchema::ListTypeName(element, options_.libraryName) : std::string(c.name);
  auto [it, fresh] = metadata_.emplace(name, id);
  if (!fresh && options_.reuseMetadata) {
    writer_.ClassWithId(id, it->second);
    return;
  }
  std::vector<std::string_view> names;
  names.reserve(c.members.size());
  for (const SaveMember& m : c.members) names.push_back(m.name);
  if (!options_.typedMembers) {
    if (c.IsList()) {
      writer_.SystemClassWithMembers(id, name, names);
    } else {
      writer_.ClassWithMembers(id, name, names, libraryId_);
    }
    return;
  }
  std::vector<NrbfMemberType> types;
  types.reserve(c.members.size());
  for (const SaveMember& m : c.members) types.push_back(DeclaredType(m, element));
  if (c.IsList()) {
    writer_.SystemClassWithMembersAndTypes(id, name, names, types);
  } else {
    writer_.ClassWithMembersAndTypes(id, name, names, types, libraryId_);
  }
}

template <class E>
void SaveEncoder::WriteList(int32_t id, const std::vector<std::optional<E>>& items) {
  BeginClass(id, SaveSchema::LIST, SaveClassOf<E>().name);
  ItemsMember(items);
  writer_.Int32(static_cast<int32_t>(items.size()));
  writer_.Int32(static_cast<int32_t>(items.size()));  // _version: one change per append
}

template <class E>
void SaveEncoder::WriteArray(int32_t id, const std::vector<std::optional<E>>& items) {
  const int32_t capacity = ListCapacity(items.size());
  if (options_.objectArrays) {
    writer_.ArraySingleObject(id, capacity);
  } else {
    writer_.SingleBinaryArray(id, capacity, NrbfMemberType::UserClass(std::string(SaveClassOf<E>().name), libraryId_));
  }
  int32_t nulls = 0;
  for (const std::optional<E>& item : items) {
    if (!item) {
      ++nulls;
      continue;
    }
    NullElements(nulls);
    nulls = 0;
    RecordMember(*item);
  }
  NullElements(nulls + capacity - static_cast<int32_t>(items.size()));
}

void SaveEncoder::Write(int32_t id, const GameData& r) {
  BeginClass(id, SaveSchema::GAME_DATA);
  RecordMember(r.playerData);
  RecordMember(r.gardenData);
  RecordMember(r.plantInventoryData);
  RecordMember(r.plantShopData);
  RecordMember(r.itemInventoryData);
  RecordMember(r.rewardManagerData);
  RecordMember(r.boosterListData);
  RecordMember(r.spinData);
  RecordMember(r.loginData);
}

void SaveEncoder::Write(int32_t id, const PlayerData& r) {
  BeginClass(id, SaveSchema::PLAYER_DATA);
  writer_.Int32(r.level);
  writer_.Int64(r.currentExp);
  writer_.Int64(r.gold);
  writer_.Int64(r.ruby);
  writer_.Int64(r.power);
}

void SaveEncoder::Write(int32_t id, const GardenData& r) {
  BeginClass(id, SaveSchema::GARDEN_DATA);
  ListMember(r.plantDatas);
  ListMember(r.itemDatas);
}

void SaveEncoder::Write(int32_t id, const PlantData& r) {
  BeginClass(id, SaveSchema::PLANT_DATA);
  writer_.Int32(r.id);
  writer_.Int32(r.generation);
  writer_.Int32(r.level);
  writer_.Boolean(r.inGarden);
  writer_.Boolean(r.inPlantShop);
  writer_.Boolean(r.inPlantInventory);
}

void SaveEncoder::Write(int32_t id, const ItemData& r) {
  BeginClass(id, SaveSchema::ITEM_DATA);
  writer_.Int32(r.id);
  writer_.Int32(r.level);
  writer_.Int32(r.amount);
  writer_.Boolean(r.isHanging);
}

void SaveEncoder::Write(int32_t id, const PlantInventoryData& r) {
  BeginClass(id, SaveSchema::PLANT_INVENTORY_DATA);
  ListMember(r.plantDatas);
}

void SaveEncoder::Write(int32_t id, const PlantShopData& r) {
  BeginClass(id, SaveSchema::PLANT_SHOP_DATA);
  ListMember(r.plantDatas);
}

void SaveEncoder::Write(int32_t id, const ItemInventoryData& r) {
  BeginClass(id, SaveSchema::ITEM_INVENTORY_DATA);
  ListMember(r.itemDatas);
}

void SaveEncoder::Write(int32_t id, const RewardManagerData& r) {
  BeginClass(id, SaveSchema::REWARD_MANAGER_DATA);
  ListMember(r.rewardDatas);
}

void SaveEncoder::Write(int32_t id, const RewardData& r) {
  BeginClass(id, SaveSchema::REWARD_DATA);
  EnumMember(SaveSchema::REWARD_TYPE, static_cast<int32_t>(r.rewardType));
  writer_.Int64(r.amount);
  writer_.Boolean(r.isBonused);
  writer_.Int32(r.bonusPercent);
}

void SaveEncoder::Write(int32_t id, const BoosterListData& r) {
  BeginClass(id, SaveSchema::BOOSTER_LIST_DATA);
  ListMember(r.boosters);
}

void SaveEncoder::Write(int32_t id, const BoosterData& r) {
  BeginClass(id, SaveSchema::BOOSTER_DATA);
  writer_.Int32(r.id);
  writer_.Int32(r.level);
}

void SaveEncoder::Write(int32_t id, const SpinData& r) {
  BeginClass(id, SaveSchema::SPIN_DATA);
  writer_.Int32(r.jackpotPrize);
}

void SaveEncoder::Write(int32_t id, const LoginData& r) {
  BeginClass(id, SaveSchema::LOGIN_DATA);
  writer_.Double(r.lastTimeStamp);
}

template std::string SaveEncoder::Encode(const GameData&);
template std::string SaveEncoder::Encode(const PlayerData&);
template std::string SaveEncoder::Encode(const GardenData&);
template std::string SaveEncoder::Encode(const PlantData&);
template std::string SaveEncoder::Encode(const ItemData&);
template std::string SaveEncoder::Encode(const PlantInventoryData&);
template std::string SaveEncoder::Encode(const PlantShopData&);
template std::string SaveEncoder::Encode(const ItemInventoryData&);
template std::string SaveEncoder::Encode(const RewardManagerData&);
template std::string SaveEncoder::Encode(const RewardData&);
template std::string SaveEncoder::Encode(const BoosterListData&);
template std::string SaveEncoder::Encode(const BoosterData&);
template std::string SaveEncoder::Encode(const SpinData&);
template std::string SaveEncoder::Encode(const LoginData&);

}  // namespace verdant
