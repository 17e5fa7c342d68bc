#pragma once

#include <string>
#include <vector>

namespace verdant {

// The picture and sound names the authored content refers to, each with the file and field
// that names it, so the game can check at start that every one exists in the asset manifests
// and say exactly which entry does not.
class ContentAssets {
 public:
  struct Ref {
    std::string name;   // "plant/3/4", "sfx/0_plant"
    std::string file;   // "plants.json"
    std::string field;  // "plants[3].stages[4]"
  };
  std::vector<Ref> pictures;
  std::vector<Ref> sounds;

  // While a Recording lives, the picture and sound names JsonFields reads on this thread are
  // added to `into` (GameContent::Load holds one for the whole load).
  class Recording {
   public:
    explicit Recording(ContentAssets& into);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

   private:
    ContentAssets* previous_;
  };

  // Records one name into the current recording, if any.
  static void AddPicture(Ref ref);
  static void AddSound(Ref ref);

 private:
  static ContentAssets*& Current();
};

}  // namespace verdant
