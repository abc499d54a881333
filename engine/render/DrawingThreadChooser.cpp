#include "engine/render/internal/DrawingThreadChooser.h"

#include <algorithm>

namespace eng {

namespace {

// How much of a new measurement enters the running figures: a few frames' worth, so that one
// frame held up by the system moves the choice without ruling it.
constexpr double NEWEST_WEIGHT = 0.25;

void enter(double& figure, double newest, bool replace) {
  figure = replace || figure <= 0 ? newest : figure + (newest - figure) * NEWEST_WEIGHT;
}

}  // namespace

double DrawingThreadChooser::Figures::share(int64_t cost) const {
  const double drawing = static_cast<double>(cost) * nanosPerUnit;
  const auto budget = static_cast<double>(std::chrono::nanoseconds(BUDGET).count());
  const auto scaledBudget = static_cast<double>(std::chrono::nanoseconds(SCALED_BUDGET).count());
  return std::max(drawing / budget, (drawing + scalingNanos) / scaledBudget);
}

DrawingThreadChooser::DrawingThreadChooser(int threads) : most(std::max(1, threads)) {}

void DrawingThreadChooser::take(int threads) {
  current = threads;
  figuresOf(threads).stale = true;
  busyFrames = 0;
  calmFrames = 0;
  framesTogether = 0;
}

int DrawingThreadChooser::choose(int64_t cost) {
  if (most == 1) return 1;
  // Until a frame was drawn on one thread, from what all of them took, which is more.
  const double aloneShare = (alone.nanosPerUnit > 0 ? alone : together).share(cost);
  if (current == 1) {
    busyFrames = aloneShare > 1 ? busyFrames + 1 : 0;
    if (busyFrames >= BUSY_FRAMES || aloneShare > FAR_OVER) {
      // A trial that fails waits twice as long for the next; one that holds starts afresh.
      trialWait = onTrial ? std::min(trialWait * 2, LONGEST_TRIAL_WAIT) : TRIAL_FRAMES;
      onTrial = false;
      take(most);
    } else if (onTrial && busyFrames == 0) {
      onTrial = false;
      trialWait = TRIAL_FRAMES;
    }
    return current;
  }
  calmFrames = aloneShare <= CALM_SHARE ? calmFrames + 1 : 0;
  ++framesTogether;
  if (calmFrames >= CALM_FRAMES) {
    take(1);
  } else if (framesTogether >= trialWait && together.share(cost) <= FAR_OVER) {
    onTrial = true;
    take(1);
  }
  return current;
}

void DrawingThreadChooser::drawn(int threads, int64_t cost, std::chrono::nanoseconds work) {
  if (threads < 1 || cost <= 0 || work.count() <= 0) return;
  if (firstFrame) {
    firstFrame = false;
    return;
  }
  Figures& f = figuresOf(threads);
  enter(f.nanosPerUnit, static_cast<double>(work.count()) / static_cast<double>(cost), f.stale);
  if (f.stale) f.scalingNanos = 0;
  f.stale = false;
}

void DrawingThreadChooser::scaled(int threads, std::chrono::nanoseconds work) {
  if (threads < 1 || work.count() <= 0) return;
  Figures& f = figuresOf(threads);
  enter(f.scalingNanos, static_cast<double>(work.count()), false);
}

}  // namespace eng
