/*
 * Holds the steps strategies share and the registry that creates strategies by name. Claim,
 * Collect and Tend each return true as soon as one press succeeds, so a caller repeats them until
 * they return false.
 */
#include "Strategy.h"

#include <map>

#include "SimGame.h"

namespace verdant {
namespace {

struct Entry {
  std::string description;
  StrategyRegistry::Factory factory;
};

// Built on first use, so registrations made during static initialization work in whatever order
// the source files are initialized.
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}

}  // namespace

bool Strategy::Claim(SimGame& game) {
  if (game.CloseDialogs()) return true;
  return game.ClaimLevelUp(settings_.adverts);
}

// The "butterflies" setting also governs opening stored rewards; the wheel is tried regardless.
bool Strategy::Collect(SimGame& game) {
  if (settings_.Uses("butterflies")) {
    if (game.CatchButterflies()) return true;
    if (game.OpenReward(settings_.adverts)) return true;
  }
  return game.SpinWheel();
}

// Upgrades hanging items before filling a free slot with the hangable item that value rates
// highest; on a tie the earlier row wins.
bool Strategy::Tend(SimGame& game, const std::function<double(int32_t, int32_t)>& value) {
  if (!settings_.Uses("chests")) return false;
  const std::vector<SimGame::ItemRow> rows = game.ItemRows();
  for (const SimGame::ItemRow& r : rows) {
    if (!r.hanging || !r.upgradable || stuckUpgrades_.count({r.itemId, r.level})) continue;
    if (game.UpgradeItem(r.row)) return true;
    // Keyed by level as well, so the item is tried again once its level changes.
    stuckUpgrades_.insert({r.itemId, r.level});  // offered, but it upgrades nothing: not again
  }
  if (game.FreeItemSlots() == 0) return false;
  const SimGame::ItemRow* best = nullptr;
  double bestValue = 0.0;
  for (const SimGame::ItemRow& r : rows) {
    if (!r.hangable) continue;
    const double v = value(r.itemId, r.level);
    if (!best || v > bestValue) {
      best = &r;
      bestValue = v;
    }
  }
  return best && game.HangItem(best->row);
}

// A name registered twice keeps the later entry.
bool StrategyRegistry::Add(const std::string& name, std::string description, Factory factory) {
  Table()[name] = Entry{std::move(description), std::move(factory)};
  return true;
}

std::unique_ptr<Strategy> StrategyRegistry::Create(const std::string& name, const StrategySettings& settings) {
  const auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.factory(settings);
}

std::vector<std::string> StrategyRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : Table()) out.push_back(name);
  return out;
}

std::string StrategyRegistry::Describe(const std::string& name) {
  const auto it = Table().find(name);
  return it == Table().end() ? std::string() : it->second.description;
}

}  // namespace verdant
