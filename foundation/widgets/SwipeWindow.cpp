/*
 * Keeps three page nodes alive around centerIndex and reuses two of them at each turn. A touch
 * that begins inside the centre page claims the row, its moves shift all three pages, and its end
 * picks a turn or a slide back. Rest positions are computed from the widths of the current pages,
 * so the page pointers must be reassigned before rightRest or leftRest is asked.
 */
#include "foundation/widgets/SwipeWindow.h"

#include "engine/actions/MoveTo.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "foundation/BgmPlayer.h"
#include "foundation/widgets/SwipeContentNode.h"

SwipeWindow* SwipeWindow::create(const std::vector<SwipeContent>& pages, int startIndex,
                                 bool ownListener, bool activate) {
  return eng::createAutoreleased<SwipeWindow>(pages, startIndex, ownListener, activate);
}

bool SwipeWindow::init(const std::vector<SwipeContent>& list, int startIndex, bool ownListener,
                       bool activate) {
  if (!eng::Node::init()) return false;
  // This check keeps pages[index] in range for good, since later indexes come from nextIndex and
  // previousIndex, which wrap inside the list.
  if (list.empty() || startIndex < 0 || startIndex >= static_cast<int>(list.size())) return false;
  pages = list;
  centerIndex = startIndex;

  centerPage = addPage(centerIndex);
  centerPage->setPosition(0, 0);
  setContentSize(centerPage->getContentSize());
  rightPage = addPage(nextIndex(centerIndex));
  // The neighbour has to exist before its rest position is taken, as rightRest reads both page
  // widths.
  rightPage->setPosition(rightRest());
  leftPage = addPage(previousIndex(centerIndex));
  leftPage->setPosition(leftRest());

  if (ownListener) {
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::InputDispatcher::getInstance()->addListener(listener, this);
  }
  // Runs while create is still busy, so the owner does not hold the window pointer yet when this
  // callback fires.
  if (activate) centerPage->active();
  ownedTouchId = NO_TOUCH;
  return true;
}

int SwipeWindow::nextIndex(int index) const {
  int next = index + 1;
  // With 5 pages, index 4 is followed by 0; a list of one page is its own neighbour on both sides.
  return next >= static_cast<int>(pages.size()) ? 0 : next;
}

int SwipeWindow::previousIndex(int index) const {
  int previous = index - 1;
  return previous < 0 ? static_cast<int>(pages.size()) - 1 : previous;
}

SwipeContentNode* SwipeWindow::addPage(int index) {
  SwipeContentNode* page = SwipeContentNode::create(pages[index]);
  addChild(page);
  return page;
}

eng::Vec2 SwipeWindow::rightRest() const {
  // Half of each width makes the page edges meet: a centre 200 wide and a right page 100 wide give
  // x = 150.
  return eng::Vec2(centerPage->getContentSize().width / 2 + rightPage->getContentSize().width / 2,
                   0);
}

eng::Vec2 SwipeWindow::leftRest() const {
  return eng::Vec2(-centerPage->getContentSize().width / 2 - leftPage->getContentSize().width / 2,
                   0);
}

void SwipeWindow::putAtRest() {
  // A slide still running would go on moving the pages after they are placed, so it is stopped
  // first.
  for (SwipeContentNode* page : {centerPage, rightPage, leftPage}) page->stopAllActions();
  centerPage->setPosition(0, 0);
  rightPage->setPosition(rightRest());
  leftPage->setPosition(leftRest());
}

bool SwipeWindow::isEnter(eng::Touch* touch) const {
  int width = static_cast<int>(getContentSize().width);
  int height = static_cast<int>(getContentSize().height);
  // Pages are centred on the origin, so the box starts at minus half the size; with whole-number
  // halves a width of 101 spans -50 to 51.
  eng::Rect box(static_cast<float>(-(width / 2)), static_cast<float>(-(height / 2)),
                static_cast<float>(width), static_cast<float>(height));
  return box.containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool SwipeWindow::onTouchBegan(eng::Touch* touch, eng::Event*) {
  if (isEnter(touch)) {
    putAtRest();
    ownedTouchId = touch->getId();
  }
  // True is returned for a touch outside the box as well; the later phases ignore it because its
  // id was not stored.
  return true;
}

void SwipeWindow::onTouchMoved(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != ownedTouchId) return;
  float dx = touch->getLocation().x - touch->getPreviousLocation().x;
  for (SwipeContentNode* page : {centerPage, rightPage, leftPage}) {
    page->setPosition(page->getPositionX() + dx, 0);
  }
}

void SwipeWindow::onTouchEnded(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != ownedTouchId) return;
  ownedTouchId = NO_TOUCH;
  float x = centerPage->getPositionX();
  float half = centerPage->getContentSize().width / 2;
  // For a centre page 200 wide, x = 120 brings the previous page, x = -120 the next one, and
  // exactly 100 slides back.
  if (x > half) {
    swipeLeft();
  } else if (x < -half) {
    swipeRight();
  } else {
    runInitPositionAnimation();
  }
}

void SwipeWindow::onTouchCancelled(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != ownedTouchId) return;
  putAtRest();
  ownedTouchId = NO_TOUCH;
}

void SwipeWindow::swipeRight() {
  centerIndex = nextIndex(centerIndex);
  int newRight = nextIndex(centerIndex);
  leftPage->removeFromParent();
  // The old left page is gone, so its pointer is refilled at once; the other two nodes change
  // roles and only one page is created.
  leftPage = centerPage;
  centerPage = rightPage;
  setContentSize(centerPage->getContentSize());
  rightPage = addPage(newRight);
  // rightRest assumes a centre at 0, so the centre's present offset is added. With pages 200 wide
  // dragged to -120, the new centre stands at 80 and the new right page at 280, and the row slides
  // on without a gap.
  rightPage->setPosition(centerPage->getPositionX() + rightRest().x, 0);
  afterTurn();
}

void SwipeWindow::swipeLeft() {
  centerIndex = previousIndex(centerIndex);
  int newLeft = previousIndex(centerIndex);
  rightPage->removeFromParent();
  rightPage = centerPage;
  centerPage = leftPage;
  setContentSize(centerPage->getContentSize());
  leftPage = addPage(newLeft);
  // leftRest is already negative, hence the plus: a centre at -80 puts a left page of equal width
  // 200 at -280.
  leftPage->setPosition(centerPage->getPositionX() + leftRest().x, 0);
  afterTurn();
}

// The new centre page's callback runs as the slide starts, not when it ends.
void SwipeWindow::afterTurn() {
  BgmPlayer::getInstance().playSe("page_flick.mp3", false);
  runInitPositionAnimation();
  // Comes last so that a callback asking for the index or the pages sees the finished turn.
  centerPage->active();
}

void SwipeWindow::run() {
  centerPage->active();
}

int SwipeWindow::getiViewContentNum() const {
  return centerIndex;
}

void SwipeWindow::runInitPositionAnimation() {
  centerPage->runAction(eng::MoveTo::create(SLIDE_TIME, eng::Vec2(0, 0)));
  rightPage->runAction(eng::MoveTo::create(SLIDE_TIME, rightRest()));
  leftPage->runAction(eng::MoveTo::create(SLIDE_TIME, leftRest()));
}
