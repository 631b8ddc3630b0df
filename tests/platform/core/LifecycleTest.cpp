/*
 * Checks the order and number of lifecycle callbacks, from Awake to OnDestroy. Recorder writes
 * each callback under its label into the shared list in Calls, and the fixture clears that list
 * before each test. Tests then build objects, step the world and compare the list or the part of
 * it that Filter picks. Awake and OnEnable run as soon as an enabled component joins an active
 * object, Start waits for a step, and a destroy request takes effect when the frame in which it
 * falls due is ending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/core/WorldInternals.h"
#include "platform/scene/ComponentRegistration.h"

using namespace Platform;

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Records every callback as "<name>.<callback>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string name = "?") : label(std::move(name)) {}
  std::string label;
  void Awake() override { Calls().push_back(label + ".Awake"); }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void Update() override { Calls().push_back(label + ".Update"); }
  void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};
class EarlyRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};
class LateRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};
// The number is the execution order, lower first. The plain Recorder has no registration and must
// run between -1001 and 5.
const ComponentRegistration<EarlyRecorder> earlyRegistration("TestEarlyRecorder", -1001);
const ComponentRegistration<LateRecorder> lateRegistration("TestLateRecorder", 5);

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  World world;
};

// The suffix should include the dot: ".Update" does not match "r.LateUpdate", but "Update" would.
std::vector<std::string> Filter(const std::string& suffix) {
  std::vector<std::string> result;
  for (const std::string& call : Calls()) {
    if (call.ends_with(suffix)) result.push_back(call);
  }
  return result;
}

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInExecutionOrderThenCreationOrder) {
  // Built detached and attached at once, as a scene load does.
  std::vector<std::unique_ptr<GameObject>> objects;
  // CreateGameObject would have each component wake as it is added, in the order of adding.
  // Detached objects wake together in Attach, which lets the sorting by execution order show.
  objects.push_back(std::make_unique<GameObject>("a"));
  objects.back()->AddComponent<LateRecorder>("late");
  objects.back()->AddComponent<Recorder>("default1");
  objects.push_back(std::make_unique<GameObject>("b"));
  objects.back()->AddComponent<EarlyRecorder>("early");
  objects.back()->AddComponent<Recorder>("default2");
  WorldInternals::Attach(world, std::move(objects));
  world.Step(1.0f / 60);

  const std::vector<std::string> expected = {"early", "default1", "default2", "late"};
  for (const char* callback : {".Awake", ".Start", ".Update", ".LateUpdate"}) {
    std::vector<std::string> got;
    // Keeps the label, the part before the dot.
    for (const std::string& call : Filter(callback)) got.push_back(call.substr(0, call.find('.')));
    EXPECT_EQ(got, expected) << callback;
  }
  // Awake is followed by its own OnEnable before the next component wakes.
  EXPECT_EQ(Calls()[0], "early.Awake");
  EXPECT_EQ(Calls()[1], "early.OnEnable");
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  GameObject& object = world.CreateGameObject("o");
  object.AddComponent<Recorder>("r");
  // No step has run yet: Awake and OnEnable come from AddComponent itself.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  class Spawner : public Component {
   public:
    void Update() override {
      // Without the flag another Recorder would be added in each frame.
      if (!spawned) {
        spawned = true;
        gameObject().AddComponent<Recorder>("new");
      }
    }
    bool spawned = false;
  };
  GameObject& object = world.CreateGameObject("o");
  object.AddComponent<Spawner>();
  world.Step(1.0f / 60);
  // The new component wakes inside this step but gets neither Start, Update nor LateUpdate from
  // it.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"new.Awake", "new.OnEnable", "new.Start", "new.Update",
                                               "new.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationChangesRunAwakeOnceAndEnableDisableEachTime) {
  GameObject& parent = world.CreateGameObject("parent");
  parent.SetActive(false);
  GameObject& child = world.CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(Calls().empty()) << "an inactive object's components do not wake";
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake comes with the first activation and is not repeated by the second.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));

  Calls().clear();
  Recorder& recorder = *child.GetComponent<Recorder>();
  recorder.SetEnabled(false);
  recorder.SetEnabled(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  GameObject& object = world.CreateGameObject("o");
  Recorder& recorder = object.AddComponent<Recorder>("r");
  // Awake and OnEnable have run by now, Start has not; disabling holds it back until the component
  // is enabled again.
  recorder.SetEnabled(false);
  world.Step(1.0f / 60);
  EXPECT_EQ(Filter(".Update").size(), 0u);
  EXPECT_EQ(Filter(".Start").size(), 0u);
  recorder.SetEnabled(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(Filter(".Start").size(), 1u);
  EXPECT_EQ(Filter(".Update").size(), 1u);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedWithTheObjectAndTheLoopGoesOn) {
  LogCapture log;
  world.CreateGameObject("Faulty").AddComponent<Thrower>();
  world.CreateGameObject("Fine").AddComponent<Recorder>("fine");
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  // Faulty was created first and updates first, so two updates of Fine show that the exception
  // stopped neither the frame nor the next one.
  EXPECT_EQ(Filter(".Update").size(), 2u);
  // One line per throw: the faulty component still gets its Update in the second frame.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].text.find("'Faulty'"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, DestroyWithDelayRemovesTheObjectOnceTheDelayHasPassed) {
  GameObject& object = world.CreateGameObject("doomed");
  object.AddComponent<Recorder>("d");
  GameObject& child = world.CreateGameObject("child", &object.transform());
  Ref<GameObject> ref(object);
  Ref<GameObject> childRef(child);
  world.Destroy(object, 0.5f);
  // Frames 1 to 29 reach 29/60 s, just under the 0.5 s.
  for (int frame = 1; frame < 30; ++frame) {
    world.Step(1.0f / 60);
    ASSERT_TRUE(ref) << "gone early, at frame " << frame;
  }
  world.Step(1.0f / 60);  // 30 frames = 0.5 s
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // The child carries no Recorder, so this is the parent's alone.
  EXPECT_EQ(Filter(".OnDestroy").size(), 1u);
  EXPECT_EQ(world.FindObject("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringUpdateFinishesTheFrameThenRemoves) {
  class Killer : public Component {
   public:
    Ref<GameObject> victim;
    void Update() override {
      // The Ref turns false once the victim is gone, so the second frame asks for nothing.
      if (victim) GetWorld().Destroy(*victim);
    }
  };
  GameObject& victim = world.CreateGameObject("victim");
  // Execution order 5 puts the victim's Update after the killer's, so its one Update comes after
  // the destroy request.
  victim.AddComponent<LateRecorder>("v");
  world.CreateGameObject("killer").AddComponent<Killer>().victim = Ref<GameObject>(victim);
  world.Step(1.0f / 60);
  // The victim still got its Update and LateUpdate in that frame, then OnDisable and OnDestroy.
  EXPECT_EQ(Filter(".Update").size(), 1u);
  EXPECT_EQ(Calls().back(), "v.OnDestroy");
  world.Step(1.0f / 60);
  EXPECT_EQ(Filter(".Update").size(), 1u);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
  GameObject& hidden = world.CreateGameObject("hidden");
  hidden.AddComponent<Recorder>();
  hidden.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  GameObject& shown = world.CreateGameObject("shown");
  Recorder& visible = shown.AddComponent<LateRecorder>();
  // The hidden object's Recorder was created first and would be found here if inactive objects
  // were searched.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &visible) << "derived types are found too";
}
