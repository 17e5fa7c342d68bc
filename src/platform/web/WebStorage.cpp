#include "platform/web/WebStorage.h"

#include "platform/web/WebPage.h"

namespace verdant {
namespace {
// Written or not, the folder is kept: a failed write may still have set a damaged file aside.
// A change the page's own copy could not take still goes to IndexedDB; the page tells the game
// if that fails too.
bool Synced(bool ok) {
  WebPage::SyncStorage();
  return ok;
}
}  // namespace

bool WebStorage::Write(std::string_view name, std::string_view bytes) const {
  return Synced(PosixStorage::Write(name, bytes));
}

bool WebStorage::WriteKeepingBackup(std::string_view name, std::string_view bytes, std::string_view backupName) const {
  return Synced(PosixStorage::WriteKeepingBackup(name, bytes, backupName));
}

bool WebStorage::Move(std::string_view from, std::string_view to) const { return Synced(PosixStorage::Move(from, to)); }

bool WebStorage::Remove(std::string_view name) const { return Synced(PosixStorage::Remove(name)); }

}  // namespace verdant
