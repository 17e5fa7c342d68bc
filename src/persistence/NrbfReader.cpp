/*
 * Turns the bytes of a .NET binary-format stream into an NrbfDocument, or into an error message
 * with a byte offset. Read makes one Parser per call; Run checks the header, then takes records
 * one after another until MessageEnd. Objects written inside others are read by recursion:
 * ReadObject picks ReadClass or ReadArray, which claim value slots through AddObject and fill them
 * through ReadValue, which may call ReadObject again. The methods share the position pos_ and the
 * growing doc_, so reads must follow the stream's byte order. References are checked once the
 * whole stream is in.
 */
#include "persistence/NrbfReader.h"

#include <limits>
#include <utility>

#include "engine/SafeText.h"

namespace verdant {

namespace {

// Thrown by Fail and caught in Read, so it never leaves this file. It is not a std::exception; a
// handler for that type would miss it.
struct ParseFailure {
  size_t offset;
  std::string message;
};

// Relies on NrbfRecordTypeName answering exactly "unknown" for a byte it has no name for; the
// number is then added so the message still identifies the byte.
std::string RecordName(uint8_t type) {
  std::string name = NrbfRecordTypeName(type);
  if (name == "unknown") return "unknown record type " + std::to_string(type);
  return name;
}

// Null (17) and String (18) are left out along with the unused 4, because ReadPrimitive has no raw
// encoding to read for them.
bool IsValidPrimitive(uint8_t p) { return p >= 1 && p <= 16 && p != 4; }

// Smallest encoded size of a primitive, to bound array lengths before reserving.
size_t MinPrimitiveSize(NrbfPrimitiveType p) {
  switch (p) {
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime: return 8;
    // One byte covers Boolean, Byte and SByte exactly, and is the least a Char or the length
    // prefix of a Decimal's text can take.
    default: return 1;
  }
}

// Recursive-descent parser over the byte buffer. Failures unwind as ParseFailure to Read().
class Parser {
 public:
  Parser(std::string_view bytes, const NrbfSchema* schema) : bytes_(bytes), schema_(schema) {}

  NrbfDocument Run() {
    if (bytes_.empty()) Fail(0, "empty stream");
    if (U8("header") != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      Fail(0, "not a serialization stream: the first record is not a SerializationHeader");
    }
    doc_.rootId = I32("root id");
    // Read only to move past it; the value plays no part in parsing.
    I32("header id");
    const size_t versionAt = pos_;
    const int32_t major = I32("major version");
    const int32_t minor = I32("minor version");
    if (major != 1 || minor != 0) {
      Fail(versionAt, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    // Offset 1 is where the root id stands, right after the one-byte record type.
    if (doc_.rootId == 0) Fail(1, "root id 0: the stream carries no object graph");

    for (;;) {
      const size_t at = pos_;
      if (Remaining() == 0) Fail(at, "stream ends without a MessageEnd record");
      const uint8_t type = U8("record type");
      if (type == static_cast<uint8_t>(NrbfRecordType::MessageEnd)) break;
      if (type == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
        ReadLibrary(at);
      } else if (IsObjectRecord(type)) {
        ReadObject(type, at, 0);
      } else {
        Fail(at, RecordName(type) + " is not allowed between objects");
      }
    }
    if (Remaining() != 0) Fail(pos_, std::to_string(Remaining()) + " unexpected bytes after MessageEnd");

    // The root may be defined anywhere in the stream, so its presence can be checked only after
    // MessageEnd.
    if (doc_.Find(doc_.rootId) == nullptr) {
      Fail(1, "root object id " + std::to_string(doc_.rootId) + " is not in the stream");
    }
    // Done last because a reference may point forward to an object that comes later. Afterwards
    // Find succeeds for the id of each reference in the document.
    for (const NrbfValue& value : doc_.values) {
      if (value.kind == NrbfValue::Kind::Reference && doc_.Find(value.ReferenceId()) == nullptr) {
        Fail(value.offset,
             "reference to object id " + std::to_string(value.ReferenceId()) + ", which the stream never defines");
      }
    }
    // The explicit move is needed because doc_ is a member, which a plain return would copy. It
    // leaves the parser used up, so Run is good for one call.
    return std::move(doc_);
  }

 private:
  [[noreturn]] static void Fail(size_t offset, std::string message) { throw ParseFailure{offset, std::move(message)}; }

  size_t Remaining() const { return bytes_.size() - pos_; }

  // Every read of bytes passes through this check or the length check in String, which keeps pos_
  // at or below the buffer size and so keeps Remaining from wrapping round.
  void Need(size_t n, const char* what) {
    if (Remaining() < n) Fail(pos_, std::string("stream truncated in ") + what);
  }

  uint8_t U8(const char* what) {
    Need(1, what);
    return static_cast<uint8_t>(bytes_[pos_++]);
  }

  // Builds the number from its lowest byte up, whatever the byte order of the machine: the bytes
  // 39 30 00 00 give 0x3039, which is 12345. Each byte is widened to 64 bits before the shift,
  // since shifts reach 56.
  uint64_t Little(size_t n, const char* what) {
    Need(n, what);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{static_cast<uint8_t>(bytes_[pos_ + i])} << (8 * i);
    pos_ += n;
    return v;
  }

  int32_t I32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(Little(4, what))); }

