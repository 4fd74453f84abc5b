#pragma once
#include <memory>
#include <string>

#include "engine/render/Geometry.h"
#include "engine/render/VectorSprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Where buttons report: one receiver per canvas (or the event system's), called with the
// button's object name.
class IButtonReceiver {
public:
    virtual ~IButtonReceiver() = default;
    virtual void OnButtonDown(const std::string& name) = 0;
    virtual void OnButtonUp(const std::string& name) = 0;
    // The same with the button's object, for receivers that must tell apart several buttons
    // of one name (a list of level buttons); by default only the name is passed on.
    virtual void OnButtonDownFrom(GameObject& button);
    virtual void OnButtonUpFrom(GameObject& button);
};

// The root of a UI tree drawn over the world. It is laid out in canvas units for a reference
// resolution and scaled to the output: canvas units times scaleFactor() are pixels. Canvas
// space has its origin at the bottom-left corner of the screen and y up.
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    // The least canvas units the screen shows across and up (0: no limit): on a screen
    // narrower or flatter than the match gives, the canvas is scaled down to keep them, so a
    // layout made to fit them fits there too.
    Vec2 minimumSize{0.0f, 0.0f};
    // The same for a screen taller than wide, where the placements of PortraitLayout apply.
    Vec2 minimumPortraitSize{0.0f, 0.0f};
    int sortingOrder = 0;                                // canvases draw in increasing order
    std::shared_ptr<const VectorSpriteSheet> iconSheet;  // <sprite=N> of its labels

    // Not owned; it must outlive the canvas or be cleared.
    void setButtonReceiver(IButtonReceiver* receiver) { receiver_ = receiver; }
    IButtonReceiver* buttonReceiver() const { return receiver_; }

    // Told by the render system each frame; 1920 x 1080 until then.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    float scaleFactor() const;
    // The whole screen in canvas units.
    Rect rect() const;
    Affine2 canvasToScreen() const;
    Affine2 canvasToPixel() const;
    Vec2 screenToCanvas(Vec2 screen) const;

    // No canvas above it: it starts a tree of its own. Nested canvases draw as part of the
    // tree they are in.
    bool isRootCanvas() const;

private:
    IButtonReceiver* receiver_ = nullptr;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

}  // namespace engine
