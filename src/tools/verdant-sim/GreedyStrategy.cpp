/*
 * Plays by estimated return: each call of Act takes at most one kind of step, trying free gains
 * and boosters first, then tending, rubies and gold, and the wheel advert last. An IncomeModel
 * built from the current game rates the purchases. If the best gold purchase is out of reach, the
 * strategy saves for it, remembering the situation and the gold it needs so that later calls can
 * skip the rating until either changes enough.
 */
#include "GreedyStrategy.h"

#include "IncomeModel.h"
#include "SimGame.h"

namespace verdant {
namespace {

const char* const kUsedBoosters[] = {"watering", "fertilizer", "pesticide"};

const bool registered = StrategyRegistry::Add(
    "greedy", "best gain in gold/s per gold spent; rubies on the best chest per ruby; every booster and butterfly",
    [](const StrategySettings& s) { return std::make_unique<GreedyStrategy>(s); });

}  // namespace

IncomeModel GreedyStrategy::Model(const SimGame& game) const {
  // Butterfly income is the average over the whole run so far; at time zero 1.0 stands in to avoid
  // dividing by zero.
  const double played = game.Now() > 0.0 ? game.Now() : 1.0;
  const double butterflyRate = static_cast<double>(game.GoldGainedFrom(GainSource::Butterflies)) / played;
  return IncomeModel(game, butterflyRate, settings_.awaySeconds, settings_.awayCycle, settings_.Uses("watering"),
                     settings_.Uses("fertilizer"), settings_.Uses("pesticide"));
}

GreedyStrategy::Situation GreedyStrategy::Now(const SimGame& game) const {
  return Situation{game.Level(),     game.PlantsPlanted(), game.Rows(),      game.Items(),
                   game.HungItems(), game.Ruby(),          game.Purchases(), tended_};
}

bool GreedyStrategy::Act(SimGame& game) { return Play(game) || game.WatchWheelAdvert(); }

bool GreedyStrategy::Play(SimGame& game) {
  if (Claim(game) || Collect(game) || UseBoosters(game)) return true;
  const Situation now = Now(game);
  // Nothing that Situation records has changed and the target is still too dear, so rating again
  // is skipped. An awaitedGold_ of 0 sets no target, and the rating is then repeated.
  if (now == waited_ && game.Gold() < awaitedGold_) return false;
  const IncomeModel model = Model(game);
  if (Tend(game, [&](int32_t id, int32_t level) { return model.ItemGain(id, level); })) {
    // Part of Situation, so tending ends a wait even when the other figures stay the same.
    ++tended_;
    return true;
  }
  if (SpendRubies(game, model) || SpendGold(game, model)) return true;
  waited_ = now;
  return false;
}

bool GreedyStrategy::UseBoosters(SimGame& game) {
  if (game.PlantsPlanted() == 0) return false;
  for (int32_t i = 0; i < 3; ++i) {
    if (settings_.Uses(kUsedBoosters[i]) && game.UseBooster(i)) return true;
  }
  return false;
}

bool GreedyStrategy::SpendRubies(SimGame& game, const IncomeModel& model) {
  if (!settings_.Uses("chests")) return false;
  int64_t cheapest = -1;
  for (int32_t c = 0; c < game.ChestCount(); ++c) {
    if (cheapest < 0 || game.ChestPrice(c) < cheapest) cheapest = game.ChestPrice(c);
  }
  if (game.Ruby() < cheapest) return false;
  int32_t best = -1;
  double bestGain = 0.0;
  for (int32_t c = 0; c < game.ChestCount(); ++c) {
    const double g = model.ChestGainPerRuby(c);
    if (g > bestGain) {
      best = c;
      bestGain = g;
    }
  }
  // Saves for the best chest instead of settling for a lesser one: with 20 rubies, a chest at 50
  // gaining 2 per ruby blocks one at 10 gaining 1.
  return best >= 0 && game.Ruby() >= game.ChestPrice(best) && game.BuyChest(best);
}

bool GreedyStrategy::SpendGold(SimGame& game, const IncomeModel& model) {
  enum class Kind { Plant, Row, Booster };
  struct Choice {
    Kind kind = Kind::Plant;
    int32_t id = -1;
    double ratio = 0.0;
    bool pressable = false;
  } best;
  auto consider = [&](Kind kind, int32_t id, double gain, double cost, bool pressable) {
    if (gain <= 0.0 || cost <= 0.0) return;
    const double ratio = gain / cost;
    // Affordability plays no part in the ranking; pressable is only carried along. A tie keeps the
    // earlier candidate.
    if (best.id < 0 || ratio > best.ratio) best = Choice{kind, id, ratio, pressable};
  };
  const std::vector<SimGame::PlantOffer> offers = game.PlantOffers();
  const bool room = game.EmptyPlantSlots() > 0;
  // The best new plant a free slot (or a new row) could take.
  int32_t bestNew = -1;
  double bestNewGain = 0.0;
  int64_t bestNewPrice = 0;
  for (const SimGame::PlantOffer& o : offers) {
    if (!o.unlocked || o.frozen) continue;
    const double gain = model.PlantGain(o.id);
    if (o.level == 0) {
      // The bestNew test comes first because bestNewPrice is still 0 until a plant has been
      // chosen.
      if (bestNew < 0 || gain / static_cast<double>(o.price) > bestNewGain / static_cast<double>(bestNewPrice)) {
        bestNew = o.id;
        bestNewGain = gain;
        bestNewPrice = o.price;
      }
      if (room) consider(Kind::Plant, o.id, gain, static_cast<double>(o.price), o.pressable);
    } else if (o.level < 40) {
      consider(Kind::Plant, o.id, gain, static_cast<double>(o.price), o.pressable);
    }
  }
  // A row earns nothing itself, so it is rated by the plant it makes room for: row 300, plant 200
  // and gain 5 give 5 / 500 = 0.01. Only the row's own price must be in hand, as the plant is a
  // later purchase.
  if (!room && bestNew >= 0 && game.Level() >= game.NextRowLevel()) {
    const int64_t price = game.NextRowPrice();
    consider(Kind::Row, 0, bestNewGain, static_cast<double>(price + bestNewPrice), game.Gold() >= price);
  }
  const std::vector<SimGame::BoosterView> boosters = game.Boosters();
  for (int32_t i = 0; i < static_cast<int32_t>(boosters.size()); ++i) {
    consider(Kind::Booster, i, model.BoosterGain(i), static_cast<double>(boosters[i].upgradeCost),
             boosters[i].upgradable);
  }
  // Clears the previous target, so that only a choice made in this call can cause waiting.
  awaitedGold_ = 0;
  if (best.id < 0) return false;
  if (!best.pressable) {  // saving up for the best one
    // Indexing by best.id relies on PlantOffers listing each plant at the position of its id.
    awaitedGold_ = best.kind == Kind::Plant ? offers[best.id].price
                   : best.kind == Kind::Row ? game.NextRowPrice()
                                            : boosters[best.id].upgradeCost;
    return false;
  }
  switch (best.kind) {
    case Kind::Plant: return offers[best.id].level == 0 ? game.BuyPlant(best.id) : game.UpgradePlant(best.id);
    case Kind::Row: return game.ExpandGarden();
    case Kind::Booster: return game.UpgradeBooster(best.id);
  }
  return false;
}

}  // namespace verdant
