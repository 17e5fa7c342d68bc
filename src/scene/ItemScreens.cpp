/*
 * Builds the item page and the chest-opening panel as trees of scene objects, and wires them by
 * storing child pointers in the components whose click methods the buttons call. BuildItemScreens
 * drives it: icons and chest set first, then the shop, the list and the opening panel. List rows
 * are not built here but handed to the list as a template, while the reveal slots are built at
 * once and kept inactive. Animation clips find their targets by child name or path ("Glow",
 * "Body/Flash"), so renaming a child means changing its clip as well.
 */
#include "scene/ItemScreens.h"

#include <array>
#include <memory>
#include <string>

#include "core/Player.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/IconSet.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "items/ChestManager.h"
#include "items/ChestSet.h"
#include "items/ItemInventoryUI.h"
#include "items/ItemInventorySlotUI.h"
#include "items/ItemStar.h"
#include "items/RarityMark.h"
#include "items/ItemStarSlot.h"
#include "items/OpeningChestUI.h"
#include "items/SlotInChestUI.h"
#include "scene/GameContent.h"
#include "scene/SceneKit.h"
#include "ui/MyColor.h"

namespace verdant {
namespace {

using kit::INK;

// Reference-pixel layout of the item page (940 x 1100).
constexpr float kPageWidth = 940.0f;
// The shop hangs from the top of the page and the list stands on its bottom: 330 + 750 = 1080 of
// the 1100 units, which leaves a gap of 20 between them.
constexpr float kShopHeight = 330.0f;
constexpr float kListHeight = 750.0f;
// Rows are 920 wide in a 940 page, 10 free on either side when centred. With kRowGap a row takes
// 212 units, so about three and a half show in the 750 of the list.
constexpr Vec2 kRowSize{920.0f, 200.0f};
constexpr float kRowGap = 12.0f;
constexpr float kStar = 44.0f;
// BuildOpeningChest spaces the slots from a fixed first offset of -400, so another count here
// needs another offset there to stay centred.
constexpr int kRevealSlots = 5;

// The letter or numeral badge that says what a colour says (shown with the rarity-marks setting).
RarityMark* Mark(SceneObject& parent, Vec2 anchor, Vec2 pos, float size) {
  Image* dot = kit::Picture(parent, "RarityMark", "ui/button_round", anchor, pos, {size, size},
                            Color(0.16f, 0.13f, 0.1f, 0.92f));
  auto* mark = dot->gameObject().AddComponent<RarityMark>();
  // The letter scales with the badge: size 50 gives a font of 31, size 46 one of about 28.5.
  mark->label = kit::Label(dot->gameObject(), "Letter", "", size * 0.62f, {0.5f, 0.5f}, {0, 1}, {size, size},
                           TextAlign::Center, Color::White(), true);
  mark->label->wordWrap = false;
  mark->cg = dot->gameObject().AddComponent<CanvasGroup>();
  // The badge starts invisible and stays so until its group's alpha is raised. It lies over the
  // corner of a picture that may be a button, so it must not catch the touches meant for that
  // button.
  mark->cg->alpha = 0.0f;
  mark->cg->blocksRaycasts = false;
  return mark;
}

// The star row's animation: a glowing star sweeps in and lands, the star fills, the upgrade
// happens, the star pops; the last event lets the next upgrade be pressed.
std::shared_ptr<AnimatorController> StarController() {
  // RowTemplate creates this controller once and the stars of all its rows share it.
  auto ctrl = std::make_shared<AnimatorController>();
  // The last event sits at 0.6, the very length of the clip. A shorter clip needs its events moved
  // too, or the one that ends the upgrade falls outside it.
  AnimationClip star(ItemStarSlot::STAR_STATE, 0.6f);
  // Glow shrinks from 2.6 times its size to 1 while it turns from -144 degrees to 0, both ending
  // at 0.35. That is when the fill event fires and the icon's pop begins. The glow is switched off
  // a moment later, at 0.36, so the filled star is already there when it goes.
  star.Animate("Glow", AnimProperty::Scale, AnimationCurve::EaseInOut(0.0f, 2.6f, 0.35f, 1.0f))
      .Animate("Glow", AnimProperty::Rotation, AnimationCurve::EaseInOut(0.0f, -144.0f, 0.35f, 0.0f))
      .Animate("Icon", AnimProperty::Scale, AnimationCurve::Overshoot(0.35f, 1.0f, 0.6f, 1.0f, 0.45f))
      .NamedEvent(0.0f, "EnableIconAnim")
      .NamedEvent(0.35f, "FillFullIcon")
      .NamedEvent(0.36f, "DisableIconAnim")
      .NamedEvent(0.4f, "UpdateItemInventory")
      .NamedEvent(0.6f, "ChangeUpdateState");
  // The trigger leads out of Rest alone, unlike the any-state triggers of the chest and the reveal
  // slots, so this graph has no transition that restarts a star midway. When the clip ends the
  // star returns to Rest, ready for the next trigger.
  ctrl->AddState("Rest")
      .AddState(ItemStarSlot::STAR_STATE, std::move(star))
      .OnTrigger("Rest", ItemStarSlot::STAR_STATE, "TriggerOn")
      .OnExit(ItemStarSlot::STAR_STATE, "Rest");
  return ctrl;
}

// Builds the strip of stars and links both ways: ItemStar holds the slots by index, and a slot
// holds its index and its ItemStar.
ItemStar* BuildStars(SceneObject& row, const std::shared_ptr<AnimatorController>& starCtrl) {
  Image* back =
      kit::Panel(row, "Stars", {0.0f, 0.5f}, {320, -2}, {252, 54}, Color(0.58f, 0.52f, 0.46f, 1.0f), "ui/panel", 26);
  back->raycastTarget = false;
  auto* stars = back->gameObject().AddComponent<ItemStar>();
  for (int i = 0; i < MConstant::ITEM_MAX_STARS; ++i) {
    // Centres are 49 apart and stars 44 wide, so 5 units lie between neighbours. Star 0 covers 6
    // to 50 and a fifth would end at 246 of the strip's 252; more stars than that need a wider
    // strip.
    RectTransform* rt = kit::Place(back->gameObject(), "Star", {0.0f, 0.5f}, {28.0f + 49.0f * i, 0}, {kStar, kStar});
    SceneObject& o = rt->gameObject();
    auto* slot = o.AddComponent<ItemStarSlot>();
    // The id equals the position in itemStarSlots, set at the end of the loop; keep the two in
    // step.
    slot->id = i;
    slot->fillStar = "ui/star";
    slot->borderStar = "ui/star_border";
    // A star begins as the empty border. The slot has both picture names, so filling it is a
    // change of sprite on this same image.
    slot->icon = kit::Picture(o, "Icon", "ui/star_border", {0.5f, 0.5f}, {0, 0}, {kStar, kStar});
    slot->iconAnim = kit::Picture(o, "Glow", "ui/star", {0.5f, 0.5f}, {0, 0}, {kStar, kStar});
    slot->iconAnimCG = slot->iconAnim->gameObject().AddComponent<CanvasGroup>();
    // The clip moves the glow's scale and rotation but not its alpha, so the glow shows only once
    // something raises this group's alpha.
    slot->iconAnimCG->alpha = 0.0f;
    slot->iconAnimCG->blocksRaycasts = false;
    slot->itemStar = stars;
    slot->animator = kit::Animate(o, starCtrl);
    slot->animator->decorative = true;
    stars->itemStarSlots[static_cast<size_t>(i)] = slot;
  }
  // The badge sits outside the strip: its centre is 32 past the right edge and its half width 23,
  // which leaves a gap of 9.
  stars->bandMark = Mark(back->gameObject(), {1.0f, 0.5f}, {32, 0}, 46);
  return stars;
}

// One row of the list.
ObjectTemplate RowTemplate() {
  // The lambda captures the shared pointer by value, so the controller lives as long as the
  // template and is not built again for a new row.
  auto starCtrl = StarController();
  return {
      "ItemRow", [starCtrl](SceneObject& row) {
        row.AddComponent<RectTransform>();
        // The click handlers below capture this raw pointer. That holds because their buttons are
        // children of the row that owns the component.
        auto* r = row.AddComponent<ItemInventorySlotUI>();
        Image* back = kit::Panel(row, "Back", {0.5f, 0.5f}, {0, 0}, kRowSize, Color::White(), "ui/slot", 36);
        back->raycastTarget = false;
        // The picture on its rarity frame; pressing it tells what the item does.
        Button* info = UIFactory::CreateButton(row, "Info", "item/bg/0");
        // The columns of a 920 wide row, from the left: picture 18 to 190, name 196 to 548, Place
        // and Split 553 to 703, Upgrade 721 to 911. The gaps are small, so widening one column
        // means moving its neighbours.
        kit::SetPlace(info, {0.0f, 0.5f}, {104, 0}, {172, 172});
        r->background = info->gameObject().GetComponent<Image>();
        r->icon = kit::Picture(info->gameObject(), "Icon", "", {0.5f, 0.5f}, {0, 2}, {124, 124});
        r->rarityMark = Mark(info->gameObject(), {1.0f, 1.0f}, {-16, -16}, 50);
        kit::OnClick(info, [r] { r->OnClickItemInfo(); });
        // Hung badge and spare count on the picture's corners.
        Image* hung = kit::Picture(info->gameObject(), "Hung", "ui/button_round", {0.0f, 1.0f}, {14, -14}, {58, 58},
                                   MyColor::GREEN);
        kit::Picture(hung->gameObject(), "Hook", "garden/hook", {0.5f, 0.5f}, {0, 0}, {26, 36});
        r->hungCG = hung->gameObject().AddComponent<CanvasGroup>();
        // The badge covers a corner of the Info button; with this off, a tap there still reaches
        // the button. The count panel below does the same through raycastTarget.
        r->hungCG->blocksRaycasts = false;
        Image* count = kit::Panel(info->gameObject(), "Count", {1.0f, 0.0f}, {-8, 14}, {70, 46},
                                  Color(0.24f, 0.18f, 0.12f, 0.85f), "ui/panel", 22);
        count->raycastTarget = false;
        r->amount = kit::Label(count->gameObject(), "Amount", "", 30, {0.5f, 0.5f}, {0, 1}, {70, 44}, TextAlign::Center,
                               Color::White(), true);
        // Name, stars and skill icons.
        r->name = kit::Label(row, "Name", "", 34, {0.0f, 1.0f}, {372, -40}, {352, 50}, TextAlign::Left, INK, true);
        // The box is one line high (50 for a font of 34), so a wrapped name would run into the
        // stars.
        r->name->wordWrap = false;
        r->itemStar = BuildStars(row, starCtrl);
        r->bonusText = kit::Label(row, "Bonus", "", 40, {0.0f, 0.0f}, {394, 40}, {316, 58}, TextAlign::Left, INK);
        // The bonus line can hold skill icons written as sprite tags; they are drawn larger than
        // the letters around them.
        r->bonusText->iconScale = 1.35f;
        r->bonusText->wordWrap = false;
        // Place and split on the left of the upgrade button.
        Button* place = kit::TextButton(row, "Place", "Place", 32, {1.0f, 0.5f}, {-292, 44}, {150, 80}, MyColor::GREEN);
        r->placeButton = place;
        r->placeButtonCG = kit::Group(place->gameObject(), true);
        kit::OnClick(place, [r] { r->OnClickPlace(); });
        Button* split =
            kit::TextButton(row, "Split", "Split", 30, {1.0f, 0.5f}, {-292, -46}, {150, 72}, MyColor::IORANGE);
        r->splitButtonCG = kit::Group(split->gameObject(), false);
        kit::OnClick(split, [r] { r->OnclickSplitButton(); });
        // Upgrade: caption over the price in spare copies.
        Button* up = kit::TextButton(row, "Upgrade", "", 32, {1.0f, 0.5f}, {-104, 0}, {190, 172}, MyColor::BLUE);
        r->upgradeButton = up;
        r->upgradeButtonCG = kit::Group(up->gameObject(), true);
        r->upgradeText = kit::Label(up->gameObject(), "Caption", "Upgrade", 32, {0.5f, 1.0f}, {0, -48}, {180, 48},
                                    TextAlign::Center, kit::CREAM, true);
        Image* pricePill = kit::Panel(up->gameObject(), "PriceBack", {0.5f, 0.0f}, {0, 48}, {150, 54},
                                      Color(1, 1, 1, 0.92f), "ui/panel", 24);
        // The pill lies on the button, so it must let touches through or a tap on the price would
        // not count as a tap on Upgrade.
        pricePill->raycastTarget = false;
        r->price = kit::Label(pricePill->gameObject(), "Price", "", 34, {0.5f, 0.5f}, {0, 1}, {150, 50},
                              TextAlign::Center, INK, true);
        kit::OnClick(up, [r] { r->OnClickUpgrade(); });
      }};
}

// The chest shop: the chests side by side, each with its price and an information button.
std::array<ChestManager*, ChestSet::CHESTS> BuildChestShop(SceneObject& page,
                                                           const std::array<Chest, ChestSet::CHESTS>& chests) {
  // The array starts as null pointers; the loop fills all of it, since chests has the same fixed
  // size.
  std::array<ChestManager*, ChestSet::CHESTS> managers{};
  RectTransform* shop =
      kit::Place(page, "ChestShop", {0.5f, 1.0f}, {0, -kShopHeight * 0.5f}, {kPageWidth, kShopHeight});
  for (size_t i = 0; i < chests.size(); ++i) {
    const Chest& c = chests[i];
    // Centres the cards about the middle of the shop. With three chests x is -310, 0 and 310;
    // cards 296 wide then stand 14 apart and reach 458 from the middle, inside the half width of
    // 470.
    const float x = 310.0f * (static_cast<float>(i) - static_cast<float>(ChestSet::CHESTS - 1) * 0.5f);
    Image* card = kit::Panel(shop->gameObject(), "Chest", {0.5f, 0.5f}, {x, 0}, {296, 318},
                             Color(1.0f, 0.96f, 0.86f, 1.0f), "ui/slot", 36);
    card->raycastTarget = false;
    SceneObject& o = card->gameObject();
    auto* m = o.AddComponent<ChestManager>();
    m->chest = c;
    // The glow gets stronger with the chest's index: alpha 0.35, 0.47, 0.59.
    kit::Picture(o, "Glow", "fx/sunburst", {0.5f, 1.0f}, {0, -98}, {200, 200},
                 Color(1.0f, 0.9f, 0.5f, 0.35f + 0.12f * static_cast<float>(i)));
    kit::Picture(o, "Picture", c.sprite, {0.5f, 1.0f}, {0, -96}, {150, 150});
    kit::Label(o, "Name", c.name, 30, {0.5f, 1.0f}, {0, -196}, {280, 40}, TextAlign::Center, INK, true);
    // The price is written into the caption here, once, behind the inline ruby picture.
    m->buyButton = kit::TextButton(o, "Buy", IconSet::Tag(IconSet::RUBY) + " " + std::to_string(c.price), 40,
                                   {0.5f, 0.0f}, {0, 56}, {250, 86}, MyColor::GREEN);
    kit::OnClick(m->buyButton, [m] { m->OnClickBuyChest(); });
    Button* info = kit::IconButton(o, "Info", "icon/info", {1.0f, 1.0f}, {-36, -36}, 64, Color::FromHex(0xFFF3C4));
    kit::OnClick(info, [m] { m->OnClickChestInfo(); });
    // The index is kept: manager i belongs to chest i of the content.
    managers[i] = m;
  }
  return managers;
}

// Builds the scrolling list as viewport, content and list component. The rows go under the
// content, which ScrollView moves inside the viewport.
void BuildItemList(Scene& s, SceneObject& page) {
  // Alpha 0 lets the page show through; the object is there to carry the ScrollView and the
  // clipped area's size.
  Image* viewport = UIFactory::CreateImage(page, "Items", {}, Color(1, 1, 1, 0));
  kit::SetPlace(viewport, {0.5f, 0.0f}, {0, kListHeight * 0.5f}, {kPageWidth, kListHeight});
  auto* scroll = viewport->gameObject().AddComponent<ScrollView>();
  RectTransform* content = UIFactory::CreateRect(viewport->gameObject(), "Rows");
  scroll->SetContent(content);
  // The list places its rows itself: only those in view exist.
  auto* list = content->gameObject().AddComponent<ItemInventoryUI>();
  // The list works out where rows go from these measures, so rowSize must be the size RowTemplate
  // draws its back panel with. Both use kRowSize.
  list->rowSize = kRowSize;
  list->rowGap = kRowGap;
  list->paddingTop = 6.0f;
  list->itemInventorySlotPrefab = RowTemplate();
  // Until the first chest: what the page is for.
  RectTransform* empty = kit::Place(page, "EmptyItems", {0.5f, 0.0f}, {0, kListHeight * 0.5f}, {800, 400});
  // The hint is a child of the page and not of the scrolled content, so it stays put. Its centre
  // is that of the viewport, 375 above the page's bottom.
  kit::Picture(empty->gameObject(), "Chest", "chest/0", {0.5f, 0.5f}, {0, 70}, {200, 200}, Color(1, 1, 1, 0.55f));
  kit::Label(empty->gameObject(), "Text", "Open a chest to find items", 40, {0.5f, 0.5f}, {0, -90}, {800, 60},
             TextAlign::Center, Color::FromHex(0x6D5D4B), true);
  // The list gets the whole object, so picture and text can be switched together.
  list->emptyItem = &empty->gameObject();
  (void)s;
}

// One reveal slot: the item springs up on its frame with a flash behind it, its name below.
SlotInChestUI* BuildRevealSlot(SceneObject& parent, float x, const std::shared_ptr<AnimatorController>& ctrl) {
  // Body is a child of its own so that the clip can scale and turn picture, flash and badge
  // together while the name below keeps still and just fades in.
  RectTransform* rt = kit::Place(parent, "Slot", {0.5f, 0.5f}, {x, 0}, {190, 260});
  SceneObject& o = rt->gameObject();
  auto* slot = o.AddComponent<SlotInChestUI>();
  slot->slotCG = o.AddComponent<CanvasGroup>();
  // The reveal clip animates Body, Flash and Name but not this group, so playing the clip alone
  // does not make the slot visible.
  slot->slotCG->alpha = 0.0f;
  slot->slotCG->blocksRaycasts = false;
  RectTransform* body = kit::Place(o, "Body", {0.5f, 1.0f}, {0, -90}, {180, 180});
  // At 250 the flash is larger than the 172 frame and shows around it. Its colour starts at alpha
  // 0, which the clip's ColorA track raises.
  kit::Picture(body->gameObject(), "Flash", "fx/sparkle", {0.5f, 0.5f}, {0, 0}, {250, 250},
               Color(1.0f, 0.95f, 0.6f, 0.0f));
  slot->background = kit::Picture(body->gameObject(), "Background", "item/bg/0", {0.5f, 0.5f}, {0, 0}, {172, 172});
  slot->itemIcon = kit::Picture(body->gameObject(), "Icon", "", {0.5f, 0.5f}, {0, 2}, {126, 126});
  slot->rarityMark = Mark(body->gameObject(), {1.0f, 1.0f}, {-14, -14}, 50);
  Image* pill =
      kit::Panel(o, "Name", {0.5f, 0.0f}, {0, 30}, {188, 50}, Color(1.0f, 0.98f, 0.92f, 1.0f), "ui/panel", 24);
  pill->raycastTarget = false;
  // The clip's Alpha track on "Name" works on this group, so pill and text fade as one.
  pill->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  slot->itemName = kit::Label(pill->gameObject(), "Text", "", 28, {0.5f, 0.5f}, {0, 1}, {184, 46}, TextAlign::Center,
                              Color::White(), true);
  slot->animator = kit::Animate(o, ctrl);
  // Switched off last, once components, children and animator are in place. A slot has to be made
  // active before its reveal can play.
  o.SetActive(false);
  return slot;
}

// One controller for all the reveal slots. The item grows from nothing, overshoots and settles at
// 0.4; the flash peaks at 0.15 and is gone at 0.9, the clip's end; the name fades in from 0.2 to
// 0.5.
std::shared_ptr<AnimatorController> RevealController() {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip reveal("Reveal", 0.9f);
  reveal.Animate("Body", AnimProperty::Scale, AnimationCurve::Overshoot(0.0f, 0.0f, 0.4f, 1.0f, 0.35f))
      .Animate("Body", AnimProperty::Rotation, AnimationCurve::EaseInOut(0.0f, -25.0f, 0.4f, 0.0f))
      .Animate("Body/Flash", AnimProperty::ColorA,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 0.0f}, {0.15f, 1.0f}, {0.9f, 0.0f}}))
      .Animate("Body/Flash", AnimProperty::Rotation, AnimationCurve::Linear(0.0f, 0.0f, 0.9f, 90.0f))
      .Animate("Name", AnimProperty::Alpha, AnimationCurve::Linear(0.2f, 0.0f, 0.5f, 1.0f));
  // The trigger works from any state, so a slot that has already played can play again for the
  // next chest. Nothing leads out of Reveal, so the item stays shown after the clip.
  ctrl->AddState("Hidden").AddState("Reveal", std::move(reveal)).AnyStateOnTrigger("Reveal", "TriggerOn");
  return ctrl;
}

