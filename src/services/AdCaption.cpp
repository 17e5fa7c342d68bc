/*
 * Keeps a text equal to the Caption() of the placement it follows. Follow subscribes Refresh to
 * that placement's OnAvailabilityChanged, and Leave undoes it on a switch or on destruction.
 */
#include "services/AdCaption.h"

#include "engine/ui/RichText.h"
#include "services/GoogleAdsManager.h"

namespace verdant {

void AdCaption::Follow(GoogleAdsManager* placement) {
  if (placement != placement_.get()) {
    Leave();
    placement_ = placement;
    if (placement) placement->OnAvailabilityChanged.Add(this, &AdCaption::Refresh);
  }
  // Also runs for an unchanged placement, and for null, which empties the caption.
  Refresh();
}

void AdCaption::Refresh() {
  if (!text) return;
  GoogleAdsManager* p = placement_.get();
  const std::string caption = p ? p->Caption() : std::string();
  if (text->Text() != caption) text->SetText(caption);
}

void AdCaption::Leave() {
  if (GoogleAdsManager* p = placement_.get()) p->OnAvailabilityChanged.RemoveTarget(this);
  placement_.reset();
}

void AdCaption::OnStart() {
  if (placementOf) Follow(placementOf());
}

void AdCaption::OnDestroy() { Leave(); }

}  // namespace verdant
