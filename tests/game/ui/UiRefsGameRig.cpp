#include "tests/game/ui/UiRefsGameRig.h"

#include <initializer_list>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace Trelvex::testing {

namespace {

using engine::GameObject;

GameObject& node(GameObject& parent, const std::string& name) {
    GameObject& o = parent.createChild(name);
    auto& r = o.addComponent<engine::RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return o;
}
GameObject& labelNode(GameObject& parent, const std::string& name) {
    GameObject& o = node(parent, name);
    o.addComponent<engine::Label>();
    return o;
}
GameObject& imageNode(GameObject& parent, const std::string& name) {
    GameObject& o = node(parent, name);
    o.addComponent<engine::Image>();
    return o;
}
GameObject& buttonNode(GameObject& parent, const std::string& name,
                       std::initializer_list<const char*> labels = {}) {
    GameObject& o = imageNode(parent, name);
    o.addComponent<engine::Button>();
    imageNode(o, "Icon");
    for (const char* l : labels) {
        labelNode(o, l);
    }
    return o;
}
void labels(GameObject& parent, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        labelNode(parent, n);
    }
}

// The parts the screen looks for, by name, without any looks (the layout file's tests check
// those).
void buildParts(GameObject& root) {
    GameObject& inGame = node(root, "InGameCtn");
    GameObject& header = node(inGame, "HeaderCtn");
    GameObject& left = node(header, "HeaderLeftCtn");
    buttonNode(left, "InGameRestartBtn");
    GameObject& time = node(left, "TimeCtn");
    labels(time, {"TimeLbl", "BestTimeLbl"});
    GameObject& booster = node(left, "BoosterCtn");
    imageNode(node(booster, "BoosterBar"), "BoosterBarFillImg");
    GameObject& right = node(header, "HeaderRightCtn");
    buttonNode(right, "InGamePauseBtn");
    GameObject& stars = node(right, "StarsCtn");
    for (int i = 0; i < 3; ++i) {
        GameObject& entry = node(stars, "StarEntry" + std::to_string(i));
        imageNode(entry, "StarImg");
        labelNode(entry, "StarTimeLbl");
    }
    GameObject& controls = node(inGame, "ControlsCtn");
    controls.getComponent<engine::RectTransform>()->sizeDelta = {-80, -80};
    buttonNode(controls, "InGameSpeedUpBtn", {"SpeedLbl"});
    buttonNode(controls, "InGameBrakeBtn", {"BrakeLbl"});
    buttonNode(controls, "InGameBoostBtn");
    buttonNode(controls, "InGameTiltLeftBtn", {"TiltLeftLbl"});
    buttonNode(controls, "InGameTiltRightBtn", {"TiltRightLbl"});
    buttonNode(controls, "InGameDragToTiltBtn");
    GameObject& stunt = node(inGame, "StuntCtn");
    stunt.addComponent<engine::CanvasGroup>();
    labelNode(stunt, "StuntLbl");

    GameObject& start = node(root, "StartOverlayCtn");
    buttonNode(start, "InGameStartLevelBtn");

    GameObject& pause = node(root, "PauseCtn");
    pause.addComponent<engine::CanvasGroup>();
    pause.addComponent<UiRefsGamePauseCtn>();
    GameObject& pauseBox = node(pause, "BoxCtn");
    labels(pauseBox,
           {"TitleLbl", "LevelLbl", "Star0TimeLbl", "Star1TimeLbl", "Star2TimeLbl", "BestTimeLbl"});
    for (const char* b : {"InGamePauseResumeBtn", "InGamePauseRestartBtn", "InGamePauseExitBtn",
                          "RewardedVideoBtn"}) {
        buttonNode(pauseBox, b);
    }
    pause.setActive(false);

    GameObject& retry = node(root, "RetryCtn");
    retry.addComponent<engine::CanvasGroup>();
    retry.addComponent<UiRefsGameRetryCtn>();
    GameObject& retryBox = node(retry, "BoxCtn");
    labels(retryBox, {"TitleLbl", "FromLastCheckpointLbl", "CoinsTotalLbl", "StarsTotalLbl"});
    buttonNode(retryBox, "InGameRestartBtn");
    buttonNode(retryBox, "InGameRetryFromCheckpointBtn").addComponent<engine::CanvasGroup>();
    buttonNode(retryBox, "InGameRetryExitBtn");
    GameObject& offers = node(retryBox, "RewindButtonsCtn");
    offers.addComponent<engine::CanvasGroup>();
    buttonNode(offers, "InGameStartRewindWithCoinsBtn",
               {"InGameStartRewindWithCoinsCostsTMProLbl"});
    buttonNode(offers, "InGameStartRewindWithAdsBtn");
    retry.setActive(false);

    GameObject& finished = node(root, "LevelFinishedCtn");
    finished.addComponent<engine::CanvasGroup>();
    finished.addComponent<UiRefsGameLevelFinishedCtn>();
    GameObject& finishedBox = node(finished, "BoxCtn");
    labels(finishedBox, {"TitleLbl", "LevelLbl", "TimeLbl", "DifferenceLbl", "CoinPrizeLbl",
                         "CoinsTotalLbl", "StarsTotalLbl"});
    GameObject& starRow = node(finishedBox, "StarsCtn");
    for (int i = 0; i < 3; ++i) {
        imageNode(starRow, "Star" + std::to_string(i) + "Img");
        labelNode(starRow, "Star" + std::to_string(i) + "TimeLbl");
    }
    GameObject& name = imageNode(finishedBox, "HighscoreNameInput");
    auto& field = name.addComponent<engine::InputField>();
    field.textLabel = labelNode(name, "Text").getComponent<engine::Label>();
    field.placeholderLabel = labelNode(name, "Placeholder").getComponent<engine::Label>();
    buttonNode(finishedBox, "InGameLevelFinishedRestartBtn");
    buttonNode(finishedBox, "InGameLevelFinishedResumeBtn");
    finished.setActive(false);
}

}  // namespace

void UiRefsGameRig::SetUp() {
    world_.time().setFixedFrameLength(kFrame);
    loop_.setPollSdlEvents(false);
    std::string error;
    auto texts =
        Localization::loadFile(std::string(TRELVEX_SOURCE_DIR) + "/assets/loc/en.json", &error);
    ASSERT_TRUE(texts) << error;
    texts_ = std::move(*texts);

    GameObject& canvasObject = world_.createObject("Canvas");
    canvas_ = &canvasObject.addComponent<engine::Canvas>();
    GameObject& root = node(canvasObject, "InGame");
    buildParts(root);
    screen_ = &root.addComponent<UiRefsGame>();
    root.setActive(false);
    screen_->localize = [this](std::string_view key) { return texts_.Localize(key); };
    screen_->Star0Time = 11.0f;
    screen_->Star1Time = 10.5f;
    screen_->Star2Time = 10.0f;
}

engine::GameObject& UiRefsGameRig::part(const std::string& name) const {
    // The first step of a path is looked for anywhere below the screen, the rest below it.
    engine::GameObject* root = world_.find("/Canvas/InGame", true);
    const auto slash = name.find('/');
    engine::GameObject* found =
        root != nullptr ? root->findInChildren(name.substr(0, slash), true) : nullptr;
    if (found != nullptr && slash != std::string::npos) {
        found = found->find(name.substr(slash + 1));
    }
    if (found == nullptr) {
        // gtest reports the exception as the test's failure.
        throw std::runtime_error("no part " + name);
    }
    return *found;
}

}  // namespace Trelvex::testing
