#pragma once

#include <string>
#include <string_view>

#include "engine/FileExchange.h"
#include "engine/SceneSingleton.h"
#include "ui/OverlayPanel.h"

namespace verdant {

class Button;
class RichText;

// The save tools under the settings. Export turns the garden and its statistics into a save
// code, puts it on the clipboard and keeps it as verdant-export-<UTC time>.txt (a download in
// the browser, a file in the data folder elsewhere). Import takes a code pasted from the
// clipboard, or a file dropped on the window or chosen in the browser's picker; it shows the
// code's level and gold and asks, and only then replaces the garden, keeping the one it
// replaces beside it. A code that is refused changes nothing and says why.
class SaveTools : public SceneSingleton<SaveTools, OverlayPanel> {
 public:
  static constexpr const char* kClassName = "SaveTools";
  static constexpr const char* kExportPrefix = "verdant-export-";

  void OnClickExport();
  void OnClickPaste();
  void OnClickOpenFile();
  // A code from any source: refused with a message, or offered in the confirmation dialog.
  void OfferImport(std::string_view code);

  // Set by the scene: the file picker's button, hidden where the platform has none, and the
  // line under the buttons that says what else works here.
  Button* openFileButton = nullptr;
  RichText* hint = nullptr;

  // The body of the confirmation for a code's garden.
  static std::string ConfirmText(int32_t level, int64_t gold);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Tell(const std::string& title, const std::string& text);
  void Received(const FileExchange::Received& file);
  FileExchange* files_ = nullptr;
};

}  // namespace verdant
