#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace verdant {

class Animator;
class Pool;
class RichText;

// A floating profit text: the gold and experience of a tap rising from the slot. Lives 1.1 s,
// then parks itself back on the pool's stack.
class ClickedProfit : public Component {
 public:
  static constexpr float LIFETIME = 1.1f;  // seconds of game time

  void SetGoldnExp(std::string_view gold, std::string_view exp);
  void SetGoldText(std::string_view gold);
  void SetExpText(std::string_view exp);
  void DisableParrent();

  RichText* gold = nullptr;
  RichText* exp = nullptr;
  Animator* animator = nullptr;
  SceneObject* parrent = nullptr;  // the root of this effect
  Pool* profitPool = nullptr;
  // Where the pool showed it and the amounts it shows, so later taps of the same plant can add to it.
  Vec2 origin{};
  int64_t goldAmount = 0;
  int64_t expAmount = 0;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string goldBuilder_;
  std::string expBuilder_;
};

}  // namespace verdant
