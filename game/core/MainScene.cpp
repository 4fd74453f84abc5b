#include "game/core/MainScene.h"

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UiRefsDialog.h"
#include "game/input/InputObjects.h"

namespace Trelvex {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr Color kBackdrop = Color::rgba8(12, 16, 28);
constexpr Color kDim = Color::rgba8(0, 0, 0, 150);
constexpr Color kPanel = Color::rgba8(30, 42, 68);
constexpr Color kPanelEdge = Color::rgba8(244, 208, 32);
constexpr Color kOk = Color::rgba8(232, 124, 22);
constexpr Color kYes = Color::rgba8(23, 160, 0);
constexpr Color kNo = Color::rgba8(90, 98, 118);

RectTransform& stretch(GameObject& object, Vec2 inset = {}) {
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {-2.0f * inset.x, -2.0f * inset.y};
    return rect;
}

RectTransform& box(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Image& image(GameObject& object, Color color, float cornerRadius, bool raycast) {
    auto& img = object.addComponent<engine::Image>();
    img.color = color;
    img.cornerRadius = cornerRadius;
    img.raycastTarget = raycast;
    return img;
}

engine::Label& label(GameObject& object, float size, bool bold) {
    auto& text = object.addComponent<engine::Label>();
    text.fontSize = size;
    text.bold = bold;
    text.color = Color::white();
    return text;
}

// A rounded button with a caption; its object name is what the controller receives.
engine::Label& button(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                      Color color) {
    GameObject& object = parent.createChild(name);
    auto& rect = object.addComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0.0f, 0.0f};
    image(object, color, 22.0f, true);
    object.addComponent<engine::Button>();
    GameObject& caption = object.createChild(name + "Lbl");
    stretch(caption, {16.0f, 8.0f});
    return label(caption, 46.0f, true);
}

UiRefsDialog& buildDialog(GameObject& canvas) {
    GameObject& root = canvas.createChild("Dialog");
    stretch(root);
    root.addComponent<engine::CanvasGroup>();
    image(root, kDim, 0.0f, true);  // catches clicks meant for what lies below
    auto& dialog = root.addComponent<UiRefsDialog>();

    GameObject& edge = root.createChild("DialogWrapper");
    RectTransform& wrapper = box(edge, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1160.0f, 600.0f});
    image(edge, kPanelEdge, 34.0f, false);
    GameObject& panel = edge.createChild("DialogPanel");
    stretch(panel, {6.0f, 6.0f});
    image(panel, kPanel, 30.0f, false);

    GameObject& text = panel.createChild("DialogText");
    box(text, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {1020.0f, 330.0f});
    dialog.TextLbl = &label(text, 50.0f, false);

    GameObject& confirm = panel.createChild("DialogConfirmBtns");
    box(confirm, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 56.0f}, {440.0f, 130.0f});
    dialog.OkLbl = &button(confirm, std::string(UiRefsDialog::OK_BUTTON), {0, 0}, {1, 1}, kOk);
    dialog.DialogConfirmBtnsCtn = &confirm;

    GameObject& cancelable = panel.createChild("DialogCancelableBtns");
    box(cancelable, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 56.0f}, {940.0f, 130.0f});
    dialog.YesLbl = &button(cancelable, std::string(UiRefsDialog::YES_BUTTON), {0.0f, 0.0f},
                            {0.47f, 1.0f}, kYes);
    dialog.NoLbl =
        &button(cancelable, std::string(UiRefsDialog::NO_BUTTON), {0.53f, 0.0f}, {1.0f, 1.0f}, kNo);
    dialog.DialogCancelableBtnsCtn = &cancelable;
    dialog.WrapperCtn = &wrapper;

    root.setActive(false);  // shown by the queue
    return dialog;
}

}  // namespace

MainSceneObjects buildMainScene(engine::World& world, MainSetup setup) {
    MainSceneObjects out;
    engine::World::CreationBatch batch(world);

    const engine::InputState* input = setup.input;
    GameObject& mainObject = world.createObject("Main");
    out.main = &mainObject.addComponent<Main>(std::move(setup));

    GameObject& events = world.createObject("EventSystem");
    out.events = &events.addComponent<engine::EventSystem>();
    out.events->setButtonReceiver(out.main);

    GameObject& canvas = world.createObject("Canvas");
    out.canvas = &canvas.addComponent<engine::Canvas>();
    out.canvas->setButtonReceiver(out.main);

    GameObject& background = canvas.createChild("Background");
    stretch(background);
    image(background, kBackdrop, 0.0f, false);
    GameObject& title = canvas.createChild("Title");
    box(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {1600.0f, 160.0f});
    auto& titleText = label(title, 96.0f, true);
    titleText.setText("<color=#F4D020FF>TRELVEX</color> MOTO");

    GameObject& console = canvas.createChild("DebugConsole");
    box(console, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -20.0f}, {900.0f, 1000.0f});
    auto& consoleText = label(console, 24.0f, false);
    consoleText.horizontalAlign = engine::HorizontalAlign::Left;
    consoleText.verticalAlign = engine::VerticalAlign::Top;
    consoleText.color = Color::rgba8(150, 255, 150);
    out.main->setDebugConsoleLabel(&consoleText);

    out.dialog = &buildDialog(canvas);
    createInputObjects(world, input, &canvas);
    return out;
}

}  // namespace Trelvex
