#include "engine/input/Event.h"

namespace eng {

Event::Event(Type type) : type(type) {}

}  // namespace eng
