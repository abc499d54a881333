#include "foundation/widgets/SwipeContentNode.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

SwipeContentNode* SwipeContentNode::create(const SwipeContent& content) {
  return eng::createAutoreleased<SwipeContentNode>(content);
}

// A page whose picture is missing stays as an empty page of size 0 x 0, so the carousel
// still turns through it.
bool SwipeContentNode::init(const SwipeContent& content) {
  if (!eng::Node::init()) return false;
  callback = content.callback;
  eng::Sprite* picture = eng::Sprite::create(content.image);
  if (picture == nullptr) {
    eng::logf("SwipeContentNode", "page picture %s missing", content.image.c_str());
    return true;
  }
  addChild(picture);
  setContentSize(picture->getContentSize());
  return true;
}

void SwipeContentNode::active() {
  if (callback) callback();
}
