/*
 * Builds the leaderboard window as UI objects in a scene, from either local scores with dates or
 * ranked rows with names. Show and ShowRows turn their input into the same Line form and pass it
 * to Build, which removes an earlier panel and lays out the backdrop, frame, rows and close
 * button. No pointer to the window is stored: its root carries a tag, and Find and Close look it
 * up by that tag.
 */
#include "platform/gamesvc/LocalLeaderboardPanel.h"

#include <cmath>
#include <cstdio>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIFactory.h"

namespace verdant {
namespace {
constexpr Color kInk{0.20f, 0.16f, 0.12f, 1.0f};
constexpr Color kGoldInk{0.54f, 0.35f, 0.0f, 1.0f};
constexpr Color kPanel{1.0f, 0.97f, 0.88f, 1.0f};

RichText* Text(SceneObject& parent, const char* name, std::string_view text, float size, Vec2 anchor, Vec2 pos,
               Vec2 box, TextAlign align, Color color, bool bold) {
  RichText* t = UIFactory::CreateText(parent, name, text, size);
  t->gameObject().GetComponent<RectTransform>()->Place(anchor, pos, box);
  t->alignment = align;
  t->verticalAlignment = VerticalAlign::Middle;
  t->color = color;
  t->bold = bold;
  t->richText = false;  // scores and titles are shown as written
  return t;
}

// The border fractions are the same for each caller, and corner alone sets the drawn size of the
// edges: 64 for the panel, 24 for its rows.
Image* Sliced(SceneObject& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
              float corner) {
  Image* img = UIFactory::CreateImage(parent, name, sprite, color);
  img->gameObject().GetComponent<RectTransform>()->Place(anchor, pos, size);
  img->sliceBorder = {0.25f, 0.25f, 0.25f, 0.25f};
  img->sliceSize = {corner, corner, corner, corner};
  return img;
}
}  // namespace

std::string LocalLeaderboardPanel::GroupDigits(int64_t value) {
  const bool negative = value < 0;
  // Through the unsigned magnitude, so the most negative value has a sign too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is before index 1, with 6 left, and index 4, with 3 left, giving 1,234,567. The test on i
    // stops 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string LocalLeaderboardPanel::FormatDate(double timestamp) {
  // The upper bound is the last second of the year 9999, so the year fits four digits. NaN and
  // infinities must be turned away before the cast to an integer below, which is undefined for
  // them.
  if (!std::isfinite(timestamp) || timestamp < 0.0 || timestamp > 253402300799.0) return "-";
  // Days since 1970 to a civil date (proleptic Gregorian).
  const int64_t z = static_cast<int64_t>(std::floor(timestamp / 86400.0)) + 719468;
  // The calendar repeats every 400 years, which is 146097 days, so doe runs from 0 to 146096. The
  // range check above keeps z positive, so plain integer division is enough here.
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // Taking out the leap days passed so far makes each year 365 days long, so the division gives a
  // year of the era from 0 to 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Years are counted from 1 March here, which puts the leap day at the very end; mp is 0 for
  // March and 11 for February. Month lengths then follow the regular 153 days per five months.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the next civil year. Timestamp 0 gives z 719468, era 4, doe
  // 135080, yoe 369, doy 306 and mp 10, hence day 1, month 1 and year 369 + 1600 + 1 = 1970.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                static_cast<long long>(d));
  return buf;
}

// A tagged object that is already destroyed counts as no panel, so callers never act on one that
// is on its way out.
SceneObject* LocalLeaderboardPanel::Find(const Scene& scene) {
  SceneObject* o = scene.FindWithTag(kTag);
  return o && !o->IsDestroyed() ? o : nullptr;
}

// Does nothing when no panel is found, which lets Build call it unconditionally.
void LocalLeaderboardPanel::Close(Scene& scene) {
  if (SceneObject* o = Find(scene)) scene.Destroy(o);
}

SceneObject* LocalLeaderboardPanel::Show(Scene& scene, const std::string& title,
                                         const std::vector<LocalGameServices::Score>& scores) {
  std::vector<Line> lines;
  for (size_t i = 0; i < scores.size(); ++i) {
    // Ranks come from the position, so the scores must arrive best first. The empty name makes
    // Build use the layout with a date.
    lines.push_back({static_cast<int64_t>(i) + 1, "", scores[i].score, FormatDate(scores[i].timestamp), false});
  }
  return Build(scene, title, lines, "");
}

SceneObject* LocalLeaderboardPanel::ShowRows(Scene& scene, const std::string& title,
                                             const std::vector<LeaderboardRow>& rows, int64_t playerRank) {
  std::vector<Line> lines;
  // The rank is taken from the row, not its position, so a list around the player can start at 57,
  // say. The date stays empty because named rows do not show one.
  for (const LeaderboardRow& r : rows) lines.push_back({r.rank, r.name, r.score, "", r.isPlayer});
  return Build(scene, title, lines,
               playerRank > 0 ? "Your rank: " + GroupDigits(playerRank) : std::string("You have no score yet"));
}

SceneObject* LocalLeaderboardPanel::Build(Scene& scene, const std::string& title, const std::vector<Line>& scores,
                                          const std::string& footer) {
  // Removing an earlier panel first keeps repeated calls from stacking windows over each other.
  Close(scene);
  Canvas* canvas = UIFactory::CreateCanvas(scene, "LocalLeaderboard", kSortingOrder);
  SceneObject& root = canvas->gameObject();
  root.SetTag(kTag);
  Scene* owner = &scene;
  // Shared by the backdrop and the Close button. It captures the scene and finds the panel by tag
  // when pressed, so it holds no pointer to the objects it destroys; the scene must outlive the
  // panel.
  auto close = [owner] { Close(*owner); };

  Button* backdrop = UIFactory::CreateButton(root, "Backdrop");
  backdrop->gameObject().GetComponent<Image>()->color = Color(0.05f, 0.08f, 0.12f, 0.6f);
  // Both states have the same colour, so a press outside the panel closes it without the backdrop
  // changing its tint.
  backdrop->normalColor = backdrop->pressedColor = Color::White();
  backdrop->OnClick.Add(DelegateKey::Tagged(backdrop, 1), close);

  Image* panel = Sliced(root, "Panel", "ui/panel", {0.5f, 0.5f}, {0, 0}, {940, 1400}, kPanel, 64);
  panel->raycastTarget = true;  // a press on the panel stays on it
  SceneObject& p = panel->gameObject();
  UIFactory::CreateImage(p, "Trophy", "icon/leaderboard")
      ->gameObject()
      .GetComponent<RectTransform>()
      ->Place({0.5f, 1.0f}, {0, -110}, {130, 130});
  Text(p, "Title", "Leaderboard", 60, {0.5f, 1.0f}, {0, -225}, {840, 80}, TextAlign::Center, kInk, true);
  Text(p, "Board", title, 40, {0.5f, 1.0f}, {0, -290}, {840, 56}, TextAlign::Center, kGoldInk, true);

  constexpr float kRowTop = -370.0f;
  // At 78 the tenth row is placed at -370 - 9 * 78 = -1072, and the rank line, 250 above the
  // bottom of a panel 1400 high, at -1150. At 84 that row would be at -1126, only 24 from the
  // line. A taller row, a larger step or more than ten rows needs this sum done again.
  const float kRowStep = footer.empty() ? 84.0f : 78.0f;  // ten rows and the rank line fit
  if (scores.empty()) {
    Text(p, "Empty", "No scores yet", 42, {0.5f, 1.0f}, {0, kRowTop - 2 * kRowStep}, {840, 60}, TextAlign::Center, kInk,
         false);
  }
  for (size_t i = 0; i < scores.size(); ++i) {
    const float y = kRowTop - kRowStep * static_cast<float>(i);
    // Narrower than the panel inside its frame.
    const Color tint = scores[i].isPlayer ? Color(1.0f, 0.9f, 0.55f, 1.0f)
                       : i % 2 == 0       ? Color(1, 1, 1, 0.95f)
                                          : Color(0.95f, 0.93f, 0.86f, 0.95f);
    Image* row = Sliced(p, "Row", "ui/slot", {0.5f, 1.0f}, {0, y}, {800, 74}, tint, 24);
    row->raycastTarget = false;
    SceneObject& r = row->gameObject();
    Text(r, "Rank", std::to_string(scores[i].rank) + ".", 38, {0.0f, 0.5f}, {70, 0}, {100, 60}, TextAlign::Center, kInk,
         true);
    // An empty name selects the local layout, with the score on the left and the date on the
    // right. Named rows put the name on the left and move the score to the right in a narrower
    // box.
    if (scores[i].name.empty()) {
      Text(r, "Score", GroupDigits(scores[i].score), 38, {0.0f, 0.5f}, {400, 0}, {480, 60}, TextAlign::Left, kGoldInk,
           true);
      Text(r, "Date", scores[i].right, 32, {1.0f, 0.5f}, {-150, 0}, {220, 60}, TextAlign::Right, kInk, false);
    } else {
      Text(r, "Name", scores[i].name, 34, {0.0f, 0.5f}, {330, 0}, {340, 60}, TextAlign::Left, kInk, scores[i].isPlayer);
      Text(r, "Score", GroupDigits(scores[i].score), 36, {1.0f, 0.5f}, {-170, 0}, {300, 60}, TextAlign::Right, kGoldInk,
           true);
    }
  }

  if (!footer.empty()) {
    Text(p, "PlayerRank", footer, 42, {0.5f, 0.0f}, {0, 250}, {840, 60}, TextAlign::Center, kGoldInk, true);
  }
  Button* ok = UIFactory::CreateButton(p, "Close", "ui/button", "Close", 48);
  ok->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 150}, {360, 120});
  Image* okImage = ok->gameObject().GetComponent<Image>();
  okImage->color = Color(0.086f, 0.718f, 0.188f, 1.0f);
  okImage->sliceBorder = {0.3f, 0.3f, 0.3f, 0.3f};
  okImage->sliceSize = {40, 40, 40, 40};
  // The label is looked up by its object name; if it is not found, the button keeps the text style
  // it was created with.
  if (SceneObject* label = ok->gameObject().FindChild("Label")) {
    auto* t = label->GetComponent<RichText>();
    t->color = Color(1.0f, 0.98f, 0.92f, 1.0f);
    t->bold = true;
  }
  ok->OnClick.Add(DelegateKey::Tagged(ok, 1), close);
  // This is the tagged root, which the next Show, ShowRows or Close destroys, so callers should
  // not hold on to the pointer.
  return &root;
}

}  // namespace verdant
