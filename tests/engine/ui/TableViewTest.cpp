// The table view: top-down fill, building only visible cells, drag scrolling and bouncing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "support/InputFixture.h"

namespace eng {
namespace {

using Phase = InputDispatcher::Phase;

// Rows of 100 points in a 640 x 250 view placed at (0, 100): the view spans y 100..350.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  explicit Rows(int count) : count(count) {}
  Size cellSizeForIndex(TableView*, int) override { return Size{640, 100}; }
  int numberOfCells(TableView*) override { return count; }
  // Logs the request and hands over a new cell, keeping just a weak reference. The weak reference
  // turns null once the table lets the cell go, which is how a test sees the release. Entries in
  // cells follow the order of building and are not cleared by make().
  TableViewCell* cellAtIndex(TableView*, int index) override {
    built.push_back(index);
    TableViewCell* cell = TableViewCell::create();
    cell->setContentSize(Size{640, 100});
    cells.push_back(WeakRef<TableViewCell>(cell));
    return cell;
  }
  void onCellTouched(TableView*, TableViewCell* cell) override {
    touched.push_back(cell->getIdx());
  }
  void onScrolled(TableView*) override { ++scrolled; }

  int count;
  std::vector<int> built;
  std::vector<WeakRef<TableViewCell>> cells;
  std::vector<int> touched;
  int scrolled = 0;
};

class TableFixture : public InputFixture {
 protected:
  TableView* make(Rows& rows) {
    TableView* table = TableView::create(&rows, Size{640, 250});
    table->setVerticalFillOrder(TableView::FillOrder::TopDown);
    table->setDelegate(&rows);
    table->setPosition(0, 100);
    scene()->addChild(table);
    // Forgets what was built while the table was being set up, so built lists only the rows asked
    // for by the reload below.
    rows.built.clear();
    table->reloadData();
    return table;
  }
  // Top edge of a row in design coordinates.
  static float rowTop(TableView* table, int index) {
    // A row without a cell at the moment gives -1, which no visible row top can equal, as the view
    // spans y 100..350.
    TableViewCell* cell = table->cellAtIndex(index);
    if (!cell) return -1;
    // Adds the row height of 100 to the cell's position to get its top edge, then converts through
    // the container, so the current scroll offset is included.
    return table->getContainer()->convertToWorldSpace(Vec2{0, cell->getPosition().y + 100}).y;
  }
  // Moves one finger along x 320, the middle of the view, in equal steps. Going from 150 to 400 in
  // 4 steps passes 212.5, 275, 337.5 and 400. The float operands keep the division from
  // truncating, and the release repeats the last position.
  void drag(float fromY, float toY, int steps = 4) {
    dispatcher()->dispatchTouches(Phase::Began, {{0, Vec2{320, fromY}}});
    for (int i = 1; i <= steps; ++i) {
      dispatcher()->dispatchTouches(Phase::Moved,
                                    {{0, Vec2{320, fromY + (toY - fromY) * i / steps}}});
    }
    dispatcher()->dispatchTouches(Phase::Ended, {{0, Vec2{320, toY}}});
  }
};

TEST_F(TableFixture, FillsTopDownAndBuildsOnlyVisibleRows) {
  Rows rows(10);
  TableView* table = make(rows);
  // A 250 point view holds two and a half rows of 100, so the third row is cut off but still needs
  // a cell.
  EXPECT_EQ(table->getShownIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(rowTop(table, 0), 350);  // row 0 against the top of the view
  EXPECT_EQ(rows.built, (std::vector<int>{0, 1, 2}));
}

// Two rows fill 200 of the 250 points. The spare 50 must end up below them, not above.
TEST_F(TableFixture, ShortContentStillStartsAtTheTop) {
  Rows rows(2);
  TableView* table = make(rows);
  EXPECT_EQ(table->getShownIndices(), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(rowTop(table, 0), 350);
  drag(200, 260);  // nothing to scroll: it springs back
  runFrames(60);
  EXPECT_FLOAT_EQ(rowTop(table, 0), 350);
}

TEST_F(TableFixture, DraggingUpScrollsAndReleasesRowsThatLeave) {
  Rows rows(10);
  TableView* table = make(rows);
  table->setBounceable(false);
  // The pull covers two and a half rows, so rows 0 and 1 leave and row 2 is half visible. Any
  // glide after the release can only carry the list further, so the check on the first shown row
  // is a lower bound.
  drag(150, 400);  // 250 points up
  runFrames(120);
  std::vector<int> shown = table->getShownIndices();
  ASSERT_FALSE(shown.empty());
  EXPECT_GE(shown.front(), 2);
  EXPECT_GT(rows.scrolled, 0);
  // Rows scrolled out were released, not kept.
  EXPECT_EQ(rows.cells[0].get(), nullptr);
  EXPECT_EQ(rows.cells[1].get(), nullptr);
}

TEST_F(TableFixture, WithoutBounceTheListStopsAtItsEnds) {
  Rows rows(10);
  TableView* table = make(rows);
  table->setBounceable(false);
  drag(300, 120);  // pulling the top row down
  // Pulling down at the top moves nothing: the smallest offset is the top of the list, and the
  // offset grows as the content moves up.
  EXPECT_FLOAT_EQ(table->getContentOffset(), table->getMinOffset());
  // Each pull is 230 points in a single move. Four of them make 920, more than the 10 * 100 - 250
  // = 750 points there are to scroll, so the end is reached.
  drag(110, 340, 1);
  drag(110, 340, 1);
  drag(110, 340, 1);
  drag(110, 340, 1);
  runFrames(200);
  EXPECT_FLOAT_EQ(table->getContentOffset(), table->getMaxOffset());
  // The last 250 points of the list hold the upper rows' remainder: half of row 7, then rows 8 and
  // 9 in full.
  EXPECT_EQ(table->getShownIndices(), (std::vector<int>{7, 8, 9}));
}

TEST_F(TableFixture, WithBounceAnOverpullSpringsBack) {
  Rows rows(10);
  TableView* table = make(rows);
  // Dispatches the phases by hand instead of using drag(), because the offset has to be read while
  // the finger still holds the list 100 points past its top.
  dispatcher()->dispatchTouches(Phase::Began, {{0, Vec2{320, 300}}});
  dispatcher()->dispatchTouches(Phase::Moved, {{0, Vec2{320, 200}}});
  EXPECT_LT(table->getContentOffset(), table->getMinOffset());
  dispatcher()->dispatchTouches(Phase::Ended, {{0, Vec2{320, 200}}});
  runFrames(120);
  EXPECT_FLOAT_EQ(table->getContentOffset(), table->getMinOffset());
}

TEST_F(TableFixture, TapOnARowTellsTheDelegateAndTouchesOutsideAreNotClaimed) {
  Rows rows(10);
  TableView* table = make(rows);
  // The view's top is at 350, so y 220 lies 130 points down the list, within row 1, which covers
  // 100..200 from the top.
  dispatcher()->dispatchTouches(Phase::Began, {{0, Vec2{320, 220}}});
  dispatcher()->dispatchTouches(Phase::Ended, {{0, Vec2{320, 220}}});
  EXPECT_EQ(rows.touched, std::vector<int>{1});
  // y 50 is below the view, which starts at 100. The new touch id keeps this check apart from the
  // tap before.
  dispatcher()->dispatchTouches(Phase::Began, {{1, Vec2{320, 50}}});
  EXPECT_FALSE(table->getTouchListener()->hasClaimed(1));
}

TEST_F(TableFixture, ReloadWithNoRowsShowsNothing) {
  Rows rows(0);
  TableView* table = make(rows);
  EXPECT_TRUE(table->getShownIndices().empty());
  // Scrolling an empty list must not ask the data source for a cell; built is checked after the
  // drag and the frames for that reason.
  drag(150, 300);
  runFrames(30);
  EXPECT_TRUE(rows.built.empty());
}

}  // namespace
}  // namespace eng
