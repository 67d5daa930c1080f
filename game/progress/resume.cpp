#include "game/progress/resume.h"

namespace se {

Resume::Resume(Item& item) : ItemPart(item) {}

}  // namespace se
