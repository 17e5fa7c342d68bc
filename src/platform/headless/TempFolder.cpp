/*
 * Makes a uniquely named folder and deletes it with its contents on destruction; if mkdtemp fails,
 * the path stays empty and nothing is deleted.
 */
#include "platform/headless/TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace verdant {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "verdant-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace verdant
