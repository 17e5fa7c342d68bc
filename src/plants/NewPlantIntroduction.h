#pragma once

#include "engine/SceneSingleton.h"
#include "garden/Plant.h"

namespace verdant {

class CanvasGroup;
class Image;
class RichText;

// The full-screen card that introduces the plant a level has just unlocked: a sunburst behind
// its showcase picture and its name. A tap hides it.
class NewPlantIntroduction : public SceneSingleton<NewPlantIntroduction> {
 public:
  static constexpr const char* kClassName = "NewPlantIntroduction";

  void ShowDialog(const PlantPtr& plant);
  void HideDialog();
  void OnClickHideDialog() { HideDialog(); }
  bool IsShown() const;

  SceneObject* sunburst = nullptr;
  CanvasGroup* thisCG = nullptr;
  Image* plantImage = nullptr;
  RichText* text = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace verdant
