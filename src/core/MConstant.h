#pragma once

#include <cstdint>

namespace verdant {

// Named constants and preference keys shared across the game.
struct MConstant {
  static constexpr int32_t ITEM_INVENTORY_COUNT = 18;  // item kinds, hence material items
  static constexpr int32_t ITEM_MAX_LEVELS = 30;
  static constexpr int32_t ITEM_MAX_STARS = 5;
  static constexpr int32_t REWARD_SLOT_COUNT = 10;
  static constexpr int32_t RUBY_REWARD_MAX = 40;
  static constexpr int32_t RUBY_REWARD_MIN = 60;
  static constexpr int32_t WHEEL_REWARD = 10;  // jackpot growth per ordinary wheel prize
  static constexpr int32_t LEVELUP_RUBY_REWARD = 20;
  static constexpr int32_t FREEZE_PLANT_TIME = 60;      // seconds of the shop's buy cooldown
  static constexpr int32_t MAXIMUM_ITEM_IN_GARDEN = 4;  // copies of one item id hanging at once

  static constexpr const char* START_TIMESTAMPS = "StartTimestamp";
  static constexpr const char* SFX_VOLUME = "SFXVolume";
  static constexpr const char* BACKGROUND_SOUND_VOLUME = "BackgroundSoundVolume";
  static constexpr const char* BACKGROUND_SOUND_ID = "BackgroundSoundID";
  static constexpr const char* PP_GUIDE = "PPGuide";
  static constexpr const char* LOGIN_GPS = "LOGIN_GPS";
  // How amounts are written (a Notation value); missing means the game's own short form.
  static constexpr const char* NUMBER_NOTATION = "NumberNotation";
};

}  // namespace verdant