  // The length comes first, seven bits per byte with the lowest group first, and the high bit says
  // another byte follows. AC 02 gives 0x2C + (2 << 7) = 300. It counts bytes, not characters, and
  // the text is copied without checking its encoding.
  std::string String(const char* what) {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = U8(what);
      // Four bytes give 28 bits, so the fifth may add only three more to stay within 31. A value
      // up to 0x07 also has no high bit, which ends the loop here at the latest.
      if (i == 4 && b > 0x07) Fail(at, std::string("invalid length prefix of ") + what);
      length |= uint32_t{b & 0x7Fu} << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // Must come before substr, which would quietly shorten the text while pos_ still moved by the
    // full length, past the end of the buffer.
    if (length > Remaining()) {
      Fail(at, std::string("length ") + std::to_string(length) + " of " + what + " exceeds the " +
                   std::to_string(Remaining()) + " bytes left");
    }
    std::string s(bytes_.substr(pos_, length));
    pos_ += length;
    return s;
  }

  static bool IsObjectRecord(uint8_t type) {
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
      case NrbfRecordType::BinaryObjectString:
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  void ReadLibrary(size_t at) {
    const int32_t id = I32("library id");
    std::string name = String("library name");
    // emplace keeps the first entry when the id is taken and reports it through second, so a
    // repeated id is an error rather than an overwrite.
    if (!doc_.libraries.emplace(id, std::move(name)).second) {
      Fail(at, "library id " + std::to_string(id) + " is defined twice");
    }
  }

  // Libraries must be defined before use, unlike objects, so this can be checked on the spot.
  void CheckLibrary(int32_t id, size_t at) {
    if (doc_.libraries.find(id) == doc_.libraries.end()) {
      Fail(at, "library id " + std::to_string(id) + " is used before any BinaryLibrary defines it");
    }
  }

  // Adds an object under a fresh id and reserves its `count` value slots.
  uint32_t AddObject(NrbfObject object, uint64_t count, size_t at) {
    if (object.id == 0) Fail(at, "object id 0 is not allowed");
    if (doc_.objectIndex.find(object.id) != doc_.objectIndex.end()) {
      Fail(at, "object id " + std::to_string(object.id) + " is defined twice");
    }
    // Written as a subtraction so that a large count cannot overflow a sum. The subtraction cannot
    // wrap either: values grows only below, after this check has passed.
    if (count > NrbfReader::MAX_VALUES - doc_.values.size()) {
      Fail(at, "the stream holds more than " + std::to_string(NrbfReader::MAX_VALUES) + " values");
    }
    object.offset = static_cast<uint32_t>(at);
    // The slots are claimed as one block before the contents are read, so an object's values stay
    // side by side even when objects nest. An outer object with 3 members takes slots 0-2, and one
    // of 2 members written inside it takes 3-4.
    object.firstValue = static_cast<uint32_t>(doc_.values.size());
    object.valueCount = static_cast<uint32_t>(count);
    // May move the whole vector, so code that reads nested objects must hold slot numbers, not
    // references into values.
    doc_.values.resize(doc_.values.size() + count);
    const auto index = static_cast<uint32_t>(doc_.objects.size());
    // The id is entered before the object's contents are read, so a nested object that reuses the
    // id of the one around it is refused as a duplicate.
    doc_.objectIndex.emplace(object.id, index);
    doc_.objects.push_back(std::move(object));
    return index;
  }

  int32_t ReadObject(uint8_t type, size_t at, uint32_t depth) {
    // Bounds the recursion, and with it the use of the call stack, for input that nests objects
    // endlessly. Records between objects start at depth 0, and each inline level adds one.
    if (depth > NrbfReader::MAX_DEPTH) {
      Fail(at, "objects nested inline deeper than " + std::to_string(NrbfReader::MAX_DEPTH) + " levels");
    }
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::BinaryObjectString: {
        NrbfObject object;
        object.kind = NrbfObject::Kind::String;
        object.record = NrbfRecordType::BinaryObjectString;
        object.id = I32("object id");
        object.text = String("string value");
        // Copied out first because the object is moved away on the next step. A string claims no
        // value slots; its text lives in the object itself.
        const int32_t id = object.id;
        AddObject(std::move(object), 0, at);
        return id;
      }
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: return ReadArray(type, at, depth);
      // Takes the four record kinds with members and ClassWithId. A kind added to IsObjectRecord
      // needs its own case here unless it is laid out like a class.
      default: return ReadClass(type, at, depth);
    }
  }

