/*
 * Builds the in-game screen from the asset files and finds its parts by path. SetUp goes in order
 * of need: texts and theme first, then the component types that use the theme, then the library
 * that creates the screen under a canvas. A failed ASSERT leaves SetUp early, and gtest then skips
 * the test body.
 */
#include "tests/game/ui/UiRefsGameRig.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/assets/UiTheme.h"
#include "game/ui/ScreenComponentTypes.h"

namespace Trelvex::testing {

void UiRefsGameRig::SetUp() {
    world_.time().setFixedFrameLength(kFrame);
    // Keeps real window and input events out of the tests.
    loop_.setPollSdlEvents(false);
    const std::filesystem::path assets = std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets";
    std::string error;
    auto texts = Localization::loadFile(assets / "loc" / "en.json", &error);
    ASSERT_TRUE(texts) << error;
    texts_ = std::move(*texts);
    auto theme = loadScreenTheme(assets, &error);
    ASSERT_TRUE(theme) << error;
    theme_ = std::make_shared<const engine::UiTheme>(std::move(*theme));
    registerScreenComponents(registry_, theme_);
    library_ = std::make_unique<engine::SceneLibrary>(world_, registry_, assets);

    engine::GameObject& canvasObject = world_.createObject("Canvas");
    canvas_ = &canvasObject.addComponent<engine::Canvas>();
    canvas_->iconSheet = theme_->icons;
    engine::GameObject* root = library_->instantiate("InGame", canvasObject);
    ASSERT_NE(root, nullptr) << library_->lastError();
    screen_ = root->getComponent<UiRefsGame>();
    ASSERT_NE(screen_, nullptr);
    screen_->localize = [this](std::string_view key) { return texts_.Localize(key); };
    // Slowest first: 11 s earns one star, 10.5 two and 10 three. Many expected texts in the tests
    // rest on these numbers.
    screen_->Star0Time = 11.0f;
    screen_->Star1Time = 10.5f;
    screen_->Star2Time = 10.0f;
}

// Paths are needed where a name occurs twice, such as InGameRestartBtn in the header and in the
// retry panel. Hidden parts are found too.
engine::GameObject& UiRefsGameRig::part(const std::string& path) const {
    // Each step of the path is looked for anywhere below the one before, from the screen on.
    engine::GameObject* found = world_.find("/Canvas/InGame", true);
    size_t from = 0;
    while (found != nullptr && from <= path.size()) {
        // Without a further slash the end of the path is used. "RetryCtn/InGameRestartBtn" gives
        // characters 0 to 8, then 9 to 25, and from = 26 ends the loop.
        const size_t slash = std::min(path.find('/', from), path.size());
        found = found->findInChildren(path.substr(from, slash - from), true);
        from = slash + 1;
    }
    if (found == nullptr) {
        // gtest reports the exception as the test's failure.
        throw std::runtime_error("no part " + path);
    }
    return *found;
}

}  // namespace Trelvex::testing
