#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/SceneSingleton.h"

namespace verdant {

class Button;
class CanvasGroup;
class RichText;
class TextField;

// The panel where a player types (or pastes) the link code another of their devices shows, so
// that this device plays as that player: its leaderboard rows and its cloud save. The code goes
// to the game service; a refusal shows under the field and the panel stays for another try. A
// linked device is offered the cloud's garden at once.
class LinkCodeUI : public SceneSingleton<LinkCodeUI> {
 public:
  static constexpr const char* kClassName = "LinkCodeUI";
  static constexpr const char* TITLE = "Enter a link code";
  static constexpr const char* BODY =
      "On your other device, open Settings, press \"Link another device\" and then \"Show a code\". "
      "Type that code here within ten minutes.";
  static constexpr const char* HINT = "ABCD-EFGH";
  static constexpr const char* SHORT_CODE = "A link code has 8 letters and digits";
  static constexpr const char* LINKING = "Linking...";
  static constexpr const char* LINKED_TITLE = "This device is linked";
  static constexpr const char* LINKED_BODY =
      "It now shares the leaderboard and the cloud save of your other device.\n\n"
      "Bring that garden here now? The garden on this device is kept aside.";
  static constexpr int CODE_LENGTH = 8;  // letters and digits, without the dash

  void Show();
  void Hide();
  bool IsShown() const;
  // Called for a Back release: closes the panel if it is shown and says whether it did.
  bool CloseOnBack();

  void OnButtonLink();
  void OnButtonPaste();
  // Bound to the panel itself, so a touch on it neither closes it nor reaches below.
  void DoNothing() {}

  // What a code field keeps of a typed character: letters in capitals, digits and the dash.
  static bool CodeCharacter(char32_t& c);

  // A code the player gave when starting the game (the desktop's --link, the page's ?link=):
  // once the garden is up the panel opens with it and links at once.
  static inline std::optional<std::string> startCode;

  CanvasGroup* panelCG = nullptr;
  TextField* field = nullptr;
  RichText* status = nullptr;  // the problem with the last try, or that one is under way
  Button* linkButton = nullptr;

 protected:
  void OnStart() override;

 private:
  void SetStatus(const std::string& text, bool problem);
  uint64_t attempt_ = 0;  // counts tries: an answer for an earlier one (or a closed panel) is dropped
  bool linking_ = false;
};

}  // namespace verdant
