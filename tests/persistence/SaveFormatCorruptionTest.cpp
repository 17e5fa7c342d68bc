// Hostile and damaged streams: each must give an error naming what and where, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "persistence/NrbfWriter.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveSamples.h"

namespace verdant {
namespace {

// Hand-built streams in these tests define this name as library id 2, the same name the golden
// bytes carry when no options are given.
const std::string LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
using P = NrbfPrimitiveType;

// Tries each proper prefix, from the empty stream to the one that lacks only the final byte. The
// error offset may equal the prefix length, because running out of input is noticed at the end and
// not at a byte.
TEST(SaveFormatCorruptionTest, EveryTruncationIsRefused) {
  const std::string bytes = SaveFormat::Write(samples::NewGame());
  for (size_t length = 0; length < bytes.size(); ++length) {
    const SaveResult<GameData> read = SaveFormat::Read(std::string_view(bytes).substr(0, length));
    // Stops at the first accepted prefix, since the error fields mean something only when the read
    // was refused.
    ASSERT_FALSE(read.Ok()) << "prefix of " << length << " bytes";
    EXPECT_FALSE(read.error.message.empty());
    EXPECT_LE(read.error.offset, length);
  }
}

// Damages one byte at a time with three masks: 0xFF inverts the whole byte, 0x01 moves a value by
// one, and 0x80 flips the top bit, which is the sign of an integer's last byte or the continuation
// mark of a length prefix. That makes three reads for each byte of the save.
TEST(SaveFormatCorruptionTest, FlippedBytesGiveAnErrorOrValidRecords) {
  const std::string bytes = SaveFormat::Write(samples::NewGame());
  size_t refused = 0;
  for (const unsigned char mask : {0xFF, 0x01, 0x80}) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      std::string damaged = bytes;
      // The XOR goes through unsigned char because plain char may be signed, and sign extension
      // would otherwise enter the arithmetic. For example, 0x01 with mask 0xFF becomes 0xFE.
      damaged[i] = static_cast<char>(static_cast<unsigned char>(damaged[i]) ^ mask);
      const SaveResult<GameData> read = SaveFormat::Read(damaged);
      if (!read.Ok()) {
        ++refused;
        EXPECT_FALSE(read.error.message.empty());
        EXPECT_LE(read.error.offset, damaged.size());
      }
    }
  }
  // Flips inside plain numbers give other valid saves; most flips break the structure.
  EXPECT_GT(refused, bytes.size());
}

// A stream holding one PlayerData, with `members` written by hand after the class record.
std::string PlayerStream(const std::vector<NrbfMemberType>& types, const std::function<void(NrbfWriter&)>& values) {
  // The root is object 1 and the library is id 2. Member values carry no type tags of their own,
  // so `values` must write exactly what `types` declares, in the order of the five names.
  // Otherwise the reader would take the following bytes, MessageEnd included, for member data.
  NrbfWriter w;
  w.Header(1);
  w.Library(2, LIBRARY);
  w.ClassWithMembersAndTypes(1, "PlayerData", {"level", "currentExp", "gold", "ruby", "power"}, types, 2);
  values(w);
  w.MessageEnd();
  return w.Bytes();
}

std::vector<NrbfMemberType> PlayerTypes() {
  // One entry for each name in PlayerStream, in the same order. In the stream they end as the type
  // bytes 08 09 09 09 09, which the LibraryNotDefined row searches for.
  return {NrbfMemberType::Of(P::Int32), NrbfMemberType::Of(P::Int64), NrbfMemberType::Of(P::Int64),
          NrbfMemberType::Of(P::Int64), NrbfMemberType::Of(P::Int64)};
}

// Writes the 36 bytes that PlayerTypes declares: 4 for level and 8 for each of the other four. A
// row that changes a declared type has to bring its own values.
void PlayerValues(NrbfWriter& w) {
  w.Int32(1);
  for (int i = 0; i < 4; ++i) w.Int64(0);
}

