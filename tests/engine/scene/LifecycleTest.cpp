/*
 * Specifies when components receive their callbacks as objects are created, switched, destroyed
 * and loaded with scenes. Recorder components write each callback to one journal; a test acts on
 * the world or runs a frame, then calls take() and compares what was written since the previous
 * call. Because the journal is shared, the comparisons fix the order between components as well as
 * within one. Small local components act from inside a callback, to test changes made while a pass
 * is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Writes every callback it receives into a shared journal as "name:Callback".
class Recorder : public Component {
public:
    // Recorders share the caller's journal by pointer, so it must outlive them; the label tells
    // their entries apart.
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}

    void Awake() override { note("Awake"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* what) { journal_->push_back(label_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

struct LifecycleTest : ::testing::Test {
    // Declared first: the World's teardown still writes to it.
    std::vector<std::string> journal;
    World world;
    // Built on world, so it is declared after it and destroyed before it.
    FrameLoop loop{world};

    void SetUp() override {
        world.time().setFixedFrameLength(0.02);  // exactly one fixed step per frame
        loop.setPollSdlEvents(false);
    }
    // Hands over the entries and leaves the journal empty, so each comparison covers just what
    // happened since the last call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideCreationStartBeforeFirstUpdate) {
    GameObject& o = world.createObject("A");
    o.addComponent<Recorder>(journal, "a");
    EXPECT_EQ(take(), (Journal{"a:Awake", "a:OnEnable"}));

    loop.runFrame();
    // Start waits for the first frame and comes before even the fixed step; the second frame below
    // no longer has it.
    EXPECT_EQ(take(), (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    loop.runFrame();
    EXPECT_EQ(take(), (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        // Limits the spawner to one object; without it every frame would add another recorder.
        bool done = false;
        void Update() override {
            if (done)
                return;
            done = true;
            world().createObject("late").addComponent<Recorder>(*journal, "late");
        }
    };
    world.time().setFixedFrameLength(0.01);  // no fixed step in the first frame
    auto& spawner = world.createObject("S").addComponent<Spawner>();
    spawner.journal = &journal;
    loop.runFrame();
    // Awake and OnEnable run inside addComponent, in the middle of the Update pass, but the
    // newcomer gets neither Update nor LateUpdate in this frame because it has not started.
    EXPECT_EQ(take(), (Journal{"late:Awake", "late:OnEnable"}));
    loop.runFrame();
    // The second 0.01 frame brings the total to 0.02, one full step, which is why FixedUpdate
    // appears now.
    EXPECT_EQ(take(),
              (Journal{"late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject& o = world.createObject("A");
    // Switched off before the component is added, since otherwise addComponent would wake it at
    // once.
    o.setActive(false);
    o.addComponent<Recorder>(journal, "a");
    loop.runFrame();
    EXPECT_TRUE(take().empty());

    o.setActive(true);
    EXPECT_EQ(take(), (Journal{"a:Awake", "a:OnEnable"}));
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(take(), (Journal{"a:OnDisable", "a:OnEnable"}));  // Awake only once
    loop.runFrame();
    // Switching off and on before the first frame does not lead to a second Start.
    EXPECT_EQ(take(), (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentSilencesSubtreeAndDisabledComponentsGetNoCallbacks) {
    GameObject& parent = world.createObject("P");
    GameObject& child = parent.createChild("C");
    child.addComponent<Recorder>(journal, "c");
    auto& off = child.addComponent<Recorder>(journal, "off");
    take();
    // Disabled before any frame has run, so its Start is still owed and shows up near the end of
    // this test.
    off.setEnabled(false);
    EXPECT_EQ(take(), (Journal{"off:OnDisable"}));

    loop.runFrame();
    EXPECT_EQ(take(), (Journal{"c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; just its effective state follows the parent, so it comes
    // back when the parent does.
    EXPECT_TRUE(child.activeSelf());
    // Just one entry: "off" was disabled already and is not told a second time.
    EXPECT_EQ(take(), (Journal{"c:OnDisable"}));
    loop.runFrame();
    EXPECT_TRUE(take().empty());

    // Re-enabling the component while its object is inactive must not wake it yet.
    off.setEnabled(true);
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    // No Awake for either one, as both had it on creation.
    EXPECT_EQ(take(), (Journal{"c:OnEnable", "off:OnEnable"}));
    loop.runFrame();
    // Each phase visits all live components before the next phase begins, so the two labels
    // alternate instead of one component finishing its whole frame first.
    EXPECT_EQ(take(), (Journal{"off:Start", "c:FixedUpdate", "off:FixedUpdate", "c:Update",
                               "off:Update", "c:LateUpdate", "off:LateUpdate"}));
}

TEST_F(LifecycleTest, CreationBatchDefersAwakeUntilTheTreeIsComplete) {
    struct LooksForSibling : Component {
        bool sawSibling = false;
        // Looks for a child that is created after this component. Without the batch, Awake would
        // run inside addComponent, find nothing and leave the flag false.
        void Awake() override { sawSibling = gameObject().findChild("Later") != nullptr; }
    };
    LooksForSibling* looker = nullptr;
    {
        // The waiting callbacks run when the batch goes out of scope at the closing brace, so the
        // checks inside still see an empty journal.
        World::CreationBatch batch(world);
        GameObject& root = world.createObject("Root");
        looker = &root.addComponent<LooksForSibling>();
        root.addComponent<Recorder>(journal, "r");
        root.createChild("Later").addComponent<Recorder>(journal, "later");
        EXPECT_TRUE(journal.empty());
        EXPECT_FALSE(looker->awoken());
    }
    EXPECT_TRUE(looker->sawSibling);
    // A batch wakes everything first and enables afterwards, whereas a single addComponent runs
    // the two back to back for its component.
    EXPECT_EQ(take(), (Journal{"r:Awake", "later:Awake", "r:OnEnable", "later:OnEnable"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    struct SelfDestruct : Component {
        void Update() override { world().destroy(gameObject()); }
    };
    GameObject& o = world.createObject("A");
    o.addComponent<SelfDestruct>();
    o.addComponent<Recorder>(journal, "a");
    Handle<GameObject> handle(o);
    take();

    loop.runFrame();
    // Destroy() in Update: LateUpdate still runs, the object goes after it.
    EXPECT_EQ(take(), (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
                               "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.findByName("A"), nullptr);
    // The recorder and the component that asked for the destruction are both gone.
    EXPECT_EQ(world.componentCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateAndHandles) {
    GameObject& parent = world.createObject("P");
    GameObject& child = parent.createChild("C");
    auto& rec = child.addComponent<Recorder>(journal, "c");
    Handle<GameObject> parentHandle(parent);
    Handle<GameObject> childHandle(child);
    Handle<Recorder> recHandle(rec);
    // A handle converted to the base type follows the same component and must turn null together
    // with the original.
    Handle<Component> asBase = recHandle;
    take();

    world.destroy(rec);
    EXPECT_TRUE(recHandle);  // still there until the end of the frame
    // Carries out the queued destruction without running a frame, so no update callbacks mix into
    // the journal.
    world.flushDestroys();
    EXPECT_EQ(take(), (Journal{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(recHandle);
    EXPECT_FALSE(asBase);
    // Destroying a component leaves the object that held it alive.
    EXPECT_TRUE(childHandle);

    child.addComponent<Recorder>(journal, "c2");
    take();
    // Takes effect inside the call and includes the children: the recorder on the child is torn
    // down and both object handles turn null.
    world.destroyImmediate(parent);
    EXPECT_EQ(take(), (Journal{"c2:OnDisable", "c2:OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(world.mainScene().rootObjects().empty());
    loop.runFrame();  // nothing left to call
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, CallbacksMayReshapeTheWorldDuringAPass) {
    // The first component destroys the second at once, deactivates the third's object and
    // spawns new objects; the pass must skip the dead and the inactive and not crash.
    struct Meddler : Component {
        Handle<GameObject> victim;
        Handle<GameObject> sleeper;
        std::vector<std::string>* journal = nullptr;
        void Update() override {
            // Idle until the test sets a victim, and idle again once that victim is destroyed and
            // the handle reads null, so the spawning happens once.
            if (!victim)
                return;
            world().destroyImmediate(*victim);
            sleeper->setActive(false);
            // Adds components while the pass is walking them. A plain Component writes nothing to
            // the journal, so these show up just in the component count.
            for (int i = 0; i < 50; ++i) world().createObject("spawn").addComponent<Component>();
            journal->push_back("meddled");
        }
    };
    GameObject& a = world.createObject("A");
    auto& meddler = a.addComponent<Meddler>();
    meddler.journal = &journal;
    GameObject& b = world.createObject("B");
    b.addComponent<Recorder>(journal, "b");
    GameObject& c = world.createObject("C");
    c.addComponent<Recorder>(journal, "c");
    // Runs with no victim set, to get the recorders' Start calls out of the way before the frame
    // that matters.
    loop.runFrame();
    take();

    meddler.victim = &b;
    meddler.sleeper = &c;
    loop.runFrame();
    // The fixed step runs before Update, so b and c still get it. Both then lose their Update, and
    // b's teardown entries come before "meddled" because destroyImmediate does not wait.
    EXPECT_EQ(take(), (Journal{"b:FixedUpdate", "c:FixedUpdate", "b:OnDisable", "b:OnDestroy",
                               "c:OnDisable", "meddled"}));
    EXPECT_EQ(world.componentCount(), 2u + 50u);  // meddler, c's recorder, the spawned
    loop.runFrame();
    // The meddler no longer has a victim, c is inactive and the spawned components are silent, so
    // nothing is written and the count holds at 52.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.componentCount(), 2u + 50u);
}

TEST_F(LifecycleTest, SwitchingOnAndOffDuringAPassFollowsTheUpdateOrder) {
    // A switch during a pass: one further down the order that comes on is reached by the same
    // pass, one already passed waits for the next frame; one that goes off is not called, and
    // one that switches itself off does not make the pass miss its neighbour.
    struct Switcher : Component {
        std::vector<Handle<GameObject>> on;
        std::vector<Handle<GameObject>> off;
        bool selfOff = false;
        void Update() override {
            for (auto& o : on) o->setActive(true);
            for (auto& o : off) o->setActive(false);
            // Clearing both lists makes each request act once, so the second update below shows
            // the settled state.
            on.clear();
            off.clear();
            if (selfOff) {
                gameObject().setActive(false);
            }
        }
    };
    // Creation order is the update order here: early, first, later, last, quitter, neighbour. The
    // test depends on it, so these lines must not be rearranged.
    GameObject& early = world.createObject("early");
    early.addComponent<Recorder>(journal, "early");
    auto& first = world.createObject("first").addComponent<Switcher>();
    GameObject& later = world.createObject("later");
    later.addComponent<Recorder>(journal, "later");
    GameObject& last = world.createObject("last");
    last.addComponent<Recorder>(journal, "last");
    auto& quitter = world.createObject("quitter").addComponent<Switcher>();
    GameObject& neighbour = world.createObject("neighbour");
    neighbour.addComponent<Recorder>(journal, "neighbour");
    world.time().setFixedFrameLength(0.01);  // no fixed steps: only the Update passes
    // Lets everything start while active, so Start does not appear in the comparisons that follow.
    loop.runFrame();
    early.setActive(false);
    later.setActive(false);
    take();

    first.on = {Handle<GameObject>(&early), Handle<GameObject>(&later)};
    first.off = {Handle<GameObject>(&last)};
    quitter.selfOff = true;
    // Calls the Update pass directly, without the fixed and late phases of a full frame.
    world.update();
    // Early comes on after its turn has passed and gets no Update; later comes on ahead of its
    // turn and does. Last goes off before it is reached, and neighbour is still called although
    // quitter switched itself off just before it.
    EXPECT_EQ(take(), (Journal{"early:OnEnable", "later:OnEnable", "last:OnDisable", "later:Update",
                               "neighbour:Update"}));
    world.update();
    // Early now gets its turn at the front; last stays off.
    EXPECT_EQ(take(), (Journal{"early:Update", "later:Update", "neighbour:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectNeverAwokenGetsNoOnDestroy) {
    GameObject& o = world.createObject("A");
    o.setActive(false);
    o.addComponent<Recorder>(journal, "a");
    world.destroyImmediate(o);
    // The component was never woken, so it has nothing to undo: neither OnDisable nor OnDestroy is
    // called.
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, HandleToInterfaceReadsNullAfterDestroy) {
    // Has no tie to Component, so the handle has to learn of the destruction without help from the
    // interface type.
    struct IPing {
        virtual ~IPing() = default;
        virtual int ping() = 0;
    };
    struct Pinger : Component, IPing {
        int ping() override { return 7; }
    };
    GameObject& o = world.createObject("A");
    o.addComponent<Pinger>();
    Handle<IPing> ping(o.getComponent<IPing>());
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->ping(), 7);
    world.destroyImmediate(o);
    EXPECT_FALSE(ping);
}

TEST_F(LifecycleTest, SceneUnloadDestroysItsObjectsAtTheEndOfTheFrame) {
    Scene& level = world.createScene("Level-1-1");
    GameObject& root = world.createObject("Level", &level);
    root.addComponent<Recorder>(journal, "lvl");
    Handle<GameObject> handle(root);
    take();
    EXPECT_EQ(world.find("/Level"), &root);

    EXPECT_TRUE(world.unloadScene("Level-1-1"));
    // The main scene cannot be unloaded; the call reports false.
    EXPECT_FALSE(world.unloadScene(world.mainScene()));
    EXPECT_EQ(world.findScene("Level-1-1"), nullptr);
    // Lookups stop seeing the scene's contents as soon as it is unloaded, although the object
    // itself lives on until the frame ends, as the handle shows.
    EXPECT_EQ(world.find("/Level"), nullptr);
    EXPECT_TRUE(handle);
    loop.runFrame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.sceneCount(), 1u);
    // Compares just the last two entries, leaving open which callbacks the object receives earlier
    // in its final frame.
    Journal tail(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (Journal{"lvl:OnDisable", "lvl:OnDestroy"}));
}

TEST_F(LifecycleTest, LoadSceneRunsTheLoaderInOneBatch) {
    world.setSceneLoader([&](Scene& scene) {
        // A loader that returns false makes loadScene return null.
        if (scene.name() == "Missing")
            return false;
        GameObject& root = scene.createObject("Level");
        root.addComponent<Recorder>(journal, "lvl");
        EXPECT_TRUE(journal.empty());  // Awake waits for the whole scene
        return true;
    });
    Scene* s = world.loadScene("Level-1-2");
    ASSERT_NE(s, nullptr);
    // The batch has closed by the time loadScene returns, so the caller gets a scene whose
    // components are already awake and enabled.
    EXPECT_EQ(take(), (Journal{"lvl:Awake", "lvl:OnEnable"}));
    EXPECT_EQ(world.loadScene("Missing"), nullptr);
    // The main scene and Level-1-2 make two; the failed load leaves no empty scene behind.
    EXPECT_EQ(world.sceneCount(), 2u);
}

}  // namespace
}  // namespace engine
