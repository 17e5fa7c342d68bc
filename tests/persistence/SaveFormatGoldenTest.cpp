// The exact bytes of a small save record, laid out by hand from the published record formats.
#include <gtest/gtest.h>

#include <string>

#include "persistence/SaveFormat.h"

namespace verdant {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string Text(const std::string& text) {
  return Bytes({static_cast<int>(text.size())}) + text;  // length prefix: one 7-bit group
}

// PlayerData{level 3, currentExp 40, gold 5000, ruby 12, power 0} as the root of a stream.
std::string GoldenPlayerData() {
  std::string s;
  // SerializationHeaderRecord: record 0, RootId 1, HeaderId -1, version 1.0.
  s += Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // BinaryLibrary: record 12, LibraryId 2 (the id after the root's), LibraryName.
  s += Bytes({0x0C, 0x02, 0x00, 0x00, 0x00});
  s += Text("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // ClassWithMembersAndTypes: record 5, ObjectId 1, Name, MemberCount 5, member names.
  s += Bytes({0x05, 0x01, 0x00, 0x00, 0x00});
  s += Text("PlayerData");
  s += Bytes({0x05, 0x00, 0x00, 0x00});
  s += Text("level") + Text("currentExp") + Text("gold") + Text("ruby") + Text("power");
  // BinaryTypeEnums: five Primitive (0); AdditionalInfos: Int32 (8), then Int64 (9) four times.
  s += Bytes({0x00, 0x00, 0x00, 0x00, 0x00});
  s += Bytes({0x08, 0x09, 0x09, 0x09, 0x09});
  // LibraryId 2.
  s += Bytes({0x02, 0x00, 0x00, 0x00});
  // Member values, untyped and little-endian: level, currentExp, gold, ruby, power.
  s += Bytes({0x03, 0x00, 0x00, 0x00});
  s += Bytes({0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  s += Bytes({0x88, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  s += Bytes({0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  s += Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  // MessageEnd: record 11.
  s += Bytes({0x0B});
  return s;
}

TEST(SaveFormatGoldenTest, PlayerDataIsWrittenByteForByte) {
  const PlayerData player{3, 40, 5000, 12, 0};
  EXPECT_EQ(SaveFormat::WriteRecord(player), GoldenPlayerData());
}

TEST(SaveFormatGoldenTest, HandLaidPlayerDataReadsBack) {
  const SaveResult<PlayerData> read = SaveFormat::ReadRecord<PlayerData>(GoldenPlayerData());
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(*read.value, (PlayerData{3, 40, 5000, 12, 0}));
}

TEST(SaveFormatGoldenTest, LongStringsUseSeveralLengthBytes) {
  // 200 characters: 0xC8 0x01 (low seven bits first, high bit marks a following byte).
  SaveWriteOptions options;
  options.libraryName = std::string(200, 'L');
  const std::string bytes = SaveFormat::WriteRecord(SpinData{7}, options);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(17, 7), Bytes({0x0C, 0x02, 0x00, 0x00, 0x00, 0xC8, 0x01}));
  const SaveResult<SpinData> read = SaveFormat::ReadRecord<SpinData>(bytes);
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(read.value->jackpotPrize, 7);
}

}  // namespace
}  // namespace verdant
