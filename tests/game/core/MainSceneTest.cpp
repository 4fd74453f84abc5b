/*
 * Builds the real main scene from the source tree's assets, draws it headless and works it as a
 * player would, with pointer and keyboard events. The dialog has two states that change at
 * different times: isShown flips on the click itself, while its object stays active until the fade
 * is over. The tests count frames of 1/60 s to look before, during and after these animations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MainScene.h"
#include "game/core/UiRefsDialog.h"

namespace Trelvex {
namespace {

// The main scene drawn by the headless renderer and clicked through the event system.
class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer_ = engine::SdlRenderer::createHeadless(960, 540, {}, &error);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely
        // on a working renderer.
        ASSERT_TRUE(renderer_) << error;
        render_ = std::make_unique<engine::RenderSystem>(world_, *renderer_);
        loop_.setRender(render_.get());
        loop_.setPollSdlEvents(false);
        // A fixed frame length ties animations to the number of frames and not to the speed of the
        // machine.
        world_.time().setFixedFrameLength(1.0 / 60.0);

        // The source path is fixed at build time, so the assets are found from any working
        // directory.
        const std::filesystem::path assets = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
        ASSERT_TRUE(registerMainSceneComponents(registry_, assets, &error)) << error;
        library_ = std::make_unique<engine::SceneLibrary>(world_, registry_, assets);
        MainSetup setup;
        setup.sceneLibrary = library_.get();
        setup.settings.LOG = true;
        setup.texts = *Localization::fromJson(R"({"ok": "OK"})", &error);
        // Counts requests in place of ending the program.
        setup.quit = [this] { ++quits_; };
        scene_ = buildMainScene(world_, std::move(setup));
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) loop_.runFrame();
    }
    engine::GameObject& object(const char* name) {
        // The second argument lets the search find inactive objects too. The tests need this to
        // see that a hidden dialog is really inactive.
        engine::GameObject* o = world_.findByName(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    engine::Vec2 centreOnScreen(const char* name) {
        const auto corners = object(name).getComponent<engine::RectTransform>()->screenCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre.
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    engine::Color pixelAt(engine::Vec2 screen) {
        // Reads back the last drawn frame, so a frame has to run after a change before its pixels
        // can be checked.
        const engine::PixelBuffer image = renderer_->readPixels();
        // Screen y grows upwards but image rows count from the top: with a height of 540, y = 0 is
        // row 539.
        return image.pixel(static_cast<int>(screen.x),
                           image.height - 1 - static_cast<int>(screen.y));
    }

    // Members are destroyed in reverse order, so render_ goes before the renderer and the world it
    // was built on.
    engine::World world_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::SceneLibrary> library_;
    engine::FrameLoop loop_{world_};
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::RenderSystem> render_;
    MainSceneObjects scene_;
    int quits_ = 0;
};

TEST_F(MainSceneTest, AQueuedDialogSlidesInIsDrawnAndAnswersAClick) {
    runFrames(3);
    scene_.main->ScheduleAlertDialog("Hello rider", "", "hello");
    runFrames(1);
    UiRefsDialog& dialog = *scene_.dialog;
    ASSERT_TRUE(dialog.isShown());
    auto* group = object("Dialog").getComponent<engine::CanvasGroup>();
    EXPECT_LT(group->alpha, 0.5f);                             // fading in
    EXPECT_LT(dialog.WrapperCtn->anchoredPosition.y, -50.0f);  // coming up from below
    runFrames(30);                                             // 0.5 s: the 0.3 s animation is over
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(dialog.WrapperCtn->anchoredPosition.y, 0.0f);
    EXPECT_EQ(dialog.TextLbl->text(), "Hello rider");
    EXPECT_EQ(dialog.OkLbl->text(), "OK");
    EXPECT_TRUE(object("DialogConfirmBtns").activeInHierarchy());
    EXPECT_FALSE(object("DialogCancelableBtns").activeInHierarchy());
    ASSERT_NE(scene_.events->selected(), nullptr);
    EXPECT_EQ(scene_.events->selected()->name(), "DialogOkBtn");

    // The ok button is drawn in its colour where it stands.
    const engine::Vec2 ok = centreOnScreen("DialogOkBtn");
    const engine::Vec2 beside{ok.x, ok.y + 60.0f};  // above the button, on the panel
    runFrames(1);
    // Taken 60 pixels left of the centre, away from the label in the middle of the button.
    const engine::Color button = pixelAt({ok.x - 60.0f, ok.y});
    EXPECT_GT(button.r, 0.8f);
    EXPECT_LT(button.b, 0.3f);
    EXPECT_LT(pixelAt(beside).r, 0.3f);

    // Press and release at the same point make one click.
    scene_.events->pointerDown(0, ok);
    scene_.events->pointerUp(0, ok);
    EXPECT_FALSE(dialog.isShown());
    EXPECT_EQ(scene_.main->getCurrentlyShownDialogData(), nullptr);
    EXPECT_TRUE(object("Dialog").activeSelf());  // still fading out
    // Eight frames, about 0.13 s, are enough for the fade-out to end and switch the object off.
    runFrames(8);
    EXPECT_FALSE(object("Dialog").activeSelf());
    EXPECT_EQ(quits_, 0);
}

TEST_F(MainSceneTest, ADialogQueuedWhileTheLastFadesOutShowsAndStaysUp) {
    runFrames(3);
    scene_.main->ScheduleAlertDialog("one", "", "one");
    // About 0.33 s, so the slide of 0.3 s is over and the button centre read below is its resting
    // place.
    runFrames(20);
    scene_.main->ScheduleNewDialog("two", true, "two?", "Yes", "No", "", true, -1.0f);
    const engine::Vec2 ok = centreOnScreen("DialogOkBtn");
    scene_.events->pointerDown(0, ok);
    scene_.events->pointerUp(0, ok);
    // Both dialogs share one object. Half a second covers the old fade-out as well as the new
    // fade-in, so a late end of the old hide would show up here as an inactive object.
    runFrames(30);  // the next one appears the frame after; the old hide must not end it
    ASSERT_TRUE(scene_.dialog->isShown());
    EXPECT_TRUE(object("Dialog").activeSelf());
    EXPECT_EQ(scene_.dialog->Id, "two");
    // A yes/no dialog swaps the button groups: the pair becomes active and the single ok button
    // goes away.
    EXPECT_TRUE(object("DialogCancelableBtns").activeInHierarchy());
    EXPECT_FALSE(object("DialogConfirmBtns").activeInHierarchy());
    EXPECT_EQ(scene_.events->selected()->name(), "DialogYesBtn");
    EXPECT_FLOAT_EQ(object("Dialog").getComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // The keyboard's submit answers it like a click.
    EXPECT_TRUE(scene_.events->submit());
    // Submit goes to the selected object, which is the yes button checked above.
    EXPECT_FALSE(scene_.dialog->isShown());
}

}  // namespace
}  // namespace Trelvex
