#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "core/Player.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "garden/Garden.h"
#include "items/ChestManager.h"
#include "items/ItemInventory.h"
#include "items/ItemInventorySlotUI.h"
#include "items/ItemInventoryUI.h"
#include "items/ItemSet.h"
#include "items/ItemStar.h"
#include "items/ItemStarSlot.h"
#include "items/OpeningChestUI.h"
#include "scene/GameContent.h"
#include "scene/MainScene.h"
#include "ui/MyColor.h"
#include "ui/UIFooter.h"
#include "ui/UILeftFeatures.h"

namespace verdant::test {
namespace {

// The item page and a chest being opened, drawn by the real renderer with the game's pictures
// and font: item-page.png, chest-opening.png and chest-result.png go to the working folder (or
// $VERDANT_SHOT_DIR) for people to look at; a few pixels are checked.
struct ItemPageShotTest : GameWindowTest {
  void Build() {
    content = GameContent::Load(GameContent::DefaultFolder());
    engine->LoadScene("Main", [&](Scene& s) { BuildMainScene(s, content); });
    Steps(5);
  }
  static Rgba At(SDL_Surface* frame, const Component* c) {
    const Rect r = c->gameObject().GetComponent<RectTransform>()->ScreenRect();
    return PixelAt(frame, static_cast<int>(r.x + r.w * 0.5f), static_cast<int>(r.y + r.h * 0.5f));
  }
  static Rgba Of(Color c) {
    return {static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
            static_cast<uint8_t>(c.b * 255.0f + 0.5f), 255};
  }
  GameContent content;
};

TEST_F(ItemPageShotTest, RowsOfSeveralRaritiesAndLevels) {
  Build();
  ItemInventory* inv = ItemInventory::Instance();
  ItemSet* set = ItemSet::Instance();
  auto upgraded = [&](int32_t kind, int32_t level) {
    ItemPtr copy = set->Template(kind)->GetClone();
    copy->amount = 1;
    copy->SetLevel(level);
    inv->AddItem(copy);
    return copy;
  };
  ItemPtr crown = upgraded(15, 27);
  upgraded(9, 12);
  upgraded(7, 6);
  for (int i = 0; i < 3; ++i) inv->AddItem(set->Template(2)->GetClone());
  Garden::Instance()->HangItem(crown, 0);
  inv->UpdateInventory();
  engine->ActiveScene()->FindComponent<UIFooter>()->OnClickLeftButton();
  UILeftFeatures::Instance()->OnClickItem();
  Steps(40);
  SurfacePtr frame = Shot("item-page");
  ASSERT_TRUE(frame);
  ItemInventoryUI* list = engine->ActiveScene()->FindComponent<ItemInventoryUI>();
  ItemInventorySlotUI* first = nullptr;
  for (ItemInventorySlotUI* r : list->itemInventorySlotUIs) {
    if (r->gameObject().ActiveSelf()) {
      first = r;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->item, crown) << "the hung entry leads the list";
  // Level 27: two red stars filled, the rest empty red outlines on the dark star bar.
  EXPECT_TRUE(Near(At(frame.get(), first->itemStar->itemStarSlots[0]->icon), Of(MyColor::IRED), 40));
  EXPECT_FALSE(Near(At(frame.get(), first->itemStar->itemStarSlots[4]->icon), Of(MyColor::IRED), 40));
  // The upgrade button is blue where it can be pressed.
  const Rgba up = At(frame.get(), first->upgradeButton);
  EXPECT_GT(up.b, up.r + 60);
}

TEST_F(ItemPageShotTest, AChestOpensAndShowsItsItems) {
  Build();
  Player* player = Player::Instance();
  ChestManager* chest = player->chestManagers[2];
  player->SetRuby(chest->chest.price);
  engine->ActiveScene()->FindComponent<UIFooter>()->OnClickLeftButton();
  UILeftFeatures::Instance()->OnClickItem();
  Steps(40);
  chest->OnClickBuyChest();
  Steps(102);  // two of the five items are up
  SurfacePtr opening = Shot("chest-opening");
  ASSERT_TRUE(opening);
  OpeningChestUI* ui = OpeningChestUI::Instance();
  const Rgba shade = PixelAt(opening.get(), 10, opening->h - 10);
  EXPECT_LT(static_cast<int>(shade.r) + shade.g + shade.b, 200) << "the panel darkens the screen";
  Steps(140);
  SurfacePtr result = Shot("chest-result");
  ASSERT_TRUE(result);
  const Rgba ok = At(result.get(), ui->okCG);
  EXPECT_GT(ok.g, ok.r + 40) << "the green OK is up";
  EXPECT_GT(ok.g, ok.b + 40);
}

}  // namespace
}  // namespace verdant::test