  NrbfMemberType ReadAdditionalInfo(NrbfBinaryType binaryType) {
    NrbfMemberType type;
    type.binaryType = binaryType;
    switch (binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: {
        const size_t at = pos_;
        const uint8_t p = U8("primitive type");
        if (!IsValidPrimitive(p)) Fail(at, "invalid primitive type " + std::to_string(p));
        type.primitive = static_cast<NrbfPrimitiveType>(p);
        break;
      }
      case NrbfBinaryType::SystemClass: type.typeName = String("type name"); break;
      case NrbfBinaryType::Class: {
        type.typeName = String("type name");
        const size_t at = pos_;
        type.libraryId = I32("library id");
        CheckLibrary(type.libraryId, at);
        break;
      }
      // String, Object, ObjectArray and StringArray carry nothing further, so no byte is consumed
      // for them.
      default: break;
    }
    return type;
  }

  NrbfBinaryType ReadBinaryType() {
    const size_t at = pos_;
    const uint8_t b = U8("binary type");
    if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) Fail(at, "invalid binary type " + std::to_string(b));
    return static_cast<NrbfBinaryType>(b);
  }

  int32_t ReadClass(uint8_t type, size_t at, uint32_t depth) {
    const auto record = static_cast<NrbfRecordType>(type);
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.record = record;
    object.id = I32("object id");
    // Such a record holds no names or types and borrows them from an earlier object. The id must
    // be that of an object whose own record carried them; a ClassWithId object is not entered in
    // metadataOf_ and cannot serve as a source.
    if (record == NrbfRecordType::ClassWithId) {
      const int32_t metadataId = I32("metadata id");
      auto it = metadataOf_.find(metadataId);
      if (it == metadataOf_.end()) {
        Fail(at, "ClassWithId refers to metadata of object id " + std::to_string(metadataId) +
                     ", which no earlier class record carries");
      }
      object.classIndex = it->second;
    } else {
      NrbfClassInfo info;
      info.offset = static_cast<uint32_t>(at);
      info.name = String("class name");
      const size_t countAt = pos_;
      const int32_t count = I32("member count");
      if (count < 0) Fail(countAt, "negative member count " + std::to_string(count));
      if (static_cast<uint32_t>(count) > NrbfReader::MAX_MEMBERS) {
        Fail(countAt, "class " + SafeText::Escape(info.name) + " declares " + std::to_string(count) + " members");
      }
      // Each member name takes at least its one-byte length prefix, so a count above the bytes
      // left cannot be true. Checked before the reserve below allocates for it.
      if (static_cast<size_t>(count) > Remaining()) {
        Fail(countAt, "member count " + std::to_string(count) + " exceeds the bytes left");
      }
      info.memberNames.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) info.memberNames.push_back(String("member name"));
      info.system =
          record == NrbfRecordType::SystemClassWithMembers || record == NrbfRecordType::SystemClassWithMembersAndTypes;
      info.typed = record == NrbfRecordType::SystemClassWithMembersAndTypes ||
                   record == NrbfRecordType::ClassWithMembersAndTypes;
      // The stream holds the binary types of all members first and their extra info afterwards, so
      // two passes are needed. For an Int32, a String and a Class member it reads 0, 1, 4, then 8
      // for Int32, nothing for the String, then the type name and library id.
      if (info.typed) {
        std::vector<NrbfBinaryType> binaryTypes;
        binaryTypes.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) binaryTypes.push_back(ReadBinaryType());
        info.memberTypes.reserve(static_cast<size_t>(count));
        for (NrbfBinaryType b : binaryTypes) info.memberTypes.push_back(ReadAdditionalInfo(b));
      } else {
        // Without types there is no telling raw primitives from records, so the values cannot be
        // read unless a schema supplies the types.
        if (schema_ == nullptr) Fail(at, "class " + SafeText::Escape(info.name) + " carries no member types");
        std::string error = schema_->MemberTypes(info.name, info.memberNames, info.memberTypes);
        if (!error.empty()) Fail(at, error);
        // The number of values read below comes from memberTypes, so a list of another length than
        // the names would throw the position off and pair values with wrong names.
        if (info.memberTypes.size() != info.memberNames.size()) {
          Fail(at, "class " + SafeText::Escape(info.name) + ": member types missing");
        }
      }
      // The library id follows the member types in the stream, so this cannot move up to where the
      // class name is read. System classes have none.
      if (!info.system) {
        const size_t libraryAt = pos_;
        info.libraryId = I32("library id");
        CheckLibrary(info.libraryId, libraryAt);
      }
      object.classIndex = static_cast<uint32_t>(doc_.classes.size());
      doc_.classes.push_back(std::move(info));
      // Entered before the members are read, so an object nested in this one can already reuse the
      // class, as in a linked list of nodes. An id that is already taken keeps its earlier entry;
      // AddObject then reports the duplicate.
      if (doc_.objectIndex.find(object.id) == doc_.objectIndex.end()) metadataOf_[object.id] = object.classIndex;
    }
    const uint32_t classIndex = object.classIndex;
    const int32_t id = object.id;
    const uint32_t count = static_cast<uint32_t>(doc_.classes[classIndex].memberTypes.size());
    const uint32_t index = AddObject(std::move(object), count, at);
    const uint32_t first = doc_.objects[index].firstValue;
    for (uint32_t i = 0; i < count;) {
      // This reference is good only until the call below returns its arguments' values: a nested
      // class record can grow doc_.classes and move its elements. Fetch it anew for each member.
      const NrbfMemberType& t = doc_.classes[classIndex].memberTypes[i];
      // Advances by the places filled, since one run of nulls can cover several members.
      i += ReadValue(t.binaryType, t.primitive, depth, first + i, count - i);
    }
    return id;
  }

  int32_t ReadArray(uint8_t type, size_t at, uint32_t depth) {
    const auto record = static_cast<NrbfRecordType>(type);
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.record = record;
    object.id = I32("object id");
    uint64_t count = 0;
    if (record == NrbfRecordType::BinaryArray) {
      const size_t shapeAt = pos_;
      const uint8_t shape = U8("array type");
      if (shape > static_cast<uint8_t>(NrbfArrayType::RectangularOffset)) {
        Fail(shapeAt, "invalid array type " + std::to_string(shape));
      }
      object.arrayType = static_cast<NrbfArrayType>(shape);
      const size_t rankAt = pos_;
      object.rank = I32("array rank");
      const bool rectangular =
          object.arrayType == NrbfArrayType::Rectangular || object.arrayType == NrbfArrayType::RectangularOffset;
      // Only the two rectangular shapes may have more than one dimension; a jagged array is an
      // array of rank 1 whose elements are arrays.
      if (object.rank < 1 || object.rank > NrbfReader::MAX_RANK || (!rectangular && object.rank != 1)) {
        Fail(rankAt, "invalid array rank " + std::to_string(object.rank));
      }
      count = 1;
      for (int32_t d = 0; d < object.rank; ++d) {
        const size_t lengthAt = pos_;
        const int32_t length = I32("array length");
        if (length < 0) Fail(lengthAt, "negative array length " + std::to_string(length));
        // The lengths multiply to the total number of elements, 3 by 4 giving 12, and a zero
        // length makes the array empty. Testing after each dimension stops the product before a
        // further length can multiply an oversized one.
        count *= static_cast<uint64_t>(length);
        if (count > NrbfReader::MAX_VALUES)
          Fail(lengthAt, "array of more than " + std::to_string(NrbfReader::MAX_VALUES) + " elements");
      }
      const bool offset = object.arrayType == NrbfArrayType::SingleOffset ||
                          object.arrayType == NrbfArrayType::JaggedOffset ||
                          object.arrayType == NrbfArrayType::RectangularOffset;
      if (offset) {
        // The bounds come after all the lengths, one per dimension. All must be read to keep the
        // position right, though only the first is kept.
        for (int32_t d = 0; d < object.rank; ++d) {
          const int32_t bound = I32("array lower bound");
          if (d == 0) object.lowerBound = bound;
        }
      }
      object.elementType = ReadAdditionalInfo(ReadBinaryType());
    } else {
      const size_t lengthAt = pos_;
      const int32_t length = I32("array length");
      if (length < 0) Fail(lengthAt, "negative array length " + std::to_string(length));
      count = static_cast<uint64_t>(length);
      if (record == NrbfRecordType::ArraySinglePrimitive) {
        object.elementType = ReadAdditionalInfo(NrbfBinaryType::Primitive);
        // Refuses a false length before AddObject allocates for it: 1000 Int32 elements need 4000
        // bytes. Arrays of objects or strings cannot be tested this way, since a five-byte null
        // run can fill many places; the limit on total values bounds those.
        if (count * MinPrimitiveSize(object.elementType.primitive) > Remaining()) {
          Fail(lengthAt, "array length " + std::to_string(length) + " exceeds the bytes left");
        }
      } else {
        object.elementType = NrbfMemberType::Plain(
            record == NrbfRecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object);
      }
    }
    // These are copied because the object is moved into the document below, and a reference into
    // doc_.objects would not survive nested objects being added.
    const NrbfBinaryType elementBinary = object.elementType.binaryType;
    const NrbfPrimitiveType elementPrimitive = object.elementType.primitive;
    const int32_t id = object.id;
    const uint32_t index = AddObject(std::move(object), count, at);
    const uint32_t first = doc_.objects[index].firstValue;
    const auto n = static_cast<uint32_t>(count);
    for (uint32_t i = 0; i < n;) i += ReadValue(elementBinary, elementPrimitive, depth, first + i, n - i);
    return id;
  }

  // Reads one raw value without a record byte in front. The bits must be read together with the
  // primitive kind, which says how they are meant.
  NrbfValue ReadPrimitive(NrbfPrimitiveType p, size_t at) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.primitive = p;
    v.offset = static_cast<uint32_t>(at);
    switch (p) {
      case NrbfPrimitiveType::Boolean: {
        const uint8_t b = U8("Boolean value");
        if (b > 1) Fail(at, "Boolean value " + std::to_string(b) + " is neither 0 nor 1");
        v.bits = b;
        break;
      }
      case NrbfPrimitiveType::Byte: v.bits = U8("Byte value"); break;
      // The cast to int8_t carries the sign into the 64-bit field: FF becomes -1 here but 255 as a
      // Byte.
      case NrbfPrimitiveType::SByte: v.bits = static_cast<int8_t>(U8("SByte value")); break;
      // The lead byte tells how many UTF-8 bytes follow: C3 A9 has lead C3, so one more is read.
      // Leads 80 to C1 cannot start a character and fail. The following bytes are checked and
      // passed over; bits receives the lead byte.
      case NrbfPrimitiveType::Char: {
        const uint8_t lead = U8("Char value");
        size_t extra = 0;
        if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
        else if (lead >= 0xE0) extra = 2;
        else if (lead >= 0xC2) extra = 1;
        else if (lead >= 0x80) Fail(at, "invalid UTF-8 in Char value");
        // Leads F5 to FF fall into the E0 branch above and are turned away here, before their
        // following bytes are read.
        if (lead > 0xF4) Fail(at, "invalid UTF-8 in Char value");
        for (size_t i = 0; i < extra; ++i) {
          if ((U8("Char value") & 0xC0) != 0x80) Fail(at, "invalid UTF-8 in Char value");
        }
        v.bits = lead;
        break;
      }
      // A Decimal is stored as text. It is read to move past it, and bits stays 0.
      case NrbfPrimitiveType::Decimal: String("Decimal value"); break;
      case NrbfPrimitiveType::Int16: v.bits = static_cast<int16_t>(Little(2, "Int16 value")); break;
      case NrbfPrimitiveType::UInt16: v.bits = static_cast<int64_t>(Little(2, "UInt16 value")); break;
      case NrbfPrimitiveType::Int32:
        v.bits = static_cast<int32_t>(static_cast<uint32_t>(Little(4, "Int32 value")));
        break;
      case NrbfPrimitiveType::UInt32:
      // A Single keeps its 32-bit pattern, so 1.0 is stored as 0x3F800000. AsDouble expects a
      // 64-bit pattern and does not fit it.
      case NrbfPrimitiveType::Single: v.bits = static_cast<int64_t>(Little(4, "32-bit value")); break;
      case NrbfPrimitiveType::Int64:
      // A UInt64 above the signed maximum shows as a negative number in bits; cast it back to
      // unsigned to get the value.
      case NrbfPrimitiveType::UInt64:
      case NrbfPrimitiveType::Double:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime: v.bits = static_cast<int64_t>(Little(8, "64-bit value")); break;
      // Type bytes from the stream are already filtered by IsValidPrimitive, but types supplied by
      // a schema are not, so a bad one ends here.
      default: Fail(at, "invalid primitive type " + std::to_string(static_cast<int>(p)));
    }
    return v;
  }

  static NrbfValue Null(size_t at) {
    NrbfValue v;
    v.offset = static_cast<uint32_t>(at);
    return v;
  }

  // The count is 64 bits wide so that a one-byte and a signed four-byte count both fit and a
  // negative one is seen as such. A run of 5 with 3 places left fails rather than spilling into
  // the slots of another object.
  uint32_t NullRun(int64_t count, uint32_t slotsLeft, size_t at, uint32_t slot) {
    if (count < 1) Fail(at, "null run of " + std::to_string(count));
    if (count > slotsLeft) {
      Fail(at, "run of " + std::to_string(count) + " nulls overruns the " + std::to_string(slotsLeft) + " places left");
    }
    for (uint32_t i = 0; i < count; ++i) doc_.values[slot + i] = Null(at);
    return static_cast<uint32_t>(count);
  }

  // Reads the value for one member or element into `slot`. Returns how many places it filled:
  // more than one for a run of nulls.
  uint32_t ReadValue(NrbfBinaryType binaryType, NrbfPrimitiveType primitive, uint32_t depth, uint32_t slot,
                     uint32_t slotsLeft) {
    // A declared primitive is stored bare, so no record byte may be looked for. For other declared
    // types the record decides what is stored; whether it fits the declaration is not checked
    // here.
    if (binaryType == NrbfBinaryType::Primitive) {
      doc_.values[slot] = ReadPrimitive(primitive, pos_);
      return 1;
    }
    for (;;) {
      const size_t at = pos_;
      const uint8_t type = U8("member value");
      switch (static_cast<NrbfRecordType>(type)) {
        // A library may be defined just ahead of the value that needs it. It fills no slot, so the
        // loop goes on to the next record.
        case NrbfRecordType::BinaryLibrary: ReadLibrary(at); continue;
        case NrbfRecordType::ObjectNull: doc_.values[slot] = Null(at); return 1;
        case NrbfRecordType::ObjectNullMultiple256: return NullRun(U8("null count"), slotsLeft, at, slot);
        case NrbfRecordType::ObjectNullMultiple: return NullRun(I32("null count"), slotsLeft, at, slot);
        case NrbfRecordType::MemberReference: {
          const int32_t id = I32("reference id");
          if (id == 0) Fail(at, "reference to object id 0");
          doc_.values[slot] = Reference(id, at);
          return 1;
        }
        // A primitive in a place not declared as one, such as an Object element, brings its own
        // type byte.
        case NrbfRecordType::MemberPrimitiveTyped: {
          const size_t typeAt = pos_;
          const uint8_t p = U8("primitive type");
          if (!IsValidPrimitive(p)) Fail(typeAt, "invalid primitive type " + std::to_string(p));
          NrbfValue v = ReadPrimitive(static_cast<NrbfPrimitiveType>(p), pos_);
          // Points errors at the start of the record instead of the raw value two bytes later.
          v.offset = static_cast<uint32_t>(at);
          doc_.values[slot] = v;
          return 1;
        }
        default:
          if (!IsObjectRecord(type)) Fail(at, RecordName(type) + " is not allowed as a member value");
          {
            // The nested object is read in full before the slot is looked up, because reading it
            // can resize doc_.values.
            const int32_t id = ReadObject(type, at, depth + 1);
            doc_.values[slot] = Reference(id, at);
          }
          return 1;
      }
    }
  }

  static NrbfValue Reference(int32_t id, size_t at) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Reference;
    v.offset = static_cast<uint32_t>(at);
    v.bits = id;
    return v;
  }

  // Views the caller's buffer, which must outlive the parser. The document holds copies of its
  // texts and does not depend on it.
  std::string_view bytes_;
  const NrbfSchema* schema_;
  size_t pos_ = 0;
  NrbfDocument doc_;
  std::unordered_map<int32_t, uint32_t> metadataOf_;  // object id -> class carried by its record
};

}  // namespace

NrbfReadResult NrbfReader::Read(std::string_view bytes, const NrbfSchema* schema) {
  NrbfReadResult result;
  // Positions are stored in the document as 32-bit numbers, so the limit must stay within what
  // those can hold.
  if (bytes.size() > MAX_STREAM_BYTES) {
    result.error = {"stream of " + std::to_string(bytes.size()) + " bytes is larger than any save", 0};
    return result;
  }
  try {
    Parser parser(bytes, schema);
    // When Run throws, this assignment does not happen, so a half-built document never reaches the
    // caller. Other exceptions, such as a failed allocation, pass through Read.
    result.document = parser.Run();
  } catch (const ParseFailure& failure) {
    result.error = {failure.message, failure.offset};
  }
  return result;
}

}  // namespace verdant
