/*
 * Joins the byte-stream layer to the record layer. Writing gives a record tree to an encoder made
 * for that call; reading parses the bytes into a document, then decodes records out of it. A
 * failure at either reading stage ends the call with that stage's message and offset. The GameData
 * reader alone goes on to check list shapes.
 */
#include "persistence/SaveFormat.h"

#include "persistence/NrbfReader.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveRules.h"
#include "persistence/SaveSchema.h"

namespace verdant {

std::string SaveFormat::Write(const GameData& gameData, const SaveWriteOptions& options) {
  return WriteRecord(gameData, options);
}

SaveResult<GameData> SaveFormat::Read(std::string_view bytes) {
  SaveResult<GameData> result;
  const SaveSchema schema;
  NrbfReadResult parsed = NrbfReader::Read(bytes, &schema);
  if (!parsed.document) {
    result.error = std::move(parsed.error);
    return result;
  }
  // The decoder keeps a reference to the document, so `parsed` has to outlive it.
  SaveDecoder decoder(*parsed.document);
  result = decoder.DecodeRoot<GameData>();
  if (!result.Ok()) return result;
  if (std::optional<SaveRuleViolation> violation = SaveRules::Check(*result.value)) {
    // The rules report only a path, which the decoder turns into a byte offset; 0 stands in when
    // it recorded no list there.
    result.error = {violation->path + ": " + violation->message, decoder.ListOffset(violation->path).value_or(0)};
    // Ok() looks only at `value`, so it must be emptied for the error to count.
    result.value.reset();
  }
  return result;
}

template <class Record>
std::string SaveFormat::WriteRecord(const Record& root, const SaveWriteOptions& options) {
  SaveEncoder encoder(options);
  return encoder.Encode(root);
}

template <class Record>
SaveResult<Record> SaveFormat::ReadRecord(std::string_view bytes) {
  const SaveSchema schema;
  NrbfReadResult parsed = NrbfReader::Read(bytes, &schema);
  if (!parsed.document) {
    SaveResult<Record> result;
    result.error = std::move(parsed.error);
    return result;
  }
  SaveDecoder decoder(*parsed.document);
  return decoder.DecodeRoot<Record>();
}

// The template bodies live in this file, so other files can link only against the record types
// instantiated here.
#define VERDANT_SAVE_RECORD(T)                                                        \
  template std::string SaveFormat::WriteRecord<T>(const T&, const SaveWriteOptions&); \
  template SaveResult<T> SaveFormat::ReadRecord<T>(std::string_view);
VERDANT_SAVE_RECORDS(VERDANT_SAVE_RECORD)
#undef VERDANT_SAVE_RECORD

}  // namespace verdant
