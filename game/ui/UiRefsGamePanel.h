#pragma once
#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/core/UiRefs.h"

namespace Trelvex {

// What the panels of the in-game screen share: the level number, sliding in and fading out
// (animatedContent, with the game's delayed work), and finding their parts by object name in
// their own subtree (the layout file names them; a missing part is simply not drawn).
class UiRefsGamePanel : public UiRefs {
public:
    static constexpr float SHOW_SECONDS = 0.3f;
    static constexpr float SHOW_FROM_Y = -100.0f;
    static constexpr float HIDE_SECONDS = 0.1f;

    // The total number of the level ridden, -1 when there is none.
    int Level = -1;

    // The in-game screen calls this once per frame, after it has set the panel's fields, with
    // the frame's real time (the panels animate while the game is paused).
    virtual void UpdatePanel(float unscaledDt) = 0;

protected:
    // A part of the layout below the panel, inactive ones included; null when missing.
    template <class T>
    T* part(std::string_view name) const {
        engine::GameObject* o = partObject(name);
        return o != nullptr ? o->getComponent<T>() : nullptr;
    }
    engine::GameObject* partObject(std::string_view name) const;
    // Looks the parts up; called before the first show and the first frame.
    virtual void bindParts() = 0;
    void ensureBound();

    void OnShowMe() override;
    void OnHideMe() override;

private:
    bool bound_ = false;
};

}  // namespace Trelvex
