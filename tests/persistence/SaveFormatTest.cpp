/*
 * Checks that saves survive writing and reading, and that the written bytes have the expected
 * record structure. Round-trip tests send sample games through SaveFormat::Write and Read and
 * compare whole records. Layout tests parse the same bytes into an NrbfDocument and follow object
 * ids, class metadata and values there, so they see choices that a round trip hides. Other tests
 * vary the writer's options or build streams by hand with NrbfWriter, which shows what the reader
 * accepts beyond the default output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSamples.h"

namespace verdant {
namespace {

// Must equal the writer's default library name, because the layout test compares both library 2
// and the list's class name with it.
const std::string LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Uses EXPECT because GoogleTest's ASSERT macros work only in functions returning void. On a parse
// error the failure is recorded and the caller gets an empty document.
NrbfDocument Parse(const std::string& bytes) {
  NrbfReadResult parsed = NrbfReader::Read(bytes, nullptr);
  EXPECT_TRUE(parsed.document.has_value()) << parsed.error.ToString();
  return parsed.document ? std::move(*parsed.document) : NrbfDocument{};
}

// Goes from object id to object to shared class metadata. The id must exist and belong to a class
// object. The result points into `doc`, so the document has to outlive it.
const NrbfClassInfo& ClassOf(const NrbfDocument& doc, int32_t id) { return doc.classes[doc.Find(id)->classIndex]; }

TEST(SaveFormatTest, NewGameRoundTrips) {
  const GameData game = samples::NewGame();
  const SaveResult<GameData> read = SaveFormat::Read(SaveFormat::Write(game));
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(*read.value, game);
}

TEST(SaveFormatTest, LargeGameRoundTrips) {
  const GameData game = samples::LargeGame();
  // Fixes the size of the sample, so that this test keeps covering a list far larger than a new
  // game's.
  ASSERT_EQ(game.gardenData.plantDatas.size(), 800u);
  const SaveResult<GameData> read = SaveFormat::Read(SaveFormat::Write(game));
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(*read.value, game);
}

TEST(SaveFormatTest, MissingPlayerSpinAndLoginRecordsRoundTripAsNull) {
  GameData game = samples::NewGame();
  // These three members are optional and are written as nulls, which must come back as empty and
  // not as records filled with zeros.
  game.playerData.reset();
  game.spinData.reset();
  game.loginData.reset();
  const SaveResult<GameData> read = SaveFormat::Read(SaveFormat::Write(game));
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(*read.value, game);
}

// The standard writer's layout: root 1, library 2, the nine members 3..11 in order, then the
// lists they reference, then the lists' arrays, then the array elements.
TEST(SaveFormatTest, NewGameHasTheStandardLayout) {
  const NrbfDocument doc = Parse(SaveFormat::Write(samples::NewGame()));
  EXPECT_EQ(doc.rootId, 1);
  ASSERT_EQ(doc.libraries.size(), 1u);
  EXPECT_EQ(doc.libraries.at(2), LIBRARY);

  const NrbfObject& root = *doc.Find(1);
  EXPECT_EQ(root.record, NrbfRecordType::ClassWithMembersAndTypes);
  const NrbfClassInfo& game = ClassOf(doc, 1);
  EXPECT_EQ(game.name, "GameData");
  EXPECT_EQ(game.libraryId, 2);
  // The checks below index into the names and types, so a wrong count has to end the test here.
  ASSERT_EQ(game.memberNames.size(), 9u);
  EXPECT_EQ(game.memberNames[1], "gardenData");
  EXPECT_EQ(game.memberTypes[1].binaryType, NrbfBinaryType::Class);
  EXPECT_EQ(game.memberTypes[1].typeName, "GardenData");
  for (uint32_t i = 0; i < 9; ++i) {
    // An object's values lie side by side from firstValue, in the order of its member names.
    // Member 0, playerData, therefore refers to id 3, and member 8, loginData, to id 11.
    const NrbfValue& v = doc.values[root.firstValue + i];
    ASSERT_EQ(v.kind, NrbfValue::Kind::Reference);
    EXPECT_EQ(v.ReferenceId(), static_cast<int32_t>(3 + i)) << game.memberNames[i];
  }

  // GardenData (4) refers to lists 12 and 13; the plant list is a system class.
  EXPECT_EQ(ClassOf(doc, 4).name, "GardenData");
  const NrbfObject& plantList = *doc.Find(12);
  // A system class record carries no library id of its own. The library of PlantData appears
  // inside the generic type name and in the type of _items.
  EXPECT_EQ(plantList.record, NrbfRecordType::SystemClassWithMembersAndTypes);
  const NrbfClassInfo& list = ClassOf(doc, 12);
  EXPECT_EQ(list.name, "System.Collections.Generic.List`1[[PlantData, " + LIBRARY + "]]");
  EXPECT_EQ(list.memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
  EXPECT_EQ(list.memberTypes[0].binaryType, NrbfBinaryType::Class);
  EXPECT_EQ(list.memberTypes[0].typeName, "PlantData[]");
  EXPECT_EQ(list.memberTypes[0].libraryId, 2);
  EXPECT_EQ(list.memberTypes[1].primitive, NrbfPrimitiveType::Int32);

  // The shop's list (15, sharing the metadata of list 12) holds 50 entries in an array of 64.
  const NrbfObject& shopList = *doc.Find(15);
  EXPECT_EQ(shopList.record, NrbfRecordType::ClassWithId);
  EXPECT_EQ(shopList.classIndex, plantList.classIndex);
  // The value order is _items, _size, _version, so offsets 0, 1 and 2 from firstValue read them in
  // turn.
  const int32_t shopArrayId = doc.values[shopList.firstValue].ReferenceId();
  // The lists take ids 12 to 18 and their arrays start at 19 in the same order, so the fourth
  // list, 15, has array 22.
  EXPECT_EQ(shopArrayId, 22);
  EXPECT_EQ(doc.values[shopList.firstValue + 1].bits, 50);
  // The version equals the size, as it would after 50 appends that each raise it by one.
  EXPECT_EQ(doc.values[shopList.firstValue + 2].bits, 50);
  const NrbfObject& shopArray = *doc.Find(shopArrayId);
  EXPECT_EQ(shopArray.record, NrbfRecordType::BinaryArray);
  EXPECT_EQ(shopArray.arrayType, NrbfArrayType::Single);
  EXPECT_EQ(shopArray.valueCount, 64u);
  EXPECT_EQ(shopArray.elementType.binaryType, NrbfBinaryType::Class);
  EXPECT_EQ(shopArray.elementType.typeName, "PlantData");
  // Index 49 is the last of the 50 entries. The 14 places from index 50 up to 63 are spare
  // capacity and hold nulls.
  EXPECT_EQ(doc.values[shopArray.firstValue + 49].kind, NrbfValue::Kind::Reference);
  EXPECT_EQ(doc.values[shopArray.firstValue + 50].kind, NrbfValue::Kind::Null);
}

// Counts, for each class, the objects that spell out their metadata and those that borrow it.
// Exactly one may be complete, and each borrower must lead to that one's class entry. The loop
// depends on meeting the complete record first, since classIndex is set there.
TEST(SaveFormatTest, LaterObjectsOfAClassReuseTheFirstOnesMetadata) {
  const NrbfDocument doc = Parse(SaveFormat::Write(samples::LargeGame()));
  for (const char* name : {"PlantData", "ItemData", "RewardData", "RewardType", "BoosterData"}) {
    int full = 0;
    int reused = 0;
    uint32_t classIndex = 0;
    for (const NrbfObject& o : doc.objects) {
      if (o.kind != NrbfObject::Kind::Class || doc.classes[o.classIndex].name != name) continue;
      if (o.record == NrbfRecordType::ClassWithId) {
        ++reused;
        EXPECT_EQ(o.classIndex, classIndex) << name;
      } else {
        ++full;
        classIndex = o.classIndex;
      }
    }
    EXPECT_EQ(full, 1) << name;
    EXPECT_GT(reused, 0) << name;
  }
}

TEST(SaveFormatTest, EnumsAreInlineRecordsWithNegativeIds) {
  GameData game = samples::NewGame();
  // Two rewards are needed to see both forms: the first enum value brings its metadata and the
  // second refers back to it.
  game.rewardManagerData.rewardDatas = {RewardData{RewardType::Ruby, 30, true, 15},
                                        RewardData{RewardType::Gold, 900, false, 0}};
  const std::string bytes = SaveFormat::Write(game);
  const NrbfDocument doc = Parse(bytes);
  std::vector<const NrbfObject*> enums;
  for (const NrbfObject& o : doc.objects) {
    // The pointers refer into doc.objects and stay valid because the document is const and lives
    // until the end of the test.
    if (o.kind == NrbfObject::Kind::Class && doc.classes[o.classIndex].name == "RewardType") enums.push_back(&o);
  }
  ASSERT_EQ(enums.size(), 2u);
  // Inline enum values have negative ids, which keeps them out of the positive numbering that the
  // layout test relies on.
  EXPECT_LT(enums[0]->id, 0);
  EXPECT_EQ(enums[0]->record, NrbfRecordType::ClassWithMembersAndTypes);
  EXPECT_EQ(enums[1]->record, NrbfRecordType::ClassWithId);
  const NrbfClassInfo& info = doc.classes[enums[0]->classIndex];
  EXPECT_EQ(info.memberNames, std::vector<std::string>{"value__"});
  EXPECT_EQ(info.memberTypes[0].primitive, NrbfPrimitiveType::Int32);
  // An enum is stored as a class with the single member value__, so its number is the object's
  // first value: 1 for Ruby and 0 for Gold.
  EXPECT_EQ(doc.values[enums[0]->firstValue].bits, 1);
  EXPECT_EQ(doc.values[enums[1]->firstValue].bits, 0);

  const SaveResult<GameData> read = SaveFormat::Read(bytes);
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(read.value->rewardManagerData, game.rewardManagerData);
}

TEST(SaveFormatTest, NullEntriesBelowTheSizeKeepTheirPlaces) {
  GameData game = samples::NewGame();
  // Both garden lists get eight slots, since lists of unequal length are refused. The nulls then
  // fall between plants, after the last plant and before the only item.
  game.gardenData.plantDatas.assign(8, std::nullopt);
  game.gardenData.itemDatas.assign(8, std::nullopt);
  game.gardenData.plantDatas[0] = PlantData{4, 1, 12, true, true, false};
  game.gardenData.plantDatas[3] = PlantData{7, 2, 40, true, false, false};
  game.gardenData.itemDatas[7] = ItemData{2, 5, 0, true};
  // Slot 19 is the last that counts. The array behind it has 32 places, so _size must separate the
  // empty slots that belong to the list from the 12 spare ones.
  game.plantInventoryData.plantDatas[19] = PlantData{9, 1, 3, false, true, true};
  const SaveResult<GameData> read = SaveFormat::Read(SaveFormat::Write(game));
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(read.value->gardenData, game.gardenData);
  EXPECT_EQ(read.value->plantInventoryData, game.plantInventoryData);
}

// Capacity starts at 4 with the first element and doubles when it is full, while an empty list has
// none. Twenty entries go through 4, 8 and 16 to reach 32.
TEST(SaveFormatTest, ListCapacityGrowsAsAppendsWould) {
  EXPECT_EQ(SaveEncoder::ListCapacity(0), 0);
  EXPECT_EQ(SaveEncoder::ListCapacity(1), 4);
  EXPECT_EQ(SaveEncoder::ListCapacity(4), 4);
  EXPECT_EQ(SaveEncoder::ListCapacity(5), 8);
  EXPECT_EQ(SaveEncoder::ListCapacity(20), 32);
  EXPECT_EQ(SaveEncoder::ListCapacity(800), 1024);
}

// Every record form a conforming writer may choose for the same content reads back the same.
struct WriterForm {
  const char* name;
  SaveWriteOptions options;
};

void PrintTo(const WriterForm& form, std::ostream* os) { *os << form.name; }

class SaveFormatFormsTest : public ::testing::TestWithParam<WriterForm> {};

TEST_P(SaveFormatFormsTest, ReadsBackTheSameRecords) {
  for (const GameData& game : {samples::NewGame(), samples::LargeGame()}) {
    const std::string bytes = SaveFormat::Write(game, GetParam().options);
    // Both games must come out differently from the default form, so an option that stopped having
    // an effect fails here and does not pass as a plain round trip.
    EXPECT_NE(bytes, SaveFormat::Write(game)) << "the form should differ from the standard one";
    const SaveResult<GameData> read = SaveFormat::Read(bytes);
    ASSERT_TRUE(read.Ok()) << read.error.ToString();
    EXPECT_EQ(*read.value, game);
  }
}

// Starts from the default options, so a form states only what it changes. The lambdas convert to a
// function pointer and cannot capture.
SaveWriteOptions Form(void (*change)(SaveWriteOptions&)) {
  SaveWriteOptions o;
  change(o);
  return o;
}

// The first six forms change one option each, so a failure points at its cause. The last one
// changes them all together, which also covers how they interact.
INSTANTIATE_TEST_SUITE_P(
    Forms, SaveFormatFormsTest,
    ::testing::Values(
        WriterForm{"OtherLibrary", Form([](SaveWriteOptions& o) {
                     o.libraryName =
                         "Verdant.Records, Version=2.3.1.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
                   })},
        WriterForm{"RepeatedMetadata", Form([](SaveWriteOptions& o) { o.reuseMetadata = false; })},
        WriterForm{"SeparateNulls", Form([](SaveWriteOptions& o) { o.nullRuns = false; })},
        WriterForm{"MembersWithoutTypes", Form([](SaveWriteOptions& o) { o.typedMembers = false; })},
        WriterForm{"ObjectArrays", Form([](SaveWriteOptions& o) { o.objectArrays = true; })},
        WriterForm{"InlineObjects", Form([](SaveWriteOptions& o) { o.inlineObjects = true; })},
        WriterForm{"Everything", Form([](SaveWriteOptions& o) {
                     // A bare name without version, culture or key shows that the reader does not
                     // depend on those parts.
                     o.libraryName = "x";
                     o.reuseMetadata = false;
                     o.nullRuns = false;
                     o.typedMembers = false;
                     o.objectArrays = true;
                     o.inlineObjects = true;
                   })}),
    [](const ::testing::TestParamInfo<WriterForm>& p) { return std::string(p.param.name); });

std::vector<NrbfMemberType> PlantTypes(bool withTypes) {
  if (!withTypes) return {};
  using P = NrbfPrimitiveType;
  // The order must match PLANT_MEMBERS and PlantValues, because the stream ties names, types and
  // values together by position alone.
  return {NrbfMemberType::Of(P::Int32),   NrbfMemberType::Of(P::Int32),   NrbfMemberType::Of(P::Int32),
          NrbfMemberType::Of(P::Boolean), NrbfMemberType::Of(P::Boolean), NrbfMemberType::Of(P::Boolean)};
}

// Writes 15 bytes, three Int32 values and three one-byte Booleans. It must directly follow a class
// record, whether that record is complete or only refers to earlier metadata.
void PlantValues(NrbfWriter& w, const PlantData& p) {
  w.Int32(p.id);
  w.Int32(p.generation);
  w.Int32(p.level);
  w.Boolean(p.inGarden);
  w.Boolean(p.inPlantShop);
  w.Boolean(p.inPlantInventory);
}

const std::vector<std::string_view> PLANT_MEMBERS{"id",       "generation",  "level",
                                                  "inGarden", "inPlantShop", "inPlantInventory"};

// Objects may come in any order: the array before its list, the list before its holder, an
// element inline and another one later by reference, metadata taken from an inline object.
TEST(SaveFormatTest, ObjectsInAnyOrderAndPlaceReadBack) {
  NrbfWriter w;
  w.Header(1);
  w.Library(7, "Garden.Records, Version=3.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Four places follow: a reference to object 30, which is defined later, a null, object 31
  // inline, and a null run of one. Together they must fill the array exactly before the next
  // top-level record starts.
  w.ArraySingleObject(20, 4);
  w.MemberReference(30);
  w.ObjectNull();
  w.ClassWithMembersAndTypes(31, "PlantData", PLANT_MEMBERS, PlantTypes(true), 7);
  PlantValues(w, PlantData{5, 1, 9, false, true, true});
  w.Nulls(1);
  // Object 30 takes its metadata from 31, which so far has appeared only inside the array.
  w.ClassWithId(30, 31);
  PlantValues(w, PlantData{2, 3, 40, false, false, true});
  // This record names its members but gives no types, and puts _items last, so the reader has to
  // know each member's type from its name.
  w.SystemClassWithMembers(10, "System.Collections.Generic.List`1[[PlantData, Garden.Records]]",
                           {"_size", "_version", "_items"});
  // The size is 3 in an array of 4, so the last null is spare and the expected list ends with the
  // inline plant. The version of 17 matches nothing else and must not matter.
  w.Int32(3);
  w.Int32(17);
  w.MemberReference(20);
  // The root comes last and is found by the id 1 given in the header, not by its position.
  w.ClassWithMembers(1, "PlantInventoryData", {"plantDatas"}, 7);
  w.MemberReference(10);
  w.MessageEnd();

  const SaveResult<PlantInventoryData> read = SaveFormat::ReadRecord<PlantInventoryData>(w.Bytes());
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  const std::vector<std::optional<PlantData>> expected{PlantData{2, 3, 40, false, false, true}, std::nullopt,
                                                       PlantData{5, 1, 9, false, true, true}};
  EXPECT_EQ(read.value->plantDatas, expected);
}

TEST(SaveFormatTest, MembersAreMatchedByNameNotPosition) {
  NrbfWriter w;
  w.Header(1);
  w.Library(2, LIBRARY);
  using P = NrbfPrimitiveType;
  w.ClassWithMembersAndTypes(1, "PlayerData", {"power", "ruby", "gold", "currentExp", "level"},
                             {NrbfMemberType::Of(P::Int64), NrbfMemberType::Of(P::Int64), NrbfMemberType::Of(P::Int64),
                              NrbfMemberType::Of(P::Int64), NrbfMemberType::Of(P::Int32)},
                             2);
  // The values run backwards, from power 5 to level 1. A reader going by position would take the
  // first four bytes of power for level, while matching by name gives 1, 2, 3, 4, 5.
  w.Int64(5);
  w.Int64(4);
  w.Int64(3);
  w.Int64(2);
  w.Int32(1);
  w.MessageEnd();
  const SaveResult<PlayerData> read = SaveFormat::ReadRecord<PlayerData>(w.Bytes());
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(*read.value, (PlayerData{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace verdant
