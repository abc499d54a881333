/*
 * Counts a shown value up to its target; a target at or below the start is reached on the first
 * step.
 */
#include "stage/ResultSupportGauge.h"

ResultSupportGauge::ResultSupportGauge(int oldPercent, int targetPercent)
    : oldPercent(oldPercent), target(targetPercent), shown(static_cast<float>(oldPercent)) {}

void ResultSupportGauge::step() {
  if (done) return;
  shown += static_cast<float>(target - oldPercent) * 0.01f;
  if (shown >= static_cast<float>(target)) {
    shown = static_cast<float>(target);
    done = true;
  }
}
