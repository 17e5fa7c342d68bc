/*
 * Keeps one pointer per thread to the ContentAssets being filled, and drops names when it is null.
 */
#include "scene/ContentAssets.h"

#include <utility>

namespace verdant {

ContentAssets*& ContentAssets::Current() {
  thread_local ContentAssets* current = nullptr;
  return current;
}

ContentAssets::Recording::Recording(ContentAssets& into) : previous_(Current()) { Current() = &into; }

// Putting the outer pointer back lets recordings nest, as long as they end innermost first.
ContentAssets::Recording::~Recording() { Current() = previous_; }

void ContentAssets::AddPicture(Ref ref) {
  if (ContentAssets* c = Current()) c->pictures.push_back(std::move(ref));
}

void ContentAssets::AddSound(Ref ref) {
  if (ContentAssets* c = Current()) c->sounds.push_back(std::move(ref));
}

}  // namespace verdant
