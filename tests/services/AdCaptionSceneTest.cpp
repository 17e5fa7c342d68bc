#include <gtest/gtest.h>

#include <string>

#include "boosters/ResetBooster.h"
#include "services/AdCaption.h"
#include "services/AdSceneFixture.h"
#include "wheel/SpinManager.h"

namespace verdant {
namespace {

// The captions of the grey advertisement buttons: the level-up dialog's x2, the booster reset
// and the wheel's ticket button.
std::string CaptionBeside(const Button* b) {
  SceneObject* o = SceneFixture::FindUnder(b->gameObject().Parent(), "AdCaption");
  return o ? o->GetComponent<RichText>()->Text() : std::string("<none>");
}
std::string ResetCaption() { return CaptionBeside(ResetBooster::Instance()->resetButton); }
std::string WheelCaption() { return CaptionBeside(SpinManager::Instance()->watchAdButton); }
std::string DialogCaption() { return SceneFixture::Text(DialogManager::Instance()->secondCaption->text); }
// The level-up dialog, whose x2 button follows the level-up advertisement.
void OpenLevelUpDialog(SceneFixture& f) {
  f.FillExp();
  ASSERT_TRUE(f.Press(f.levelUpButton));
  ASSERT_TRUE(f.dialog->IsOpen());
  EXPECT_FALSE(f.dialogSecond->interactable);
}

using AdCaptionScene = AdSceneFixture;

TEST_F(AdCaptionScene, LoadingUntilTheAdvertisementIsThereThenNothing) {
  OpenLevelUpDialog(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(DialogCaption(), "Loading\u2026");
  EXPECT_EQ(ResetCaption(), "Loading\u2026");
  EXPECT_EQ(WheelCaption(), "Loading\u2026");
  WaitForAds();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil(
      [] {
        return GoogleResetBoosterRewardAds::Instance()->IsLoaded() && GoogleSpinTicketRewardAds::Instance()->IsLoaded();
      },
      5.0));
  host.Frame();
  EXPECT_TRUE(dialogSecond->interactable);
  EXPECT_EQ(DialogCaption(), "");
  EXPECT_EQ(ResetCaption(), "");
  EXPECT_EQ(WheelCaption(), "");
}

// The same scene with a web in which no address answers.
struct OfflineAdCaptionScene : ShopSceneFixture {
  OfflineAdCaptionScene() {
    options.localAds = true;
    options.startInSetUp = false;
  }
};

TEST_F(OfflineAdCaptionScene, NeedsAConnectionWhenTheConnectionTestFails) {
  http.Clear();
  Launch(1.0);
  ASSERT_FALSE(HasFatalFailure());
  host.RunFor(3.0);  // every placement's test has failed
  OpenLevelUpDialog(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(DialogCaption(), "Needs a connection");
  EXPECT_EQ(ResetCaption(), "Needs a connection");
  EXPECT_EQ(WheelCaption(), "Needs a connection");
}

}  // namespace
}  // namespace verdant
