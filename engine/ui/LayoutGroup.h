#pragma once
#include <optional>

#include "engine/render/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

// Places the active children of its element in a row, a column or a grid, from the top-left
// corner, and can grow the element to hold them (the content of a scroll list). Children are
// re-placed every LateUpdate, or by calling arrange(). With `center`, the children as a block
// sit in the middle of an element that does not grow to hold them (a row of buttons in a
// panel), and each child is centred across the flow (a narrow line under a wide one). A portrait
// screen may use another kind and column count (a row that becomes a column when the phone is held
// upright).
class LayoutGroup final : public Component {
public:
    enum class Kind { Row, Column, Grid };

    Kind kind = Kind::Column;
    Vec2 spacing{10.0f, 10.0f};
    float padding = 0.0f;           // on all four sides
    Vec2 cellSize{200.0f, 100.0f};  // grid cells; rows and columns keep the children's sizes
    int columns = 3;                // grid
    bool fitContent = true;         // resize this element's sizeDelta to hold the children
    bool center = false;
    std::optional<Kind> portraitKind;
    int portraitColumns = 0;  // 0: the same as `columns`

    void arrange();
    void LateUpdate() override { arrange(); }
};

}  // namespace engine