// The valid stream that many rows damage by search and replace. Its last byte is the MessageEnd
// record, so size() - 1 is the place to insert another record.
std::string GoodPlayer() { return PlayerStream(PlayerTypes(), PlayerValues); }

// A GameData root whose nine members are written by `members`, followed by `after`.
std::string GameStream(
    const std::function<void(NrbfWriter&)>& members,
    const std::function<void(NrbfWriter&)>& after = [](NrbfWriter&) {}) {
  // `members` must account for exactly nine values, where a run of nulls counts once for each
  // null. `after` then writes top-level records between the root's last value and MessageEnd.
  NrbfWriter w;
  w.Header(1);
  w.Library(2, LIBRARY);
  std::vector<NrbfMemberType> types;
  for (const char* c : {"PlayerData", "GardenData", "PlantInventoryData", "PlantShopData", "ItemInventoryData",
                        "RewardManagerData", "BoosterListData", "SpinData", "LoginData"}) {
    // Declaring each member as a class makes its value a record, such as a null, a reference or an
    // inline object, and not raw primitive bytes.
    types.push_back(NrbfMemberType::UserClass(c, 2));
  }
  w.ClassWithMembersAndTypes(1, "GameData",
                             {"playerData", "gardenData", "plantInventoryData", "plantShopData", "itemInventoryData",
                              "rewardManagerData", "boosterListData", "spinData", "loginData"},
                             types, 2);
  members(w);
  after(w);
  w.MessageEnd();
  return w.Bytes();
}

// Changes the first match only and adjusts no length or count around it. A pattern that is absent
// fails the test, so a change in the written layout cannot quietly leave a row with undamaged
// bytes. Patterns holding zero bytes need the std::string constructor with an explicit length, or
// they would end at the first zero.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Spoils the records before they are written, which gives a well-formed stream with unacceptable
// content. The parameter is a plain function pointer, so the lambdas passed here cannot capture.
std::string WithGame(void (*change)(GameData&)) {
  GameData g = samples::NewGame();
  change(g);
  return SaveFormat::Write(g);
}