// Fills in the fields of a component that already sits on the panel's root. Shade, flare, title,
// chest, item slots and button are all children of that root, so hiding its group hides them
// together.
void BuildOpeningChest(Scene& s, OpeningChestUI* ui) {
  SceneObject& root = ui->gameObject();
  Image* shade = UIFactory::CreateImage(root, "Shade", {}, Color(0.04f, 0.07f, 0.13f, 0.86f));
  shade->raycastTarget = true;  // nothing behind the panel takes a touch while it is open
  ui->parrentCG = root.AddComponent<CanvasGroup>();
  ui->parrentCG->Hide();
  Image* flare =
      kit::Picture(root, "Flare", "fx/sunburst", {0.5f, 0.5f}, {0, 330}, {1000, 1000}, Color(1.0f, 0.86f, 0.4f, 0.75f));
  auto spinCtrl = std::make_shared<AnimatorController>();
  AnimationClip spin("Spin", 10.0f, true);
  // A full turn in 10 seconds at even speed. The end angle looks the same as the start, so the
  // loop has no visible jump.
  spin.Animate(AnimProperty::Rotation, AnimationCurve::Linear(0, 0, 10.0f, -360.0f));
  spinCtrl->AddState("Spin", std::move(spin));
  kit::Animate(flare->gameObject(), spinCtrl)->decorative = true;
  ui->flare = &flare->gameObject();
  // The flare waits inactive, and the panel keeps the object so that it can switch it on.
  ui->flare->SetActive(false);
  ui->chestName = kit::Label(root, "Title", "", 66, {0.5f, 0.5f}, {0, 760}, {900, 90}, TextAlign::Center,
                             Color::FromHex(0xFFE9A8), true);
  ui->chestIcon = kit::Picture(root, "Chest", "chest/0", {0.5f, 0.5f}, {0, 330}, {420, 420});
  // The chest hops, shakes and swells as it opens.
  auto chestCtrl = std::make_shared<AnimatorController>();
  AnimationClip open("Open", 0.8f);
  // The hop ends at y 330, the height at which the chest was placed above. Move one and the other
  // must follow, or the chest ends up off the centre of the flare. The shaking is over at 0.5,
  // while the swell from 0.85 to full size runs from 0.45 to the end.
  open.Animate(AnimProperty::Rotation,
               AnimationCurve(std::vector<Keyframe>{
                   {0.0f, 0.0f}, {0.1f, 9.0f}, {0.2f, -9.0f}, {0.3f, 7.0f}, {0.4f, -5.0f}, {0.5f, 0.0f}}))
      .Animate(AnimProperty::Scale, AnimationCurve::Overshoot(0.45f, 0.85f, 0.8f, 1.0f, 0.25f))
      .Animate(AnimProperty::PositionY,
               AnimationCurve(std::vector<Keyframe>{{0.0f, 280.0f}, {0.45f, 330.0f}, {0.8f, 330.0f}}));
  chestCtrl->AddState("Rest").AddState("Open", std::move(open)).AnyStateOnTrigger("Open", "TriggerOn");
  ui->chestAnimator = kit::Animate(ui->chestIcon->gameObject(), chestCtrl);
  ui->chestAnimator->decorative = true;
  RectTransform* items = kit::Place(root, "Items", {0.5f, 0.5f}, {0, -190}, {1000, 270});
  ui->itemUI = &items->gameObject();
  auto revealCtrl = RevealController();
  std::vector<SlotInChestUI*> slots;
  for (int i = 0; i < kRevealSlots; ++i) {
    // The five slots stand at -400, -200, 0, 200 and 400. At 190 wide they leave 10 between them
    // and reach 495, just inside the holder's half width of 500.
    slots.push_back(BuildRevealSlot(items->gameObject(), -400.0f + 200.0f * static_cast<float>(i), revealCtrl));
  }
  ui->slotInChestUIs = std::move(slots);
  // The same step as in the loop above; change both together.
  ui->slotSpacing = 200.0f;
  Button* ok = kit::TextButton(root, "OK", "OK", 56, {0.5f, 0.5f}, {0, -560}, {380, 150}, MyColor::GREEN);
  ui->okCG = kit::Group(ok->gameObject(), false);
  kit::OnClick(ok, [ui] { ui->OnClickOkButton(); });
  (void)s;
}

}  // namespace

