/*
 * Puts single screens into a ScreenScene and drives them without the game's controller. The tests
 * set a screen's flags and callbacks, show or hide it, step the scene by frames or seconds, and
 * then read the object's state. Lambdas stand in for whatever would answer the screen, and they
 * capture test locals by reference, so a test can change an answer while the screen is up. Several
 * waits sit just before and just after a time limit, so the step lengths and the limits have to
 * change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenScene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiRefsDialogTerms.h"
#include "game/ui/UiRefsHandPostureHint.h"
#include "game/ui/UiRefsLoading.h"
#include "game/ui/UiRefsLoadingInit.h"
#include "game/ui/UiRefsShortMessageOverlay.h"

namespace Trelvex {
namespace {

// A press and release at the centre of a visible button, as a finger would.
void tap(testing::ScreenScene& s, const char* name) {
    engine::GameObject* o = s.world.findByName(name);
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_NE(o, nullptr) << name;
    const auto c = o->getComponent<engine::RectTransform>()->screenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (110, 60)
    // give (60, 40).
    const engine::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    s.scene.events->pointerDown(1, at);
    s.scene.events->pointerUp(1, at);
}

TEST(TermsDialog, AcceptingAndLinksReportToTheDialogNotTheController) {
    testing::ScreenScene s;
    s.animate = true;
    auto& terms = s.screen<UiRefsDialogTerms>();
    bool accepted = false;
    int acceptCalls = 0;
    std::vector<std::string> links;
    // The dialog gets a question to ask, not a value, so what onAccepted sets below decides the
    // second ShowIfNotAccepted.
    terms.isTermsAccepted = [&accepted] { return accepted; };
    terms.onAccepted = [&] {
        accepted = true;
        ++acceptCalls;
    };
    terms.onOpenLink = [&links](const std::string& id) { links.push_back(id); };
    terms.ShowIfNotAccepted();
    ASSERT_TRUE(terms.isShown());
    s.runSeconds(0.5);  // slid in
    for (const char* link : {"analytics", "privacy", "code"}) tap(s, link);
    EXPECT_EQ(links, (std::vector<std::string>{"analytics", "privacy", "code"}));
    EXPECT_TRUE(terms.isShown());
    tap(s, "TermsAcceptBtn");
    EXPECT_EQ(acceptCalls, 1);
    // The dialog counts as hidden right after the tap, while its object may stay active until the
    // fade is over.
    EXPECT_FALSE(terms.isShown());
    s.runSeconds(0.3);
    EXPECT_FALSE(terms.engine::Component::gameObject().activeSelf()) << "faded out";
    // Accepted once: never again.
    terms.ShowIfNotAccepted();
    EXPECT_FALSE(terms.isShown());
}

TEST(TermsDialog, HidesWhenTheTermsGetAcceptedElsewhere) {
    testing::ScreenScene s;
    auto& terms = s.screen<UiRefsDialogTerms>();
    bool accepted = false;
    terms.isTermsAccepted = [&accepted] { return accepted; };
    terms.ShowIfNotAccepted();
    s.runFrames(2);
    EXPECT_TRUE(terms.isShown());
    // Nothing tells the dialog about this change; it has to ask again by itself within one frame.
    accepted = true;
    s.runFrames(1);
    EXPECT_FALSE(terms.isShown());
}

TEST(LoadingScreen, SlowHideRunsTheTransitionOrFadesAndAShowCancelsIt) {
    testing::ScreenScene s;
    s.animate = true;
    auto& loading = s.screen<UiRefsLoading>();
    auto& object = loading.engine::Component::gameObject();
    loading.setIsShown(true);
    EXPECT_TRUE(loading.isInteractable());
    EXPECT_TRUE(loading.LoadingIcon->activeSelf());

    // With the transition: the bike drives off, the curtain slides away, 2.2 s in all.
    loading.ShowTransition = true;
    // Read before the hide starts, as the reference for the turning wheels.
    const float wheel = loading.BackWheel->transform().localEulerZ();
    loading.setIsShown(false);
    EXPECT_FALSE(loading.isInteractable());
    EXPECT_FALSE(loading.LoadingIcon->activeSelf());
    s.runFrames(3);
    EXPECT_NE(loading.BackWheel->transform().localEulerZ(), wheel) << "wheels turn";
    s.runSeconds(1.1);
    EXPECT_FALSE(loading.BikePicture->gameObject().activeSelf()) << "driven off";
    EXPECT_LT(loading.Content->anchoredPosition.x, -100.0f) << "sliding away";
    EXPECT_TRUE(object.activeSelf());
    // The 1.1 s before and these 1.2 s make 2.3 s, just past the 2.2 s of the transition.
    s.runSeconds(1.2);
    EXPECT_FALSE(object.activeSelf());
    // The request for a transition is used up by one hide.
    EXPECT_FALSE(loading.ShowTransition);

    // A show while a slow hide is pending keeps the screen up.
    loading.HideSlowlyNextTime = true;
    // This show must not use up the flag set above; it is meant for the next hide.
    loading.setIsShown(true);
    loading.setIsShown(false);
    s.runSeconds(0.2);
    loading.setIsShown(true);
    // Long enough for a hide that was not cancelled to finish and switch the object off.
    s.runSeconds(1.0);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FLOAT_EQ(loading.getComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // The transition had moved the content beyond -100, so a show must also bring it back.
    EXPECT_FLOAT_EQ(loading.Content->anchoredPosition.x, 0.0f);

    // Once slow, then at once.
    loading.setIsShown(false);
    // No frame has run since the hide, so this one took effect inside the call.
    EXPECT_FALSE(object.activeSelf());
}

TEST(ShortMessageOverlay, ShowsForItsTimeInRealSecondsAndStandsOutAsAnError) {
    testing::ScreenScene s;
    auto& overlay = s.screen<UiRefsShortMessageOverlay>();
    // Scaled time stands still at 0, so a countdown based on it would never end.
    s.world.time().setTimeScale(0.0f);  // a paused ride
    overlay.ShowMessage("Recording is null, falling back to local data.", true, 3.0f);
    EXPECT_TRUE(overlay.isShown());
    EXPECT_EQ(overlay.MessageLbl->text(), "Recording is null, falling back to local data.");
    EXPECT_EQ(overlay.Panel->color, overlay.errorColor);
    s.runSeconds(2.9);
    EXPECT_TRUE(overlay.isShown());
    // 2.9 s and 0.2 s make 3.1 s, which brackets the 3 s limit from both sides.
    s.runSeconds(0.2);
    EXPECT_FALSE(overlay.isShown());
    overlay.ShowMessage("Uploaded", false, 0.0f);
    s.runSeconds(10);
    EXPECT_TRUE(overlay.isShown()) << "no time: stays until replaced";
    EXPECT_EQ(overlay.Panel->color, overlay.normalColor);
    // It never catches a touch meant for what lies below.
    EXPECT_FALSE(overlay.getComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST(HandPostureHint, ItsOkButtonIsTheBackButtonWhileShown) {
    testing::ScreenScene s;
    auto& hint = s.screen<UiRefsHandPostureHint>();
    std::vector<std::string> stack;
    hint.onPushToBackButtonStack = [&stack](std::string_view n) { stack.emplace_back(n); };
    // The pop carries no name and pop_back needs a filled stack, so each pop must follow a push.
    hint.onPopFromBackButtonStack = [&stack] { stack.pop_back(); };
    hint.setIsShown(true);
    EXPECT_EQ(stack, (std::vector<std::string>{"HandpostureOkBtn"}));
    EXPECT_NE(s.world.findByName("HandpostureOkBtn"), nullptr);
    hint.setIsShown(false);
    EXPECT_TRUE(stack.empty());
}

TEST(BootScreen, LoadsTheMainSceneOnceThePermissionStepAnswers) {
    testing::ScreenScene s;
    std::function<void(bool)> answer;
    int builds = 0;
    ASSERT_NE(loadBootScene(*s.library, [&builds] { ++builds; }), nullptr)
        << s.library->lastError();
    auto* boot = s.world.findObjectOfType<UiRefsLoadingInit>(true);
    ASSERT_NE(boot, nullptr);
    // Set after loading but before the first frame, so the request must come from a frame. Keeping
    // the callback lets the test choose the moment of the answer.
    boot->requestTrackingPermission = [&answer](std::function<void(bool)> done) {
        answer = std::move(done);
    };
    s.runFrames(3);
    EXPECT_EQ(builds, 0) << "waits for the answer";
    const float turned = boot->LoadingIcon->transform().localEulerZ();
    EXPECT_NE(turned, 0.0f) << "the loading icon turns meanwhile";
    ASSERT_TRUE(answer);
    // A refusal starts the game too, and the build happens within this call.
    answer(false);
    EXPECT_EQ(builds, 1);
    s.runFrames(2);
    EXPECT_EQ(s.world.findObjectOfType<UiRefsLoadingInit>(true), nullptr)
        << "the boot scene is gone";
    // The further frames must not build the main scene a second time.
    EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace Trelvex
