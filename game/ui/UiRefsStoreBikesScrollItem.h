#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Trelvex {

// One bike of the store's list: its picture from the bike's own art, and its name, shown only
// while the item is in focus (in the middle of the list).
class UiRefsStoreBikesScrollItem final : public engine::Component {
public:
    int32_t BikeNr = 1;
    engine::Handle<engine::Image> Picture;
    engine::Handle<engine::Label> NameLbl;

    void setFocus(bool focused);
    bool focused() const { return focused_; }

    void Start() override;

private:
    bool focused_ = true;
};

}  // namespace Trelvex
