#include "story/AdvLayer.h"

#include "engine/Ref.h"

// Stand-in until the story interpreter is built: a passage ends on its first tick.

AdvLayer* AdvLayer::create(std::string scriptName) {
  return eng::createAutoreleased<AdvLayer>(std::move(scriptName));
}

bool AdvLayer::init(std::string script) {
  if (!eng::Layer::init()) return false;
  scriptName = std::move(script);
  return true;
}

bool AdvLayer::advUpdate(float dt) {
  return false;
}
