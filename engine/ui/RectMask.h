#pragma once
// Cuts what its object's children draw to the object's own rectangle, and lets the pointer reach
// them only inside it: the window of a carousel whose cards slide past its edges. A scroll area
// does the same for its content without one.

#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
