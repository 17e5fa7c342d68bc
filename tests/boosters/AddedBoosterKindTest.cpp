/*
 * Proves that a fifth booster needs only a class, a registered kind and a catalogue entry. SetUp
 * registers the kind, parses the extended catalogue into the fixture's content and only then
 * starts the scene, where the new booster is bought, upgraded, used and saved. A second test needs
 * no scene: it hands the parser extra entries that must be refused.
 */
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "boosters/Booster.h"
#include "boosters/BoosterKinds.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimer.h"
#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "persistence/SaveSystem.h"
#include "scene/BoosterCatalogue.h"
#include "scene/JsonFields.h"
#include "support/SceneFixture.h"

namespace verdant {
namespace {

// A kind of booster the game does not ship: its class, its kind entry and its data entry are
// all it needs. One use pays its level times 100 gold.
class SprinklerBooster : public Booster {
 public:
  // The level is widened to 64 bits before the multiplication, so a high level cannot overflow a
  // 32-bit product.
  void GetBoosterUpgradeCost() override { upgradeCost = int64_t{level} * 1000; }
  void UpdateValue() override {
    amount = int64_t{level} * 100;
    UpdateUI();
  }
  void UpdateUI() override {
    descSB = "Sprinkle " + std::to_string(amount) + " gold";
    DrawLabels();
  }
  // Pays at once and ends without a co_await, so there is no effect to wait out: the timer is
  // already cooling down right after the press.
  Routine Use(BoosterTimer& timer) override {
    timer.player->GetGold(amount);
    co_return;
  }
};

Booster* AddSprinkler(SceneObject& row, int32_t) { return row.AddComponent<SprinklerBooster>(); }

struct AddedBoosterKindTest : SceneFixture {
  BoosterManager* manager = nullptr;
  SprinklerBooster* sprinkler = nullptr;

  // Keeps the base SetUp from starting the scene, because the catalogue has to be extended first.
  AddedBoosterKindTest() { options.startInSetUp = false; }

  void SetUp() override {
    SceneFixture::SetUp();
    // Has to come before the Parse below, which refuses an entry whose kind is not registered.
    BoosterKinds::Add(BoosterKind{"Sprinkler", true, false, &AddSprinkler});
    std::ifstream in(GameContent::DefaultFolder() + "/" + BoosterCatalogue::kFile);
    nlohmann::json boosters = nlohmann::json::parse(in);
    boosters["boosters"].push_back(
        {{"kind", "Sprinkler"}, {"id", 4}, {"name", "Sprinkler"}, {"picture", "booster/watering"}, {"countDown", 30}});
    content.boosters = BoosterCatalogue::Parse(boosters);
    Start();
  }

  // Launches the scene and fetches its objects anew, so it also serves as the restart after a
  // save. A failed ASSERT leaves only this function, so a caller that goes on must check
  // HasFatalFailure.
  void Start() {
    Launch(1.0);
    ASSERT_FALSE(HasFatalFailure());
    manager = BoosterManager::Instance();
    ASSERT_EQ(manager->boosters.size(), 5u);
    sprinkler = dynamic_cast<SprinklerBooster*>(manager->boosters[4]);
    ASSERT_NE(sprinkler, nullptr);
  }
  BoosterTimer* Timer() const { return sprinkler->gameObject().GetComponent<BoosterTimer>(); }
};

TEST_F(AddedBoosterKindTest, ItIsBoughtUpgradedAndUsedLikeTheFourAndTheSaveKeepsTheFour) {
  EXPECT_EQ(sprinkler->id, 4);
  EXPECT_EQ(Text(sprinkler->nameText), "Lv1. Sprinkler");
  EXPECT_EQ(Text(sprinkler->descText), "Sprinkle 100 gold");
  EXPECT_EQ(sprinkler->UpgradeCost(), 1000);
  ASSERT_NE(Timer(), nullptr);
  EXPECT_EQ(Timer()->countDown, 30);

  OpenPage(ScenePage::Boosters);
  player->gold = 1500;
  Advance(1.1);  // the once-a-second cost check
  ASSERT_TRUE(Press(sprinkler->costButton));
  EXPECT_EQ(sprinkler->level, 2);
  EXPECT_EQ(player->gold, 500);
  EXPECT_EQ(Text(sprinkler->nameText), "Lv2. Sprinkler");
  EXPECT_EQ(sprinkler->UpgradeCost(), 2000);

  // The upgrade left 500 gold and level 2 pays 2 x 100, hence 700.
  ASSERT_TRUE(Press(Timer()->useBoosterButton));
  EXPECT_EQ(player->gold, 700);
  EXPECT_EQ(Timer()->CurrentPhase(), BoosterTimer::Phase::Cooldown);
  Advance(32.0);
  EXPECT_EQ(Timer()->CurrentPhase(), BoosterTimer::Phase::Ready);

  // The save holds four boosters: it still loads, and the added kind starts again at level 1.
  manager->boosters[0]->SetLevel(3);
  ASSERT_TRUE(SaveSystem::SaveGame(*GameController::Instance()));
  Start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(player->gold, 700);
  EXPECT_EQ(manager->boosters[0]->level, 3);
  EXPECT_EQ(sprinkler->level, 1);
}

TEST(AddedBoosterKindCatalogueTest, AnEntryBeyondTheFourMustNameAKnownKindOnce) {
  std::ifstream in(GameContent::DefaultFolder() + "/" + BoosterCatalogue::kFile);
  const nlohmann::json shipped = nlohmann::json::parse(in);
  const char* kinds[] = {"NoSuchBooster", "Pesticide"};
  for (const char* kind : kinds) {
    nlohmann::json j = shipped;
    // The catalogue ships four entries, so the added one is boosters[4]. Its id is unused, which
    // leaves the kind as the reason for the refusal: one is unknown, the other already taken.
    j["boosters"].push_back({{"kind", kind}, {"id", 9}, {"name", "Extra"}, {"picture", "booster/watering"}});
    try {
      BoosterCatalogue::Parse(j);
      ADD_FAILURE() << "accepted: " << kind;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.Field(), "boosters[4].kind") << kind << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace verdant
