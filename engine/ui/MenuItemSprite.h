#pragma once

#include "engine/ui/MenuItem.h"

// A menu item drawn by up to three pictures: normal, selected (while held) and disabled.
// A missing selected or disabled picture leaves the normal one showing. The item owns the
// pictures as its children.
namespace eng {

class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
  using eng::MenuItem::init;
  bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

  Node* getNormalImage() const { return normalImage; }
  Node* getSelectedImage() const { return selectedImage; }
  Node* getDisabledImage() const { return disabledImage; }
  // The picture now shown.
  Node* getShownImage() const;

 protected:
  void updateImages() override;

 private:
  Node* addImage(Node* image);

  Node* normalImage = nullptr;
  Node* selectedImage = nullptr;
  Node* disabledImage = nullptr;
};

}  // namespace eng
