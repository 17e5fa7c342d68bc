/*
 * Plays the part of a rewarded-ad network with a small state machine driven by Poll. StartLoad and
 * StartShow only change states and queue events; Poll then answers loads that are due, runs the
 * showing card's countdown and calls the handlers from the queue, so no handler runs inside the
 * call that caused it. While showing_ is set, HandleInput takes all input and Draw covers the
 * screen. Time comes in through the realTime arguments, and -1 in a start or due time means that
 * no poll has seen it yet.
 */
#include "platform/ads/LocalAdSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "platform/ads/LocalRewardedAd.h"

namespace verdant {
namespace {

constexpr Color kShade{0.04f, 0.06f, 0.10f, 0.96f};
constexpr Color kCard{0.99f, 0.96f, 0.86f, 1.0f};
constexpr Color kInk{0.20f, 0.16f, 0.12f, 1.0f};
constexpr Color kGreen{0.30f, 0.69f, 0.31f, 1.0f};
constexpr Color kTrack{0.85f, 0.82f, 0.72f, 1.0f};

// The measured width places the text around centreX; top is its upper edge, not its middle.
void CentredText(Renderer& r, std::string_view text, float centreX, float top, float size, Color color, bool bold) {
  const Vec2 m = r.MeasureText(text, size, bold);
  TextDraw t;
  t.text = text;
  t.position = {centreX - m.x * 0.5f, top};
  t.pixelSize = size;
  t.color = color;
  t.bold = bold;
  r.DrawText(t);
}

}  // namespace

LocalAdSdk::LocalAdSdk(Settings settings) : settings_(settings) {}

// Callers share ownership of the advertisements and may keep them longer than this object, so each
// one still alive drops its pointer back here.
LocalAdSdk::~LocalAdSdk() {
  for (auto& w : ads_) {
    if (auto ad = w.lock()) ad->Detach();
  }
}

void LocalAdSdk::Initialize(const std::string& id) {
  initialized = true;
  appId = id;
}

std::shared_ptr<RewardedAd> LocalAdSdk::CreateRewardedAd(const std::string& adUnitId) {
  auto ad = std::make_shared<LocalRewardedAd>(*this, adUnitId);
  createdUnits.push_back(adUnitId);
  // The list holds weak pointers, so it keeps no advertisement alive; entries whose owners have
  // let go are cleared at each creation.
  std::erase_if(ads_, [](const std::weak_ptr<LocalRewardedAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

void LocalAdSdk::FailLoads(int count, std::string message) {
  for (int i = 0; i < count; ++i) loadFailures_.push_back(message);
}

void LocalAdSdk::Queue(const std::shared_ptr<LocalRewardedAd>& ad, Event event, std::string message) {
  events_.push_back({ad, event, std::move(message)});
}

void LocalAdSdk::Emit(const std::shared_ptr<RewardedAd>& ad, Event event, std::string message) {
  auto local = std::dynamic_pointer_cast<LocalRewardedAd>(ad);
  // An advertisement of another RewardedAd class fails the cast, and its event is dropped.
  if (local) Queue(local, event, std::move(message));
}

void LocalAdSdk::StartLoad(LocalRewardedAd& ad) {
  ++loadsStarted;
  ad.state = LocalRewardedAd::State::Loading;
  ad.loadDueAt = -1.0;  // the next poll starts the clock
}

void LocalAdSdk::StartShow(LocalRewardedAd& ad) {
  // Returning before the state changes leaves a refused advertisement loaded, so it can be shown
  // later.
  if (showing_) return;  // one card at a time
  ad.state = LocalRewardedAd::State::Used;
  auto self = ad.shared_from_this();
  Queue(self, Event::Opening);
  // The scripted failure serves one show. As showing_ is never set on this path, no card is drawn
  // and no closed event follows.
  if (!failShow_.empty()) {
    Queue(self, Event::FailedToShow, failShow_);
    failShow_.clear();
    return;
  }
  showing_ = self;
  shownAt_ = -1.0;
  earned_ = false;
}

void LocalAdSdk::Close() {
  if (!showing_) return;
  // The event takes its own reference before the reset. In the other order the queue would get a
  // null advertisement, which Poll dereferences.
  Queue(showing_, Event::Closed);
  showing_.reset();
}

std::string LocalAdSdk::CountdownText(double realTime) const {
  if (earned_) return "Reward earned";
  // Until the first poll stamps shownAt_, the countdown stands at its full length.
  const double start = shownAt_ < 0.0 ? realTime : shownAt_;
  const double left = std::max(0.0, settings_.rewardSeconds - (realTime - start));
  // The tiny subtraction keeps rounding noise from adding a second: 4.0000000001 seconds left
  // reads as 4, while 4.2 reads as 5.
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-9))) + " s";
}

bool LocalAdSdk::Busy() const {
  if (showing_ || !events_.empty()) return true;
  for (const auto& w : ads_) {
    const auto ad = w.lock();
    if (ad && ad->state == LocalRewardedAd::State::Loading) return true;
  }
  return false;
}

void LocalAdSdk::Poll(double realTime) {
  lastRealTime_ = realTime;
  // Loads answer once their time has come.
  for (auto& w : ads_) {
    auto ad = w.lock();
    if (!ad || ad->state != LocalRewardedAd::State::Loading) continue;
    // The first poll after StartLoad sets the due time: polled at 12.5 with a one-second load, it
    // is 13.5. With a load time of zero the code falls through and answers in this same poll.
    if (ad->loadDueAt < 0.0) {
      ad->loadDueAt = realTime + settings_.loadSeconds;
      if (settings_.loadSeconds > 0.0) continue;
    }
    if (realTime + 1e-9 < ad->loadDueAt) continue;
    if (!loadFailures_.empty()) {
      // A failed load goes back to Idle and uses up one scripted message, so FailLoads(2) fails
      // two loads and the third succeeds.
      ad->state = LocalRewardedAd::State::Idle;
      Queue(ad, Event::FailedToLoad, loadFailures_.front());
      loadFailures_.pop_front();
    } else {
      ad->state = LocalRewardedAd::State::Loaded;
      Queue(ad, Event::Loaded);
    }
  }
  // The card's countdown.
  if (showing_) {
    if (shownAt_ < 0.0) shownAt_ = realTime;
    // The earned_ flag limits the reward to one event per showing, and the small tolerance stops
    // rounding from delaying it by a poll.
    if (!earned_ && realTime - shownAt_ + 1e-9 >= settings_.rewardSeconds) {
      earned_ = true;
      Queue(showing_, Event::Earned);
    }
  }
  // Deliver what is due; events a handler causes wait for the next poll.
  std::deque<Pending> due;
  // Swapping empties events_ before any handler runs, so a handler can queue more without
  // disturbing this loop. Each entry's shared pointer keeps its advertisement alive through the
  // call.
  due.swap(events_);
  for (Pending& p : due) {
    LocalRewardedAd& ad = *p.ad;
    switch (p.event) {
      case Event::Loaded:
        if (ad.OnAdLoaded) ad.OnAdLoaded();
        break;
      case Event::FailedToLoad:
        if (ad.OnAdFailedToLoad) ad.OnAdFailedToLoad(p.message);
        break;
      case Event::Opening:
        if (ad.OnAdOpening) ad.OnAdOpening();
        break;
      case Event::Closed:
        if (ad.OnAdClosed) ad.OnAdClosed();
        break;
      case Event::Earned:
        if (ad.OnUserEarnedReward) ad.OnUserEarnedReward();
        break;
      case Event::FailedToShow:
        if (ad.OnAdFailedToShow) ad.OnAdFailedToShow(p.message);
        break;
    }
  }
}

Rect LocalAdSdk::CloseButton(Vec2 screen) {
  // The side is 11% of the shorter screen edge, but at least 44 pixels. On 540 by 960 it is 59.4,
  // with a margin of about 20.8 from the top and right edges.
  const float s = std::max(44.0f, std::min(screen.x, screen.y) * 0.11f);
  return {screen.x - s - s * 0.35f, s * 0.35f, s, s};
}

bool LocalAdSdk::HandleInput(const Input& input, Vec2 screenSize, double realTime) {
  (void)realTime;
  if (!showing_) return false;
  // Only the close button does anything; every other touch, and Back, is swallowed.
  const Rect close = CloseButton(screenSize);
  // If one tap arrives both as pointer and as touch, the second Close finds nothing showing and
  // returns, so only one closed event is queued.
  if (input.GetPointerUp() && close.Contains(input.PointerPosition())) Close();
  if (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Ended &&
      close.Contains(input.GetTouch(0).position)) {
    Close();
  }
  return true;
}

void LocalAdSdk::Draw(Renderer& r, double realTime) {
  if (!showing_) return;
  const Vec2 screen = r.OutputSize();
  const float u = std::min(screen.x / 540.0f, screen.y / 960.0f);  // one unit at the reference size
  r.DrawRect({0, 0, screen.x, screen.y}, kShade);

  // The card in the middle.
  const float cw = std::min(screen.x - 40.0f * u, 460.0f * u);
  // At the reference size u is 1, so the card is 460 wide and 620 high, and its top lies at (960 -
  // 620) / 2 + 20 = 190.
  const float ch = std::min(screen.y - 200.0f * u, 620.0f * u);
  const float cx = screen.x * 0.5f;
  const float top = (screen.y - ch) * 0.5f + 20.0f * u;
  SpriteDraw card;
  card.sprite = "ui/panel";
  card.center = {cx, top + ch * 0.5f};
  card.size = {cw, ch};
  card.color = kCard;
  card.sliceBorder = {0.3f, 0.3f, 0.3f, 0.3f};
  card.sliceSize = {28 * u, 28 * u, 28 * u, 28 * u};
  r.DrawSprite(card);

  // A turning sunburst behind a gift: something moves while the "video" plays.
  const float spin = static_cast<float>(std::fmod(realTime * 30.0, 360.0));
  SpriteDraw burst;
  burst.sprite = "fx/sunburst";
  burst.center = {cx, top + ch * 0.42f};
  burst.size = {cw * 0.8f, cw * 0.8f};
  // The angle grows by 30 a second and wraps at 360, one turn in twelve seconds. It is wrapped as
  // a double before narrowing, so a long running time does not make the motion jerky.
  burst.rotation = -spin;
  burst.color = Color(1.0f, 0.85f, 0.35f, 0.75f);
  r.DrawSprite(burst);
  SpriteDraw gift;
  gift.sprite = "icon/gift";
  gift.center = burst.center;
  gift.size = {cw * 0.38f, cw * 0.38f};
  r.DrawSprite(gift);

  CentredText(r, "Advertisement", cx, top + 38.0f * u, 22.0f * u, Color(0.45f, 0.40f, 0.33f, 1.0f), false);
  CentredText(r, "Garden Goods Market", cx, top + 66.0f * u, 30.0f * u, kInk, true);
  CentredText(r, "Fresh seeds every day!", cx, top + ch * 0.72f, 24.0f * u, kInk, false);

  // Progress of the reward and its countdown.
  const double start = shownAt_ < 0.0 ? realTime : shownAt_;
  // A reward time of zero would divide by zero, so the bar is simply full.
  const float done = settings_.rewardSeconds <= 0.0
                         ? 1.0f
                         : static_cast<float>(std::clamp((realTime - start) / settings_.rewardSeconds, 0.0, 1.0));
  const float barW = cw * 0.78f;
  const float barY = top + ch * 0.82f;
  r.DrawRect({cx - barW * 0.5f, barY, barW, 14.0f * u}, kTrack);
  r.DrawRect({cx - barW * 0.5f, barY, barW * (earned_ ? 1.0f : done), 14.0f * u}, kGreen);
  const std::string countdown = CountdownText(realTime);
  CentredText(r, countdown, cx, barY + 24.0f * u, 26.0f * u, earned_ ? kGreen : kInk, true);

  // The close button, always there.
  const Rect close = CloseButton(screen);
  SpriteDraw back;
  back.sprite = "ui/button_round";
  back.center = {close.x + close.w * 0.5f, close.y + close.h * 0.5f};
  back.size = {close.w, close.h};
  back.color = Color(1.0f, 0.88f, 0.88f, 1.0f);
  r.DrawSprite(back);
  SpriteDraw cross;
  cross.sprite = "icon/close";
  cross.center = back.center;
  cross.size = {close.w * 0.6f, close.h * 0.6f};
  r.DrawSprite(cross);
}

}  // namespace verdant
