#pragma once

#include <climits>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/widgets/SwipeContent.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class SwipeContentNode;

// An endless horizontal carousel: the centre page flanked by its two neighbours, which slide
// in as the finger drags the row. A drag beyond half a page turns it by one page (with
// "page_flick.mp3" and the new centre page's callback); a shorter one slides back in 0.1 s.
// The three live pages are its children; the window's origin is the centre page's centre.
class SwipeWindow : public eng::Node {
 public:
  static constexpr int NO_TOUCH = INT_MAX;
  static constexpr float SLIDE_TIME = 0.1f;

  // Null for an empty list or a start index outside it. With ownListener the window takes its
  // touches itself; with activate the centre page's callback runs once at creation.
  static SwipeWindow* create(const std::vector<SwipeContent>& pages, int startIndex,
                             bool ownListener, bool activate);
  using eng::Node::init;
  bool init(const std::vector<SwipeContent>& pages, int startIndex, bool ownListener,
            bool activate);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);

  // To the next page (the row moves left) / to the previous page (the row moves right).
  void swipeRight();
  void swipeLeft();
  // Runs the centre page's callback.
  void run();
  virtual int getiViewContentNum() const;
  bool isEnter(eng::Touch* touch) const;
  void runInitPositionAnimation();

  SwipeContentNode* getCenterPage() const { return centerPage; }
  SwipeContentNode* getLeftPage() const { return leftPage; }
  SwipeContentNode* getRightPage() const { return rightPage; }

 private:
  int nextIndex(int index) const;
  int previousIndex(int index) const;
  SwipeContentNode* addPage(int index);
  eng::Vec2 rightRest() const;
  eng::Vec2 leftRest() const;
  void putAtRest();
  void afterTurn();

  std::vector<SwipeContent> pages;
  int ownedTouchId = NO_TOUCH;
  int centerIndex = 0;
  SwipeContentNode* centerPage = nullptr;
  SwipeContentNode* leftPage = nullptr;
  SwipeContentNode* rightPage = nullptr;
};
