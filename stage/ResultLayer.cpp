#include "stage/ResultLayer.h"

#include "engine/Log.h"
#include "engine/Ref.h"
#include "foundation/PlayData.h"

// Stand-in until the result screen is built: it only ends the run record, as the real screen
// does once it has read it.

ResultLayer* ResultLayer::create() {
  return eng::createAutoreleased<ResultLayer>();
}

bool ResultLayer::init() {
  if (!ModalLayer::init()) return false;
  PlayData::destructInstance();
  return true;
}

void ResultLayer::back() {
  eng::logf("stage", "result back key");
}
