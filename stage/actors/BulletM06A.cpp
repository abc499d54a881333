/*
 * Builds a column of stacked sprites and keeps it on the player's x while it flickers and strikes.
 * exe() moves the node alone; the pieces follow as its children, and the retained list serves to
 * change their textures.
 */
#include "stage/actors/BulletM06A.h"

#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"

namespace {
constexpr const char* FIRST_PICTURE = "7528a.png";
constexpr const char* SECOND_PICTURE = "7528b.png";
}  // namespace

BulletM06A* BulletM06A::create(const std::string& picture, eng::Vec2 position, int power,
                               StageScene* scene) {
  return eng::createAutoreleased<BulletM06A>(picture, position, power, scene);
}

bool BulletM06A::init(const std::string& picture, eng::Vec2 position, int damage,
                      StageScene* stage) {
  // Bullet::init() wants a picture sprite, which the column lacks, so the shared bullet fields are
  // filled in here.
  if (!eng::Node::init()) return false;
  setPosition(position);
  pos = position;
  power = damage;
  scene = stage;
  hittable = true;
  const float bottom = -GameData::getInstance()->getWindowSize().size.height / 2;
  eng::Size pictureSize{};
  float pieceHeight = 0.0f;
  for (int i = 0; i < PIECES; ++i) {
    eng::Sprite* piece = eng::Sprite::create(picture);
    if (piece == nullptr) return false;
    piece->setScale(SPRITE_SCALE);
    pictureSize = piece->getContentSize();
    pieceHeight = SPRITE_SCALE * pictureSize.height;
    // Offsets from the node, lowest piece first: a window 800 high and pieces 200 high give -300,
    // -100, 100 and 300.
    piece->setPosition(0.0f, bottom + pieceHeight / 2 + static_cast<float>(i) * pieceHeight);
    addChild(piece);
    columns.pushBack(piece);
  }
  setContentSize(eng::Size{pictureSize.width, SPRITE_SCALE * pieceHeight});
  return true;
}

bool BulletM06A::exe() {
  const BasePlayer* player = scene != nullptr ? scene->getPlayer() : nullptr;
  if (player != nullptr) pos.x = player->getPosition().x;
  placeNode();
  ++age;
  // Textures change only at the turning points: the second at age 20, the first at 40, the second
  // at 60. Until age 20 the picture given to init() shows.
  if (age % (2 * FLICKER) == 0) {
    for (size_t i = 0; i < columns.size(); ++i) columns.at(i)->setTexture(FIRST_PICTURE);
  } else if (age % (2 * FLICKER) == FLICKER) {
    for (size_t i = 0; i < columns.size(); ++i) columns.at(i)->setTexture(SECOND_PICTURE);
  }
  // The column is never used up: it strikes again on every step of its life.
  checkCollision();
  return age == LIFE;
}
