/*
 * Drives a text field and UI tweens through the event system and the world's tween list, as a
 * player and a frame loop would. The fixture puts one input field with a child label on the canvas
 * and collects what its end-of-edit callback reports. Editing starts from a press or a submit,
 * takes text and keys from the event system, and ends by Enter, Escape or a press elsewhere. The
 * tween test advances time by hand, so its results don't depend on the real clock.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;
using testing::UiFixture;

struct InputFieldTest : UiFixture {
    InputField* field = nullptr;
    Label* label = nullptr;
    Names ended;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject& o = imageBox(*canvasObject, "NameInput", {0, 0, 600, 100});
        field = &o.addComponent<InputField>();
        label = &box(o, "Text", {0, 0, 600, 100}).addComponent<Label>();
        field->textLabel = label;
        field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
        // Counted in characters, not bytes: "Zoë" takes 3 of the 5 though it is 4 bytes in UTF-8,
        // which leaves room for "xy".
        field->characterLimit = 5;
    }
};

TEST_F(InputFieldTest, EditsUntilEnterAndReportsTheText) {
    EXPECT_FALSE(events->textInput("ignored"));  // nothing being edited
    events->pointerDown(0, screen(10, 10));
    events->pointerUp(0, screen(10, 10));
    ASSERT_TRUE(field->isEditing());
    EXPECT_TRUE(events->textInput("Zoë"));
    EXPECT_TRUE(events->textInput("xyz\n"));  // cut at 5 characters; no line breaks
    EXPECT_EQ(field->text(), "Zoëxy");
    events->editKey(EditKey::Backspace);
    events->editKey(EditKey::Backspace);
    events->editKey(EditKey::Backspace);  // the two bytes of ë go together
    EXPECT_EQ(field->text(), "Zo");
    world.runStarts();
    // 90 frames of 1/60 s make 1.5 s, and the label is checked after each one, so a caret that
    // vanished even briefly would fail.
    for (int frame = 0; frame < 90; ++frame) {
        world.time().beginFrame(1.0 / 60.0);
        world.lateUpdate();
        ASSERT_EQ(label->text(), "Zo|") << "the caret stays while editing, frame " << frame;
    }
    EXPECT_TRUE(ended.empty());
    events->editKey(EditKey::Enter);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ended, (Names{"Zo"}));
    // No lateUpdate runs after Enter, so ending the edit must itself take the caret off the label.
    EXPECT_EQ(label->text(), "Zo");
    EXPECT_FALSE(events->editKey(EditKey::Escape));  // Escape is free for Cancel again
}

TEST_F(InputFieldTest, EscapeRestoresAndAPressElsewhereEnds) {
    field->setText("Ann");
    events->setSelected(&field->gameObject());
    EXPECT_TRUE(events->submit());  // keyboard: start editing
    events->textInput("ie");
    events->editKey(EditKey::Escape);
    EXPECT_EQ(field->text(), "Ann");
    // Escape reports too, with the restored text rather than the abandoned "Annie".
    EXPECT_EQ(ended, (Names{"Ann"}));

    events->pointerDown(0, screen(10, 10));
    events->pointerUp(0, screen(10, 10));
    events->textInput("!");
    events->pointerDown(0, screen(1500, 900));  // empty space
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(ended, (Names{"Ann", "Ann!"}));
}

TEST_F(UiFixture, TweensAnimateAlphaAndAnchoredPositionAndStopWithTheirTarget) {
    GameObject& panel = imageBox(*canvasObject, "Panel", {0, 0, 100, 100});
    auto& group = panel.addComponent<CanvasGroup>();
    auto& rt = *panel.getComponent<RectTransform>();
    tweenAlpha(world.tweens(), group, 0.0f, 1.0f);
    tweenAnchoredPosition(world.tweens(), rt, {0, -100}, 1.0f);
    tweenAlpha(world.tweens(), *panel.getComponent<Image>(), 0.5f, 1.0f);
    world.tweens().update(0.5f, 0.0f);  // unscaled time moves them even at time scale 0
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_LT(rt.anchoredPosition.y, 0.0f);
    // 0.5 + 0.6 s runs past the 1 s duration: the values must stop exactly on their targets, not
    // overshoot.
    world.tweens().update(0.6f, 0.0f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, -100.0f);
    EXPECT_FLOAT_EQ(panel.getComponent<Image>()->alpha(), 0.5f);

    tweenAlpha(world.tweens(), group, 1.0f, 1.0f);
    world.destroyImmediate(panel);
    world.tweens().update(0.5f, 0.0f);  // must not touch the destroyed group
    EXPECT_EQ(world.tweens().size(), 0u);
}

}  // namespace
}  // namespace engine
