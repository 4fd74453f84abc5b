/*
 * Exercises lookups over one small tree with two scenes, an inactive branch and duplicate names.
 * The fixture rebuilds the tree for each test, and the tests query it by path, name, component
 * type and interface, mostly with and without inactive objects. Later tests move objects around
 * and check that paths, sibling order and scene membership follow. A separate test covers the
 * layer table and how objects take their layer from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"

namespace engine {
namespace {

// Not derived from Component, so finding a Panel through it proves that lookups also match
// interfaces a component implements.
struct IShowable {
    virtual ~IShowable() = default;
    virtual int id() const = 0;
};
struct Marker : Component {};
struct Panel : Component, IShowable {
    explicit Panel(int panelId) : panelId_(panelId) {}
    int id() const override { return panelId_; }
    // Tells the panels apart in results: 1 sits on the inactive dialog, 2 on the active hud.
    int panelId_;
};

// /Main
//   Canvas
//     Dialog        (inactive)  Panel(1)
//       Button                  Marker
//     Hud                       Panel(2) Marker Marker
// /Level  (in scene "Level-1-1")
//   Goal                        Marker
//   Goal   (inactive, a second one)
struct FindTest : ::testing::Test {
    World world;
    // Borrowed pointers into objects that belong to world; the tests move these objects but
    // destroy none of them.
    GameObject* main = nullptr;
    GameObject* canvas = nullptr;
    GameObject* dialog = nullptr;
    GameObject* button = nullptr;
    GameObject* hud = nullptr;
    GameObject* level = nullptr;
    GameObject* goal = nullptr;
    GameObject* hiddenGoal = nullptr;

    void SetUp() override {
        main = &world.createObject("Main");
        canvas = &main->createChild("Canvas");
        dialog = &canvas->createChild("Dialog");
        dialog->addComponent<Panel>(1);
        button = &dialog->createChild("Button");
        button->addComponent<Marker>();
        // Button stays active itself, but counts as inactive because its parent is.
        dialog->setActive(false);
        hud = &canvas->createChild("Hud");
        hud->addComponent<Panel>(2);
        hud->addComponent<Marker>();
        hud->addComponent<Marker>();
        Scene& s = world.createScene("Level-1-1");
        level = &world.createObject("Level", &s);
        goal = &level->createChild("Goal");
        goal->addComponent<Marker>();
        // Shares its name with goal, so name lookups show whether inactive objects are left out.
        hiddenGoal = &level->createChild("Goal");
        hiddenGoal->setActive(false);
    }
};

struct PathCase {
    const char* path;
    bool includeInactive;
    const char* expectedPath;  // nullptr: not found
};

TEST_F(FindTest, ByPath) {
    // A leading slash ties the first segment to a root object, so "/Canvas" fails while
    // "Canvas/Hud" is found below Main. An empty segment, as in "/Main//Canvas", matches nothing.
    const PathCase cases[] = {
        {"/Level", false, "/Level"},
        {"/Main/Canvas/Hud", false, "/Main/Canvas/Hud"},
        {"/Main/Canvas/Dialog", false, nullptr},  // inactive
        {"/Main/Canvas/Dialog", true, "/Main/Canvas/Dialog"},
        {"/Main/Canvas/Dialog/Button", false, nullptr},  // under an inactive parent
        {"/Main/Canvas/Dialog/Button", true, "/Main/Canvas/Dialog/Button"},
        {"/Canvas", false, nullptr},  // not a root
        {"Canvas/Hud", false, "/Main/Canvas/Hud"},
        {"Button", true, "/Main/Canvas/Dialog/Button"},
        {"/Level/Goal", false, "/Level/Goal"},
        {"/Main//Canvas", false, nullptr},
        {"/", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        GameObject* found = world.find(c.path, c.includeInactive);
        if (c.expectedPath) {
            // ASSERT leaves the test here on null, before found is dereferenced.
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->path(), c.expectedPath) << c.path;
        } else {
            EXPECT_EQ(found, nullptr) << c.path;
        }
    }
    // Relative paths from an object see inactive children.
    EXPECT_EQ(main->find("Canvas/Dialog/Button"), button);
    EXPECT_EQ(canvas->transform().find("Dialog"), &dialog->transform());
}

TEST_F(FindTest, ByNameTypeAndInterface) {
    EXPECT_EQ(world.findByName("Goal"), goal);
    EXPECT_EQ(world.findAllByName("Goal").size(), 1u);
    EXPECT_EQ(world.findAllByName("Goal", true).size(), 2u);
    EXPECT_EQ(world.findByName("Button"), nullptr);
    EXPECT_EQ(world.findByName("Button", true), button);

    EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 3u);  // Hud x2, Goal
    // The fourth is Button's marker, hidden from the plain search by the inactive dialog.
    EXPECT_EQ(world.findObjectsOfType<Marker>(true).size(), 4u);
    IShowable* shown = world.findObjectOfType<IShowable>();
    ASSERT_NE(shown, nullptr);
    // Panel 1 comes first in the tree, but its object is inactive, so the search goes on to panel
    // 2.
    EXPECT_EQ(shown->id(), 2);
    EXPECT_EQ(world.findObjectsOfType<IShowable>(true).size(), 2u);
}

TEST_F(FindTest, ComponentsOnObjectsAndInChildren) {
    EXPECT_EQ(hud->getComponent<Marker>(0), hud->getComponents<Marker>()[0]);
    EXPECT_EQ(hud->getComponent<Marker>(1), hud->getComponents<Marker>()[1]);
    EXPECT_NE(hud->getComponent<Marker>(0), hud->getComponent<Marker>(1));
    // An index past the last match gives null; hud has two markers, so 2 is already out of range.
    EXPECT_EQ(hud->getComponent<Marker>(2), nullptr);
    EXPECT_EQ(hud->getComponent<IShowable>()->id(), 2);

    EXPECT_EQ(main->getComponentInChildren<IShowable>()->id(), 2);  // dialog skipped
    EXPECT_EQ(main->getComponentInChildren<IShowable>(true)->id(), 1);
    // Level lies outside main's subtree, so hud's two markers count here and goal's does not;
    // including inactive objects adds Button's.
    EXPECT_EQ(main->getComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(main->getComponentsInChildren<Marker>(true).size(), 3u);
    // Button has no Panel of its own, so the search climbs to the dialog, and it accepts that
    // inactive parent without a flag.
    EXPECT_EQ(button->getComponentInParent<Panel>()->id(), 1);
    EXPECT_EQ(main->findInChildren("Button"), nullptr);
    EXPECT_EQ(main->findInChildren("Button", true), button);
}

TEST_F(FindTest, HierarchyEditsKeepTheTreeConsistent) {
    // Moving the dialog's button under the active hud makes it findable and live.
    button->setParent(hud);
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_EQ(world.find("/Main/Canvas/Hud/Button"), button);
    // A loop is refused.
    canvas->setParent(button);
    // Button now hangs below canvas by way of hud, so the move would have made canvas its own
    // ancestor; the refused call leaves the old parent in place.
    EXPECT_EQ(canvas->parent(), main);
    // Sibling order is draw order for the UI.
    EXPECT_EQ(dialog->siblingIndex(), 0u);
    dialog->setAsLastSibling();
    // Canvas has two children, so moving Dialog last takes it from index 0 to 1 and Hud slides to
    // 0.
    EXPECT_EQ(canvas->child(1).name(), "Dialog");
    dialog->setAsFirstSibling();
    EXPECT_EQ(canvas->child(0).name(), "Dialog");
    // Into another scene and back to a root.
    hud->setParent(level);
    EXPECT_EQ(&hud->scene(), &level->scene());
    // The scene change reaches the whole subtree, not just the object that was moved.
    EXPECT_EQ(&button->scene(), &level->scene());
    hud->setParent(nullptr);
    EXPECT_EQ(world.find("/Hud/Button"), button);
    // Dropping the parent makes hud a root of the scene it is in now; it does not return to the
    // scene it was created in.
    EXPECT_EQ(&hud->scene(), world.findScene("Level-1-1"));
}

TEST(LayerRegistryTest, NamesIndicesAndLimit) {
    World world;
    LayerRegistry& layers = world.layers();
    EXPECT_EQ(layers.indexOf("Default"), 0);
    int ground = layers.define("Ground");
    EXPECT_EQ(ground, 1);
    // Defining a known name again returns its existing index and uses no new slot.
    EXPECT_EQ(layers.define("Ground"), ground);
    EXPECT_TRUE(layers.defineAt(9, "Spikes"));
    EXPECT_FALSE(layers.defineAt(9, "Other"));
    // Valid indices run from 0 to 15, which leaves 16 just outside.
    EXPECT_FALSE(layers.defineAt(16, "Other"));
    // An unknown name adds no bit, so the result is 2 + 512 = 514.
    EXPECT_EQ(layers.mask({"Ground", "Spikes", "Nope"}), (1u << 1) | (1u << 9));
    // Three of the sixteen slots are taken (0, 1 and 9), so L0 to L12 fill the other thirteen and
    // the rest find no room.
    for (int i = 0; i < 20; ++i) layers.define("L" + std::to_string(i));
    EXPECT_EQ(layers.define("OneTooMany"), -1);
    // Filling the table has to step around slot 9, which was claimed by index earlier.
    EXPECT_EQ(layers.nameOf(9), "Spikes");
    EXPECT_EQ(layers.nameOf(16), "");

    GameObject& o = world.createObject("O");
    EXPECT_TRUE(o.setLayer("Spikes"));
    EXPECT_EQ(o.layer(), 9);
    EXPECT_FALSE(o.setLayer("Unknown"));
    EXPECT_EQ(o.layer(), 9);
    // A new child starts on its parent's layer.
    EXPECT_EQ(o.createChild("C").layer(), 9);
}

}  // namespace
}  // namespace engine
