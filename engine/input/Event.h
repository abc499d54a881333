#pragma once

// The context handed to every listener callback: what kind of input is being delivered and
// which node the called listener belongs to. Lives on the dispatcher's stack during a dispatch.
namespace eng {

class Node;

class Event {
 public:
  enum class Type { Touch, Key };

  explicit Event(Type type);

  Type getType() const { return type; }
  // The node of the listener now being called (null between calls).
  Node* getCurrentTarget() const { return target; }
  void setCurrentTarget(Node* node) { target = node; }

 private:
  Type type;
  Node* target = nullptr;
};

}  // namespace eng
