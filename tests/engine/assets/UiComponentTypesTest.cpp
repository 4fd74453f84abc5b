/*
 * Checks how UI layout files become components, and how the theme's names for colours, font sizes
 * and icons are resolved on the way. The fixture parses a small theme, registers the UI components
 * with it and opens a SceneLibrary. A layout is then written to the "ui" folder, instantiated
 * under a canvas object, and its components are compared with the settings in the file. Bad
 * settings must give no object and an error that names the place. The last test uses the theme by
 * itself, first the small one with rich text and then the one in the source tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLibrary.h"
#include "engine/assets/UiTheme.h"
#include "engine/platform/Log.h"
#include "engine/render/RichText.h"
#include "engine/scene/World.h"
#include "engine/ui/AllowOverlap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

const char* kTheme = R"({"colors": {"panel": "#10203080"}, "fontSizes": {"body": 40}})";
// The order matters as well as the names: a sprite's place in the list is its index, so star is 0
// and coin is 1.
const char* kIcons = R"({"sprites": [
  {"name": "star", "shapes": [{"type": "circle", "radius": 1}]},
  {"name": "coin", "shapes": [{"type": "rect", "rect": [0, 0, 2, 1]}]}]})";

// Holds one theme that the registry and the tests share, so an expected colour can be looked up in
// the same object the components were built from.
class UiComponentTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                (std::string("trelvex-ui-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "ui");
        std::string error;
        auto theme = UiTheme::parse(kTheme, kIcons, &error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // missing theme or library.
        ASSERT_TRUE(theme) << error;
        theme_ = std::make_shared<const UiTheme>(std::move(*theme));
        registerUiComponents(registry_, theme_);
        // Created here because it needs root_, which is known only now. As a later member than
        // world_ and registry_, it is destroyed before both of them.
        library_ = std::make_unique<SceneLibrary>(world_, registry_, root_);
        // The log switch is shared by the whole process, so TearDown turns it back on for the
        // tests that follow.
        Log::setEnabled(false);
    }
    void TearDown() override {
        Log::setEnabled(true);
        std::filesystem::remove_all(root_);
    }

    // Wraps the given objects in a complete file and instantiates it under a new canvas. The
    // result is null when the layout is refused, and canvas_ is set either way.
    GameObject* instantiate(const std::string& objects) {
        std::ofstream(root_ / "ui" / "Screen.json")
            << R"({"format": 1, "objects": [)" << objects << "]}";
        GameObject& canvasObject = world_.createObject("Canvas");
        canvas_ = &canvasObject.addComponent<Canvas>();
        return library_->instantiate("Screen", canvasObject);
    }

    std::filesystem::path root_;
    World world_;
    ComponentRegistry registry_;
    std::unique_ptr<SceneLibrary> library_;
    std::shared_ptr<const UiTheme> theme_;
    Canvas* canvas_ = nullptr;
};

TEST_F(UiComponentTypesTest, ALayoutFileBuildsEveryUiPartWithItsSettingsAndReferences) {
    GameObject* screen = instantiate(R"({"name": "Menu", "components": [
        {"type": "RectTransform", "stretch": true},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false},
        {"type": "Image", "color": "panel", "cornerRadius": 24, "shadow": 12}],
      "children": [
        {"name": "PlayBtn", "components": [
           {"type": "RectTransform", "anchor": [0.5, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 40], "sizeDelta": [300, 120]},
           {"type": "PortraitLayout", "anchor": [0.5, 0.5], "sizeDelta": [500, 160]},
           {"type": "Image", "icon": "coin", "color": "#FF0000"},
           {"type": "Button", "interactable": false, "selectOnUp": "/Menu/Name"}]},
        {"name": "Caption", "components": [
           {"type": "RectTransform"},
           {"type": "Label", "textKey": "play", "text": "<sprite name=star> 3", "fontSize": "body",
            "bold": true, "align": "left", "verticalAlign": "top", "color": "#FFFFFF"},
           {"type": "AllowOverlap", "subtree": true}]},
        {"name": "Name", "components": [
           {"type": "RectTransform"},
           {"type": "InputField", "textLabel": "/Menu/Caption", "characterLimit": 12}]},
        {"name": "List", "components": [
           {"type": "RectTransform"}, {"type": "RectMask"},
           {"type": "ScrollRect", "content": "/Menu/List/Content", "horizontal": false,
            "vertical": true, "snapToChildren": true}],
         "children": [{"name": "Content", "components": [
           {"type": "RectTransform"},
           {"type": "LayoutGroup", "kind": "row", "portraitKind": "column", "spacing": [8, 8],
            "center": true, "fitContent": false}]}]}]})");
    ASSERT_NE(screen, nullptr) << library_->lastError();

    auto* rect = screen->getComponent<RectTransform>();
    // "stretch" is a short form: the file gives no anchors or size, yet the rect must reach the
    // parent's far edge with no extra size.
    EXPECT_EQ(rect->anchorMax.x, 1.0f);
    EXPECT_EQ(rect->sizeDelta.x, 0.0f);
    EXPECT_FALSE(screen->getComponent<CanvasGroup>()->interactable);
    auto* panel = screen->getComponent<Image>();
    // The file says "panel", so the component must hold the colour the theme gives that name.
    EXPECT_EQ(panel->color, *theme_->color("panel"));
    EXPECT_EQ(panel->shadow, 12.0f);

    GameObject* play = world_.findByName("PlayBtn");
    auto* icon = play->getComponent<Image>();
    // Asserted, not expected, because the next line reads through the pointer.
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->name, "coin");
    EXPECT_FALSE(play->getComponent<Button>()->interactable);
    // The file names only the object "/Menu/Name", and the setting must arrive as the InputField
    // on it. That object comes later in the file than the button, so references have to work
    // forwards too.
    EXPECT_EQ(play->getComponent<Button>()->selectOnUp.get(),
              world_.findByName("Name")->getComponent<InputField>());

    auto* caption = world_.findByName("Caption")->getComponent<Label>();
    EXPECT_EQ(caption->textKey, "play");
    // "body" is a name from the theme, which gives it the size 40.
    EXPECT_EQ(caption->fontSize, 40.0f);
    EXPECT_EQ(caption->horizontalAlign, HorizontalAlign::Left);
    EXPECT_TRUE(world_.findByName("Caption")->getComponent<AllowOverlap>()->subtree);
    EXPECT_EQ(world_.findByName("Name")->getComponent<InputField>()->textLabel.get(), caption);

    auto* scroll = world_.findByName("List")->getComponent<ScrollRect>();
    // Another forward reference, this time from a parent to a child of its own.
    EXPECT_EQ(scroll->content.get(), world_.findByName("Content")->getComponent<RectTransform>());
    EXPECT_TRUE(scroll->snapToChildren);
    EXPECT_EQ(canvas_->iconSheet, nullptr) << "the canvas was made in code, not from a file";

    // Portrait placements switch in and back out with the screen's shape.
    canvas_->setScreenSize(720, 1280);
    layoutCanvas(*canvas_);
    EXPECT_EQ(play->getComponent<RectTransform>()->sizeDelta.x, 500.0f);
    canvas_->setScreenSize(1280, 720);
    layoutCanvas(*canvas_);
    EXPECT_EQ(play->getComponent<RectTransform>()->sizeDelta.x, 300.0f);
    EXPECT_EQ(play->getComponent<RectTransform>()->anchoredPosition.y, 40.0f);
}

TEST_F(UiComponentTypesTest, BadUiSettingsAreRefusedWithTheirPath) {
    struct Case {
        const char* component;
        // A fragment of the error: the setting's name, in some cases followed by the reason.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Image", "icon": "rocket"})", "icon: no icon named \"rocket\""},
        {R"({"type": "Image", "color": "mauve"})", "color: no colour named \"mauve\""},
        {R"({"type": "Image", "color": "#12"})", "color: bad colour"},
        {R"({"type": "Label", "fontSize": "giant"})", "fontSize: no font size named"},
        {R"({"type": "Label", "align": "justify"})", "align"},
        {R"({"type": "LayoutGroup", "columns": 0})", "columns: must be at least 1"},
        {R"({"type": "ScrollRect", "content": "/Nowhere"})", "content"},
        {R"({"type": "Label", "txt": "typo"})", "txt"},
    };
    for (const Case& c : cases) {
        // A new world and library for each case keep objects and errors of an earlier case out of
        // this one. The registry is shared, since it holds only the component types and their
        // theme.
        World world;
        SceneLibrary library(world, registry_, root_);
        std::ofstream(root_ / "ui" / "Bad.json")
            << R"({"format": 1, "objects": [{"name": "A", "components": [)" << c.component
            << "]}]}";
        GameObject& parent = world.createObject("Canvas");
        EXPECT_EQ(library.instantiate("Bad", parent), nullptr) << c.component;
        EXPECT_NE(library.lastError().find(c.expected), std::string::npos)
            << c.component << " -> " << library.lastError();
        // The slash at the end matters: the path must go on past the component to the setting that
        // is wrong.
        EXPECT_NE(library.lastError().find("/objects/0/components/0/"), std::string::npos);
    }
}

TEST(UiThemeTest, IconsByNameInRichTextAndTheGamesOwnThemeLoads) {
    std::string error;
    auto theme = UiTheme::parse(kTheme, kIcons, &error);
    ASSERT_TRUE(theme) << error;
    const auto runs =
        parseRichText("<sprite name=\"coin\">5 <sprite name=rocket>", theme->icons.get());
    ASSERT_EQ(runs.size(), 2u);
    // The run stores the icon's index in the sheet, and coin is the second sprite.
    EXPECT_EQ(runs[0].sprite, 1);
    EXPECT_EQ(runs[1].text, "5 <sprite name=rocket>") << "unknown names stay visible";
    EXPECT_EQ(parseRichText("<sprite name=coin>")[0].text, "<sprite name=coin>")
        << "no sheet, no icon";

    // Reads the real asset folder through a path set at build time, so the result does not depend
    // on the directory the tests run from.
    auto game = UiTheme::load(std::filesystem::path(TRELVEX_SOURCE_DIR) / "assets" / "ui", &error);
    ASSERT_TRUE(game) << error;
    for (const char* name :
         {"star", "coin", "pause", "restart", "arrow-left", "arrow-right", "lock", "speaker-on",
          "speaker-off", "gear", "trophy", "play", "back", "check"}) {
        const auto icon = game->icon(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_GT(icon->bounds.width, 0.0f) << name;
        // One grid for every icon, so that rows of icons line up.
        EXPECT_LE(icon->bounds.width, 102.0f) << name;
        EXPECT_LE(icon->bounds.height, 102.0f) << name;
    }
    EXPECT_EQ(game->icons->at(0)->name, "star") << "<sprite=0> is the star";
    EXPECT_EQ(game->icons->at(1)->name, "coin") << "<sprite=1> is the coin";

    // A theme's colour cannot be a plain word such as "red", and the error must point at the entry
    // that holds it.
    EXPECT_FALSE(UiTheme::parse(R"({"colors": {"x": "red"}})", kIcons, &error));
    EXPECT_NE(error.find("/colors/x"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