// One damaged stream and the complaint it must cause. The stream is a function so that it is built
// inside the running test, where a failed expectation in Replace is reported against the right
// row.
struct Corruption {
  const char* name;
  std::function<std::string()> stream;
  const char* expected;  // part of the error message
  bool asGameData;       // read as a save, or as a bare PlayerData stream
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of the struct's bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class SaveFormatCorruptionTableTest : public ::testing::TestWithParam<Corruption> {};

// The flag picks the entry point, because the expected root class differs: the same PlayerData
// bytes are a fine root for ReadRecord<PlayerData> and a wrong one for Read. The offset may equal
// the stream size when the input ended too early.
TEST_P(SaveFormatCorruptionTableTest, IsRefusedWithAClearError) {
  const std::string bytes = GetParam().stream();
  const SaveError error =
      GetParam().asGameData ? SaveFormat::Read(bytes).error : SaveFormat::ReadRecord<PlayerData>(bytes).error;
  EXPECT_NE(error.message.find(GetParam().expected), std::string::npos) << error.ToString();
  EXPECT_LE(error.offset, bytes.size());
}

// Ids are not the reader's business: a catalogue may grow, and the loader checks every id
// against the catalogue it has (an unknown one is skipped there). The reader keeps them as read.
TEST(SaveFormatCorruptionTest, IdsOutsideTheShippedCatalogueAreReadAsTheyAre) {
  // Uses one id above zero and one below it, so a range check in either direction would fail the
  // test. Slot 2 may be empty beforehand, since assigning to it fills it, but item slot 4 must
  // already hold a record because value() throws on an empty optional.
  const std::string bytes = WithGame([](GameData& g) {
    g.gardenData.plantDatas[2] = PlantData{50, 1, 1, false, false, false};
    g.itemInventoryData.itemDatas[4].value().id = -1;
  });
  const SaveResult<GameData> read = SaveFormat::Read(bytes);
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(read.value->gardenData.plantDatas[2]->id, 50);
  EXPECT_EQ(read.value->itemInventoryData.itemDatas[4]->id, -1);
}

// Each row gives a test name, a stream builder, a part of the message and the choice of root type.
// Names become part of the GoogleTest name, so they must be unique and made of letters and digits.
// The message pins down which check fired, and a row should therefore break one rule only.
const Corruption CORRUPTIONS[] = {
    {"Empty", [] { return std::string(); }, "empty stream", true},
    {"NotAStream", [] { return std::string("PK\x03\x04 zip file"); }, "not a serialization stream", true},
    {"WrongVersion",
     [] { return Replace(GoodPlayer(), std::string("\x01\0\0\0\0\0\0\0", 8), std::string("\x02\0\0\0\0\0\0\0", 8)); },
     "unsupported format version 2.0", false},
    {"MissingMessageEnd",
     [] {
       // Takes off the one-byte MessageEnd record and leaves all object data complete.
       std::string s = GoodPlayer();
       s.pop_back();
       return s;
     },
     "without a MessageEnd", false},
    {"BytesAfterMessageEnd", [] { return GoodPlayer() + "xyz"; }, "3 unexpected bytes after MessageEnd", false},
    {"UnknownRecordType",
     [] {
       // Goes in just before MessageEnd, where the reader expects the start of a record, so 0x13
       // is read as record type 19.
       std::string s = GoodPlayer();
       s.insert(s.size() - 1, "\x13");
       return s;
     },
     "unknown record type 19", false},
    {"RemotingMessage",
     [] {
       // 0x15 is record type 21, which the format does define. It is refused by name and not as an
       // unknown type.
       std::string s = GoodPlayer();
       s.insert(s.size() - 1, "\x15");
       return s;
     },
     "MethodCall is not allowed", false},
    {"HugeStringLength",
     [] { return Replace(GoodPlayer(), std::string("\x0APlayerData"), std::string("\xFF\xFF\xFF\xFF\x07PlayerData")); },
     "exceeds the", false},
    {"OverlongLengthPrefix",
     [] { return Replace(GoodPlayer(), std::string("\x0APlayerData"), std::string("\xFF\xFF\xFF\xFF\x7FPlayerData")); },
     "invalid length prefix", false},
    {"HugeMemberCount",
     [] {
       // The 14 bytes are the ten letters and the four-byte count. FF FF FF 7F is little-endian
       // for 2147483647, the largest count an Int32 can hold.
       return Replace(GoodPlayer(), std::string("PlayerData\x05\0\0\0", 14),
                      std::string("PlayerData\xFF\xFF\xFF\x7F", 14));
     },
     "declares 2147483647 members", false},
    {"NegativeMemberCount",
     [] {
       // All four count bytes set read as -1 in a signed Int32, which needs a check of its own
       // because a test against an upper limit alone would let it pass.
       return Replace(GoodPlayer(), std::string("PlayerData\x05\0\0\0", 14),
                      std::string("PlayerData\xFF\xFF\xFF\xFF", 14));
     },
     "negative member count", false},
    {"HugeArrayLength",
     [] {
       // The array declares 2147483647 elements and none follow. The expected message is about the
       // length, so the limit has to act before missing elements or the wrong root class are
       // noticed.
       NrbfWriter w;
       w.Header(1);
       w.Library(2, LIBRARY);
       w.SingleBinaryArray(1, std::numeric_limits<int32_t>::max(), NrbfMemberType::UserClass("PlantData", 2));
       w.MessageEnd();
       return w.Bytes();
     },
     "array of more than 1048576 elements", false},
    {"NullRunPastTheArray",
     [] {
       NrbfWriter w;
       w.Header(1);
       w.Library(2, LIBRARY);
       // The array has four places and the run claims 300 nulls, a count that does not fit in one
       // byte. The message depends on comparing the run with the places left before filling them.
       w.ArraySingleObject(1, 4);
       w.Nulls(300);
       w.MessageEnd();
       return w.Bytes();
     },
     "run of 300 nulls overruns the 4 places left", false},
    {"UnknownClass",
     [] {
       // The literal is split after \x0A because a hex escape takes in as many hex digits as
       // follow, and the E would become part of it. The new name also has ten letters, so the
       // length prefix of 10 stays true.
       return Replace(GoodPlayer(), std::string("\x0APlayerData"),
                      std::string("\x0A"
                                  "EvilLoader"));
     },
     "expected a PlayerData object, found class \"EvilLoader\"", false},
    {"WrongMemberType",
     [] {
       // Five Int64 values match the five declared types, so the stream itself is sound. The value
       // 0 would fit an Int32, which shows that the declared type is checked and not the value.
       std::vector<NrbfMemberType> types = PlayerTypes();
       types[0] = NrbfMemberType::Of(P::Int64);
       return PlayerStream(types, [](NrbfWriter& w) {
         for (int i = 0; i < 5; ++i) w.Int64(0);
       });
     },
     "member \"level\" of class PlayerData is declared as Int64, expected Int32", false},
    {"MemberAsString",
     [] {
       // The third value becomes an inline string record with id 5, in keeping with its
       // declaration, so only the type expected for gold is violated.
       std::vector<NrbfMemberType> types = PlayerTypes();
       types[2] = NrbfMemberType::Plain(NrbfBinaryType::String);
       return PlayerStream(types, [](NrbfWriter& w) {
         w.Int32(1);
         w.Int64(0);
         w.ObjectString(5, "lots");
         w.Int64(0);
         w.Int64(0);
       });
     },
     "member \"gold\" of class PlayerData is declared as String", false},
    {"MissingMember", [] { return Replace(GoodPlayer(), std::string("\x05power"), std::string("\x05tower")); },
     "unexpected member \"tower\"", false},
    // Names the file carries are quoted with their control characters escaped, never raw.
    {"MemberNameWithAnEscapeSequence",
     [] {
       // The pattern is split because the c of currentExp is a hex digit. The replacement also
       // counts ten bytes, with escape and bell as one each, so the name stays correctly framed
       // and is refused for its content.
       return Replace(GoodPlayer(),
                      std::string("\x0A"
                                  "currentExp"),
                      std::string("\x0A\x1b[41mPWNX\x07"));
     },
     "unexpected member \"\\x1b[41mPWNX\\x07\"", false},
    {"ClassNameWithAnEscapeSequence",
     [] { return Replace(GoodPlayer(), std::string("\x0APlayerData"), std::string("\x0A\x1b[2J\x1b[HPla")); },
     "found class \"\\x1b[2J\\x1b[HPla\"", true},
    {"BooleanOutOfRange",
     [] {
       GameData g = samples::NewGame();
       // Finding the name works because the class's metadata is written in full at its first
       // object, with that object's values right behind it.
       std::string s = SaveFormat::Write(g);
       // The first PlantData's inPlantShop flag: the byte after id, generation and level.
       const size_t record = s.find("inPlantInventory");
       // This is the last member name, so the type tables and library id follow it directly. The
       // sum is 32, counted from the start of the name.
       const size_t values = record + 16 + 6 + 6 + 4;  // name, binary types, primitive types, library id
       // Twelve bytes skip the three Int32 members and one more skips inGarden, which lands on
       // inPlantShop.
       s[values + 12 + 1] = 2;
       return s;
     },
     "Boolean value 2 is neither 0 nor 1", true},
    {"DuplicateObjectId",
     [] {
       return GameStream(
           [](NrbfWriter& w) {
             // Nine nulls complete the root, so the string that follows is a top-level record and
             // collides with the root's id 1.
             for (int i = 0; i < 9; ++i) w.ObjectNull();
           },
           [](NrbfWriter& w) { w.ObjectString(1, "again"); });
     },
     "object id 1 is defined twice", true},
    {"DanglingReference",
     [] {
       return GameStream([](NrbfWriter& w) {
         // References may point forward to objects that come later, so an id can be called
         // undefined only after the whole stream has been read.
         w.MemberReference(99);
         for (int i = 0; i < 8; ++i) w.ObjectNull();
       });
     },
     "reference to object id 99, which the stream never defines", true},
    {"ReferenceToItself",
     [] {
       return GameStream([](NrbfWriter& w) {
         // Object 1 is the root itself, so the reference resolves. The cycle must be noticed
         // before the class mismatch for this message to appear.
         w.MemberReference(1);
         for (int i = 0; i < 8; ++i) w.ObjectNull();
       });
     },
     "playerData: reference cycle: object id 1 contains itself", true},
    {"ListItemsAreTheListItself",
     [] {
       // The garden plant list (12) names itself as its _items array instead of array 19.
       return Replace(WithGame([](GameData&) {}), std::string("\x09\x13\0\0\0", 5), std::string("\x09\x0C\0\0\0", 5));
     },
     "gardenData.plantDatas._items: expected a one-dimensional zero-based array of PlantData", true},
    {"NullGarden", [] { return GameStream([](NrbfWriter& w) { w.Nulls(9); }); },
     "gardenData: required GardenData is null", true},
    {"RootOfAnotherClass", [] { return GoodPlayer(); }, "expected a GameData object, found class \"PlayerData\"", true},
    {"MetadataOfUnknownObject",
     [] { return GameStream([](NrbfWriter& w) { w.Nulls(9); }, [](NrbfWriter& w) { w.ClassWithId(40, 41); }); },
     "metadata of object id 41", true},
    {"LibraryNotDefined",
     [] {
       // The pattern is the five member type bytes followed by library id 2. Only the id changes,
       // to 5, which no library record defines.
       return Replace(GoodPlayer(), std::string("\x08\x09\x09\x09\x09\x02\0\0\0", 9),
                      std::string("\x08\x09\x09\x09\x09\x05\0\0\0", 9));
     },
     "library id 5 is used before any BinaryLibrary defines it", false},
    {"DeepInlineNesting",
     [] {
       NrbfWriter w;
       w.Header(1);
       w.Library(2, LIBRARY);
       // Each array has one place and the next array fills it, so 40 arrays nest inside one
       // another and the innermost holds the null. The ids start at 1 because the header names
       // object 1 as root.
       for (int i = 0; i < 40; ++i) w.ArraySingleObject(i + 1, 1);
       w.ObjectNull();
       w.MessageEnd();
       return w.Bytes();
     },
     "nested inline deeper than 32 levels", false},
    {"UnknownRewardType",
     [] {
       // A single reward is enough, since the first RewardType record spells out its metadata and
       // its value follows directly. The pattern covers the name, two type bytes, the library id
       // and the first two bytes of the value, and the change turns Ruby's 1 into 5.
       std::string s = WithGame([](GameData& g) {
         g.rewardManagerData.rewardDatas = {RewardData{RewardType::Ruby, 1, false, 0}};
       });
       return Replace(s, std::string("value__\x00\x08\x02\0\0\0\x01\0\0\0", 15),
                      std::string("value__\x00\x08\x02\0\0\0\x05\0\0\0", 15));
     },
     "rewardManagerData.rewardDatas[0].rewardType: unknown RewardType value 5", true},
    {"SizeBeyondCapacity",
     [] {
       // Only _size changes, from 4 to 9. Array 19 keeps its four places, so using the size
       // unchecked would run five elements past its end.
       std::string s = WithGame([](GameData&) {});
       // The garden plant list: _items reference 19, then _size 4 and _version 4.
       return Replace(s, std::string("\x09\x13\0\0\0\x04\0\0\0\x04\0\0\0", 13),
                      std::string("\x09\x13\0\0\0\x09\0\0\0\x04\0\0\0", 13));
     },
     "gardenData.plantDatas: list size 9 is outside its array of 4", true},
    {"UnequalGardenLists",
     [] {
       // Eight and four are each acceptable garden sizes, which leaves the difference between the
       // two lists as the only error.
       return WithGame([](GameData& g) {
         g.gardenData.itemDatas.resize(8);
         g.gardenData.plantDatas.resize(4);
       });
     },
     "gardenData.itemDatas: 8 item slots for 4 plant slots", true},
    {"PartialGardenRow",
     [] {
       // Both lists get six slots, so the comparison of their lengths passes and the slot count
       // itself must be refused.
       return WithGame([](GameData& g) {
         g.gardenData.itemDatas.resize(6);
         g.gardenData.plantDatas.resize(6);
       });
     },
     "gardenData.plantDatas: 6 plant slots", true},
    {"ShortShop", [] { return WithGame([](GameData& g) { g.plantShopData.plantDatas.pop_back(); }); },
     "plantShopData.plantDatas: 49 entries; expected 50", true},
    {"ShortInventory", [] { return WithGame([](GameData& g) { g.plantInventoryData.plantDatas.resize(19); }); },
     "plantInventoryData.plantDatas: 19 slots; expected 20", true},
    {"ElevenRewards",
     [] { return WithGame([](GameData& g) { g.rewardManagerData.rewardDatas.assign(11, RewardData{}); }); },
     "rewardManagerData.rewardDatas: 11 rewards", true},
    {"FiveBoosters", [] { return WithGame([](GameData& g) { g.boosterListData.boosters.assign(5, BoosterData{}); }); },
     "boosterListData.boosters: 5 boosters", true},
    {"TimeStampNotANumber",
     [] { return WithGame([](GameData& g) { g.loginData = LoginData{std::numeric_limits<double>::quiet_NaN()}; }); },
     "loginData.lastTimeStamp: time stamp is not a finite number", true},
    {"ItemListInPlaceOfPlantList",
     [] {
       // Both ids belong to lists that exist, so the reference resolves and the class name of the
       // list is what tells them apart.
       std::string s = WithGame([](GameData&) {});
       // Point the inventory's plantDatas (list 14) at the item inventory's list (16).
       return Replace(s, std::string("\x09\x0E\0\0\0", 5), std::string("\x09\x10\0\0\0", 5));
     },
     "plantInventoryData.plantDatas: expected a list of PlantData object, found class", true},
};

// The generator uses the row's name as the test's suffix, so a failure names its row and one row
// can be run by filter.
INSTANTIATE_TEST_SUITE_P(Table, SaveFormatCorruptionTableTest, ::testing::ValuesIn(CORRUPTIONS),
                         [](const ::testing::TestParamInfo<Corruption>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

TEST(SaveFormatCorruptionTest, ShapeErrorsPointAtTheListRecord) {
  GameData g = samples::NewGame();
  // Two entries are removed, leaving 48, so the list is well formed and only its length is wrong.
  g.plantShopData.plantDatas.pop_back();
  g.plantShopData.plantDatas.pop_back();
  const std::string bytes = SaveFormat::Write(g);
  const SaveResult<GameData> read = SaveFormat::Read(bytes);
  // The offset is used as a position in the next check, so the test stops here if the read was not
  // refused.
  ASSERT_FALSE(read.Ok());
  // The shop's list is object 15: a ClassWithId record (1) with object id 15 and metadata id 12.
  EXPECT_EQ(bytes.substr(read.error.offset, 9), std::string("\x01\x0F\0\0\0\x0C\0\0\0", 9)) << read.error.ToString();
}

}  // namespace
}  // namespace verdant
