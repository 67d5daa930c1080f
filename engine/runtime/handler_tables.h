#pragma once
// The handler index of each behaviour class, made once for the process from the first instance
// the engine binds and shared by every later instance of the class (platform/behaviour.h).

#include <memory>

#include "platform/behaviour.h"

namespace se {

// Gives `b` its class's index, making it on the class's first instance.
void attachHandlerIndex(Behaviour& b);

}  // namespace se
