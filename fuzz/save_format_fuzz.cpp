// libFuzzer entry for the save reader: any byte string must give records or an error, never a
// crash, a leak or undefined behaviour; and whatever reads must write back to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/SaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const verdant::SaveResult<verdant::GameData> read = verdant::SaveFormat::Read(bytes);
  if (!read.Ok()) {
    if (read.error.message.empty() || read.error.offset > size) std::abort();
    return 0;
  }
  const std::string again = verdant::SaveFormat::Write(*read.value);
  const verdant::SaveResult<verdant::GameData> reread = verdant::SaveFormat::Read(again);
  if (!reread.Ok() || !(*reread.value == *read.value)) std::abort();
  return 0;
}