void BuildItemScreens(Scene& s, SceneObject& itemPage, const GameContent& content) {
  // The skill icons that item rows and dialogs write as <sprite=2> to <sprite=7>.
  for (int k = 2; k <= 7; ++k) IconSet::Default().Set(k, "skill/" + std::to_string(k));

  // The object is both named and tagged with the class name, so other code can look it up by tag,
  // as is done for the player below.
  SceneObject* setObject = s.CreateObject(ChestSet::kClassName);
  setObject->SetTag(ChestSet::kClassName);
  setObject->AddComponent<ChestSet>()->chestSet = content.chests;

  const std::array<ChestManager*, ChestSet::CHESTS> managers = BuildChestShop(itemPage, content.chests);
  // The player has to be in the scene before this runs. If it is not found, nothing is reported:
  // the shop is still built, but no player receives the chest managers.
  if (SceneObject* p = s.FindWithTag(Player::kClassName)) {
    if (auto* player = p->GetComponent<Player>()) player->chestManagers = managers;
  }
  BuildItemList(s, itemPage);

  // One below the 19 that the link code panel gives its canvas.
  Canvas* canvas = UIFactory::CreateCanvas(s, "OpeningChestCanvas", 18);
  SceneObject* panel = &UIFactory::CreateRect(canvas->gameObject(), OpeningChestUI::kClassName)->gameObject();
  panel->SetTag(OpeningChestUI::kClassName);
  // The component is added first because the builder stores its pointers in it and the OK button's
  // handler captures it.
  BuildOpeningChest(s, panel->AddComponent<OpeningChestUI>());
}

}  // namespace verdant
