#pragma once
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

class Canvas;
class GameObject;
class ITextMeasurer;

// A fault of a laid-out screen, in screen pixels (y up).
struct LayoutProblem {
    enum class Kind { Overlap, OffScreen, TextOverflow, OutsideSafeArea, UnevenButtons };
    Kind kind = Kind::Overlap;
    std::string element;  // path of the element from the canvas, e.g. "Canvas/Menu/PlayBtn"
    std::string other;    // the element it overlaps (or the sibling button it differs from)
    Rect where;           // the element's box on screen (the overlap for Overlap)

    std::string describe() const;
};

struct LayoutCheckOptions {
    // Pixels an element may spill over an edge or into another before it counts: rounding of
    // anchors is not a fault.
    float tolerancePixels = 1.0f;
    // Given, labels are measured and text wider or taller than its rectangle is reported.
    ITextMeasurer* measurer = nullptr;
    // Above 0: the share of the screen's shorter side kept clear on every edge (rounded
    // corners, notches, a thumb on the rim). Every interactable element outside scroll views,
    // and the first item of every scroll view where the list rests, must lie inside it.
    float safeMarginFraction = 0.0f;
    // False leaves lists' first items out of it: for a list the game has scrolled on purpose
    // (to the player's region far in).
    bool firstListItems = true;
    // The captioned buttons of one dialog box (a panel over a layer across the whole screen)
    // are alike: those of one colour share their height, and two colours are the same or
    // plainly different. A button a few pixels taller or a shade off looks like a mistake.
    bool checkSiblingButtons = false;
};

// Lays the canvas out at a screen size (switching portrait placements and arranging layout
// groups) and reports the visible elements — an Image or a Label that would draw something —
// that leave the screen or overlap another visible element that is neither their ancestor
// nor their descendant. Parts clipped by a RectMask count only as far as they are seen; what
// is clipped away entirely is not visible. Elements marked with AllowOverlap are left out of
// the overlap test, and a plain image over the whole screen at half alpha or more (the dimmed
// backdrop of a dialog) hides what was drawn before it from the test. The canvas keeps the
// given screen size. With the options above it also checks the safe area and the buttons of
// a panel.
std::vector<LayoutProblem> checkLayout(Canvas& canvas, int screenWidth, int screenHeight,
                                       const LayoutCheckOptions& options = {});

// "Canvas/Menu/PlayBtn": the object's name and those of its ancestors.
std::string uiPathOf(const GameObject& object);

}  // namespace engine
