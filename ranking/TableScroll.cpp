/*
 * Shows ranking rows as plates in a scrolling table. The node is both data source and delegate of
 * its child table view: init() stores the rows, and the view then asks back for the number of
 * cells, their size and the cell at an index. cellAtIndex() builds a new cell on each call and
 * places everything in the plate's coordinates. The name is fitted last, because its room depends
 * on where the character icons ended up.
 */
#include "ranking/TableScroll.h"

#include <algorithm>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "foundation/ModalLayer.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "ranking/FormText.h"

namespace {

// A name is shown on one plate; a hostile reply's megabyte of text would only make a huge label.
constexpr size_t SHOWN_NAME_CHARS = 40;
// A long name is drawn smaller down to this scale, and cut short with an ellipsis below it.
constexpr float SMALLEST_NAME_SCALE = 0.7f;
// In plate coordinates: the left edge of the name, and the space kept free to the right of it.
constexpr float NAME_X = 50;
constexpr float NAME_GAP = 10;

// Fits the name label into `room` points: at its own size when it fits, shrunk when that is
// enough, else at the smallest scale with as many characters as fit and "…".
void fitName(eng::Label* label, const std::string& name, float room) {
  const float width = label->getContentSize().width;
  if (width <= room) return;
  // The content size ignores the label's scale, hence the multiplication. With a room of 200, a
  // width of 250 needs 175 at the smallest scale and is drawn at 0.8, while a width of 400 would
  // still need 280 and has to be cut.
  if (width * SMALLEST_NAME_SCALE <= room) {
    label->setScale(room / width);
    return;
  }
  label->setScale(SMALLEST_NAME_SCALE);
  // Counts characters, not bytes. A length of 0 still advances by one byte, otherwise the loop
  // would never end.
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++characters) {
    const size_t length = FormText::sequenceLength(name, i);
    i += length > 0 ? length : 1;
  }
  // Drops one character per round and measures the label again with the ellipsis added. At zero
  // characters the ellipsis stands alone and the loop ends, even if the room is smaller than that.
  while (characters > 0) {
    --characters;
    label->setString(FormText::validUtf8(name, characters) + "\xE2\x80\xA6");
    if (label->getContentSize().width * SMALLEST_NAME_SCALE <= room) return;
  }
}

}  // namespace

TableScroll* TableScroll::create(eng::Size viewSize, eng::Size cellSize,
                                 std::vector<NetworkData::NtRankingUser> rows) {
  return eng::createAutoreleased<TableScroll>(viewSize, cellSize, std::move(rows));
}

bool TableScroll::init(eng::Size viewSize, eng::Size cellSize,
                       std::vector<NetworkData::NtRankingUser> rows) {
  if (!eng::Node::init()) return false;
  this->cellSize = cellSize;
  this->rows = std::move(rows);

  // The rows and the cell size must be set before this point, because the view reads them through
  // the data source methods when it loads its cells.
  table = eng::TableView::create(this, viewSize);
  table->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
  table->setDelegate(this);
  table->setPosition(0, 0);
  addChild(table);
  table->reloadData();
  table->setBounceable(false);
  return true;
}

eng::Size TableScroll::cellSizeForIndex(eng::TableView*, int) {
  return cellSize;
}

int TableScroll::numberOfCells(eng::TableView*) {
  return static_cast<int>(rows.size());
}

// The plate follows the rank the server sent, not the position in the list: two rows tied at rank
// 1 both get the first plate, and a list that begins at rank 57 shows the fourth on every row.
const char* TableScroll::plateImage(int rank) {
  switch (rank) {
    case 1:
      return "ranking_node_1.png";
    case 2:
      return "ranking_node_2.png";
    case 3:
      return "ranking_node_3.png";
    default:
      return "ranking_node_4.png";
  }
}

