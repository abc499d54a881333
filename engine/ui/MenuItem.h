#pragma once

#include <functional>

#include "engine/scene/Node.h"

// Base of the items a Menu holds: an enabled flag, a held ("selected") state shown while a
// finger is on it, and a callback that gets the item as its sender when a tap completes.
namespace eng {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  bool init() override;

  virtual void activate();
  virtual void selected();
  virtual void unselected();
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled; }
  bool isSelected() const { return highlighted; }
  void setCallback(Callback action) { callback = std::move(action); }
  // Whether a point in world (design) coordinates lies on the item's content box.
  bool containsWorldPoint(Vec2 point);

 protected:
  virtual void updateImages() {}

 private:
  Callback callback;
  bool enabled = true;
  bool highlighted = false;
};

}  // namespace eng
