/*
 * Stacks the pictures as children at the same spot and shows one at a time. After init() has added
 * them, the base class calls updateImages() whenever the enabled or held flag is set, and
 * getShownImage() makes the choice.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/core/Log.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
  return createAutoreleased<MenuItemSprite>(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
  return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback action) {
  if (!MenuItem::init()) return false;
  if (!normal) {
    logf("menu", "MenuItemSprite needs a normal picture");
    return false;
  }
  setCallback(std::move(action));
  normalImage = addImage(normal);
  selectedImage = addImage(selected);
  disabledImage = addImage(disabled);
  // The normal picture alone sets the tap area, even while a larger one shows.
  setContentSize(normal->getContentSize());
  // No flag has been set yet, so the first choice of picture must be made here.
  updateImages();
  return true;
}

Node* MenuItemSprite::addImage(Node* image) {
  if (!image) return nullptr;
  image->setAnchorPoint(Vec2{0, 0});
  image->setPosition(0, 0);
  addChild(image);
  return image;
}

Node* MenuItemSprite::getShownImage() const {
  // Disabled comes before held: an item disabled under the finger shows the disabled picture or,
  // lacking one, the normal.
  if (!isEnabled() && disabledImage) return disabledImage;
  if (isEnabled() && isSelected() && selectedImage) return selectedImage;
  return normalImage;
}

void MenuItemSprite::updateImages() {
  Node* shown = getShownImage();
  for (Node* image : {normalImage, selectedImage, disabledImage}) {
    if (image) image->setVisible(image == shown);
  }
}

}  // namespace eng