const char* TableScroll::characterIcon(int character) {
  switch (character) {
    case 0:
      return "d700_icon.png";
    case 1:
      return "d701_icon.png";
    case 2:
      return "d750_icon.png";
    case 3:
      return "d752_icon.png";
    default:
      return "";
  }
}

eng::TableViewCell* TableScroll::cellAtIndex(eng::TableView*, int index) {
  auto* cell = eng::TableViewCell::create();
  // An index outside the rows gives an empty cell rather than null.
  if (index < 0 || index >= static_cast<int>(rows.size())) return cell;
  const NetworkData::NtRankingUser& row = rows[static_cast<size_t>(index)];

  auto* plate = eng::Sprite::create(plateImage(row.rank));
  plate->setAnchorPoint(eng::Vec2(0, 0));
  plate->setPosition(20, 0);
  cell->addChild(plate);
  const eng::Size plateSize = plate->getContentSize();

  auto* rank =
      WidthVariableNumber::create(row.rank, "common_number_3.png", 0, 10, eng::Vec2(0.5f, 0));
  // A number that could not be created is left out, and the rest of the row is still built.
  if (rank != nullptr) {
    rank->setPosition(plateSize.width / 4,
                      plateSize.height - rank->getContentSize().height / 2 - 15);
    plate->addChild(rank);
  }

  const std::string shownName = FormText::validUtf8(row.name, SHOWN_NAME_CHARS);
  auto* name = eng::Label::createWithSystemFont(shownName, "", 24);
  name->setTextColor(eng::Color4B(0, 0, 0, 255));
  name->setAnchorPoint(eng::Vec2(0, 0.5f));
  name->setPosition(NAME_X, plateSize.height / 2);
  plate->addChild(name);

  auto* score =
      WidthVariableNumber::create(row.score, "common_number_2.png", 0, 20, eng::Vec2(1, 0));
  if (score != nullptr) {
    score->setPosition(plateSize.width / 2, plateSize.height / 5);
    plate->addChild(score);
  }

  const char* mainIcon = characterIcon(row.pid);
  // An unknown character gets a sprite without an image, so the layout below needs no null checks
  // and the name fitting can recognise it by its missing texture.
  auto* main = *mainIcon != '\0' ? eng::Sprite::create(mainIcon) : eng::Sprite::create();
  const eng::Size mainSize = main->getContentSize();
  main->setPosition(plateSize.width - mainSize.width, mainSize.height / 2);
  main->setScale(0.5f);
  plate->addChild(main);

  const char* supportIcon = characterIcon(row.sid);
  auto* support = *supportIcon != '\0' ? eng::Sprite::create(supportIcon) : eng::Sprite::create();
  const eng::Size supportSize = support->getContentSize();
  support->setPosition(plateSize.width - supportSize.width / 2, supportSize.height / 2);
  support->setScale(0.5f);
  plate->addChild(support);

  // The name ends before the first character picture, or before the plate's end without one.
  float nameEnd = plateSize.width - NAME_GAP;
  // The bounding box includes the half scale. On a plate 600 wide with icons 100 wide, the main
  // icon is centred at 500 and begins at 475, so the name ends at 465 and has a room of 415;
  // without icons it ends at 590.
  for (const eng::Sprite* icon : {main, support}) {
    if (icon->getTexture() == nullptr) continue;
    nameEnd = std::min(nameEnd, icon->getBoundingBox().getMinX() - NAME_GAP);
  }
  fitName(name, shownName, nameEnd - NAME_X);
  return cell;
}

// The view's events are ignored: touching a row does nothing, and scrolling needs no work here.
void TableScroll::onCellTouched(eng::TableView*, eng::TableViewCell*) {}
void TableScroll::onScrolled(eng::TableView*) {}
void TableScroll::onZoomed(eng::TableView*) {}

void TableScroll::_setCascadeOpacityEnabled(eng::Node* node, bool on) {
  ModalLayer::_setCascadeOpacityEnabled(node, on);
}
