// Edge cases of the runtime core: lists changed while they are walked,
// destruction requests that overlap, teardown, scene replacement and
// sequences whose owner goes away. Run under a sanitizer to see the faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/core/WorldInternals.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::string>& Calls() {
  // One record for the whole run. Cases that count calls clear it first, or those of the last
  // case, including the ones from its world's teardown, would be counted too.
  static std::vector<std::string> calls;
  return calls;
}

int Count(const std::string& call) { return static_cast<int>(std::count(Calls().begin(), Calls().end(), call)); }

// Records every callback as "<label>.<callback>" and runs the hook set for it.
class Probe : public Component {
 public:
  using Hook = std::function<void(Probe&)>;
  // Probes made from scene files keep "?" until a test relabels them.
  std::string label = "?";
  // Empty hooks are skipped. The awake and enable hooks must be set before the probe joins an
  // active object to catch its first calls, because Awake and OnEnable run while it is being
  // added.
  Hook awake, enable, start, update, disable, destroy;
  std::function<void(Probe&, Collider&)> triggerEnter;

  void Awake() override { Run("Awake", awake); }
  void OnEnable() override { Run("OnEnable", enable); }
  void Start() override { Run("Start", start); }
  void Update() override { Run("Update", update); }
  void OnDisable() override { Run("OnDisable", disable); }
  void OnDestroy() override { Run("OnDestroy", destroy); }
  void OnTriggerEnter(Collider& other) override {
    Calls().push_back(label + ".OnTriggerEnter");
    if (triggerEnter) triggerEnter(*this, other);
  }

 private:
  // Records first and runs the hook after, so calls that the hook causes appear behind the
  // callback that caused them.
  void Run(const char* callback, const Hook& hook) {
    Calls().push_back(label + "." + callback);
    if (hook) hook(*this);
  }
};
// Same behaviour as Probe; the types exist to carry the execution orders -1001 and 5 registered
// below, while Probe itself is registered without one.
class EarlyProbe : public Probe {};
class LateProbe : public Probe {};
const ComponentRegistration<Probe> probeRegistration("EdgeProbe");
const ComponentRegistration<EarlyProbe, Probe> earlyRegistration("EdgeEarlyProbe", -1001);
const ComponentRegistration<LateProbe, Probe> lateRegistration("EdgeLateProbe", 5);

// Labelled before it is added, so that its Awake and OnEnable are recorded under the label.
template <class T = Probe>
T& AddProbe(GameObject& object, std::string label) {
  auto probe = std::make_unique<T>();
  probe->label = std::move(label);
  return static_cast<T&>(object.AddComponentInstance(std::move(probe)));
}

// A probe on a fresh object of the same name.
// Asks for the scene "next" (a path) as soon as it wakes: a start-up scene.
class SceneHop : public Component {
 public:
  std::string next;
  // Ties the JSON key "next" to the member, so that a scene load can fill it before Awake reads
  // it.
  static void Describe(ComponentFields<SceneHop>& fields) { fields.Field("next", &SceneHop::next); }
  void Awake() override { GetWorld().LoadScene(next); }
};
const ComponentRegistration<SceneHop> hopRegistration("EdgeSceneHop");

// Under an active parent or none, the probe has woken by the time this returns. A hook set on the
// result therefore misses Awake and the first OnEnable; under an inactive parent it still catches
// them.
template <class T = Probe>
T& MakeProbe(World& host, const std::string& label, Transform* parent = nullptr) {
  return AddProbe<T>(host.CreateGameObject(label, parent), label);
}

// Sets *flag when the coroutine frame holding it is freed.
struct EndFlag {
  // The target must outlive the coroutine frame, which may be freed as late as the teardown of its
  // world.
  bool* flag;
  ~EndFlag() { *flag = true; }
};

// Runs the sequences the tests start on it and notes what they reached.
class Sequencer : public Component {
 public:
  bool resumed = false;
  bool endedHere = false;
  // Tests that look at the flag after the owner has died point this at a local variable, as
  // endedHere dies with the component.
  bool* ended = &endedHere;  // set once a sequence's frame is freed
  int ticks = 0;
  std::function<void(Sequencer&)> midway;

  Sequence WaitThenMark(float seconds) {
    // A local of the coroutine: its destructor runs when the body finishes and also when the frame
    // is destroyed during a wait, so the flag shows the end in both cases.
    const EndFlag end{ended};
    co_await Wait(seconds);
    resumed = true;
  }
  // Waits, runs midway, then waits again before marking.
  Sequence ActThenWait(float before, float after) {
    const EndFlag end{ended};
    co_await Wait(before);
    // The hook may ask for the end of the owner or of this very sequence; the body still runs on
    // to the next co_await, where it can be freed.
    midway(*this);
    co_await Wait(after);
    resumed = true;
  }
  Sequence ThrowAfter(float seconds) {
    co_await Wait(seconds);
    throw std::runtime_error("burnt");
  }
  Sequence Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      // One tick a frame, counted after the wait, so a sequence stopped while waiting does not
      // count that frame.
      co_await NextFrame{};
      ++ticks;
    }
  }
};

// OnEnable and OnDisable alternate, so their counts differ by one exactly while live.
void ExpectBalanced(const Probe& probe) {
  // Counts go by label, so this holds for a label that one probe alone carries. For example,
  // OnEnable, OnDisable, OnEnable gives 2 - 1 = 1 for a live probe; any other difference means a
  // call was lost or doubled.
  const int enables = Count(probe.label + ".OnEnable");
  const int disables = Count(probe.label + ".OnDisable");
  EXPECT_EQ(enables - disables, probe.isActiveAndEnabled() ? 1 : 0)
      << probe.label << ": " << enables << " OnEnable, " << disables << " OnDisable";
  EXPECT_LE(Count(probe.label + ".Awake"), 1) << probe.label;
}

class RuntimeEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  World world;
};

}  // namespace

// ---- Destruction requested inside callbacks ----------------------------------

TEST_F(RuntimeEdgeTest, DestructionRequestedInsideCallbacksTearsEachVictimDownOnce) {
  // The requests are made at awkward moments: during updates, while other components are being
  // torn down, or from OnDisable. In each case the victims must get OnDisable and OnDestroy
  // exactly once within a single frame, and nothing after that.
  struct Case {
    const char* what;
    // Builds the objects and arms the hooks; returns the labels that must be gone after one frame.
    std::function<std::vector<std::string>(World&)> arrange;
  };
  const Case cases[] = {
      {"Update destroys a component that updates later",
       [](World& host) -> std::vector<std::string> {
         // Execution order 5 makes the victim update after the killer, so it is still waiting for
         // its turn when its destruction is requested.
         Probe& victim = MakeProbe<LateProbe>(host, "victim");
         // A Ref is captured rather than a plain pointer, as the killer goes on updating after the
         // victim is gone.
         MakeProbe(host, "killer").update = [v = Ref<Probe>(victim)](Probe& self) {
           if (v) self.GetWorld().Destroy(*v);
         };
         return {"victim"};
       }},
      {"Update destroys its own object",
       [](World& host) -> std::vector<std::string> {
         Probe& self = MakeProbe(host, "self");
         AddProbe(self.gameObject(), "sibling");
         self.update = [](Probe& p) { p.GetWorld().Destroy(p.gameObject()); };
         return {"self", "sibling"};
       }},
      {"OnDestroy of a removed component removes its sibling",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         Probe& sibling = AddProbe(first.gameObject(), "sibling");
         // The request for the sibling arises while the first removal is being carried out. It
         // must be served in the same frame, so requests may grow in number while they are being
         // worked off.
         first.destroy = [s = Ref<Probe>(sibling)](Probe& p) {
           if (s) p.GetWorld().Destroy(*s);
         };
         host.Destroy(first);
         return {"first", "sibling"};
       }},
      {"OnDestroy of a removed component destroys its object",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         AddProbe(first.gameObject(), "sibling");
         // The object's teardown now covers a component whose own teardown is already running;
         // first must not be torn down a second time.
         first.destroy = [](Probe& p) { p.GetWorld().Destroy(p.gameObject()); };
         host.Destroy(first);
         return {"first", "sibling"};
       }},
      {"two removed components of one object, the first destroys the object",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         Probe& second = AddProbe(first.gameObject(), "second");
         AddProbe(first.gameObject(), "third");
         first.destroy = [](Probe& p) { p.GetWorld().Destroy(p.gameObject()); };
         host.Destroy(first);
         // The second probe is asked for by itself and again through its object, yet must get one
         // OnDestroy. The third was not asked for and goes with the object.
         host.Destroy(second);
         return {"first", "second", "third"};
       }},
      {"a child's OnDestroy destroys its parent",
       [](World& host) -> std::vector<std::string> {
         Probe& parent = MakeProbe(host, "parent");
         Probe& child = MakeProbe(host, "child", &parent.transform());
         MakeProbe(host, "sibling", &parent.transform());
         // The child is dying already when its parent is asked for, and the parent's subtree
         // contains it. The sibling goes only because of the parent.
         child.destroy = [](Probe& p) { p.GetWorld().Destroy(p.transform().parent()->gameObject()); };
         host.Destroy(child.gameObject());
         return {"parent", "child", "sibling"};
       }},
      {"OnDestroy removes a component of another dying object",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         Probe& second = MakeProbe(host, "second");
         // The second probe may still be whole at this point although its object is to be
         // destroyed as well; the extra request for the component must not add another OnDestroy.
         first.destroy = [s = Ref<Probe>(second)](Probe& p) {
           if (s) p.GetWorld().Destroy(*s);
         };
         host.Destroy(first.gameObject());
         host.Destroy(second.gameObject());
         return {"first", "second"};
       }},
      {"OnDestroy removes a component of a live object",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         Probe& other = MakeProbe(host, "other");
         first.destroy = [o = Ref<Probe>(other)](Probe& p) {
           if (o) p.GetWorld().Destroy(*o);
         };
         host.Destroy(first.gameObject());
         return {"first", "other"};
       }},
      {"OnDisable destroys another object",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         Probe& victim = MakeProbe(host, "victim");
         first.disable = [v = Ref<GameObject>(victim.gameObject())](Probe& p) {
           if (v) p.GetWorld().Destroy(*v);
         };
         // OnDisable runs inside this call, so the request is made before the step. The first
         // probe is only disabled and therefore not among the victims.
         first.SetEnabled(false);
         return {"victim"};
       }},
      {"OnDestroy parents a new object to its dying object",
       [](World& host) -> std::vector<std::string> {
         Probe& first = MakeProbe(host, "first");
         // The new probe wakes under a parent that is already being destroyed. It must be taken
         // down in the same frame, or it would be left with a dead parent.
         first.destroy = [](Probe& p) { MakeProbe(p.GetWorld(), "latecomer", &p.transform()); };
         host.Destroy(first.gameObject());
         return {"first", "latecomer"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    World local;
    const std::vector<std::string> victims = c.arrange(local);
    local.Step(kFrame);
    for (const std::string& victim : victims) {
      EXPECT_EQ(Count(victim + ".OnDisable"), 1) << victim;
      EXPECT_EQ(Count(victim + ".OnDestroy"), 1) << victim;
    }
    for (GameObject* object : local.Objects()) {
      for (const auto& component : object->components()) {
        const auto* probe = dynamic_cast<const Probe*>(component.get());
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(std::count(victims.begin(), victims.end(), probe->label), 0) << probe->label << " still attached";
      }
    }
    // From here on the victims must be silent. The label is cut out of an entry such as
    // "victim.Update" at the dot.
    const auto before = Calls().size();
    local.Step(kFrame);
    local.Step(kFrame);
    for (std::size_t i = before; i < Calls().size(); ++i) {
      const std::string who = Calls()[i].substr(0, Calls()[i].find('.'));
      EXPECT_EQ(std::count(victims.begin(), victims.end(), who), 0) << Calls()[i] << " after destruction";
    }
  }
}

TEST_F(RuntimeEdgeTest, OverlappingDestroyRequestsRemoveEachObjectOnceAtTheEarliestTime) {
  struct Case {
    const char* what;
    float parentDelay;    // < 0: not destroyed
    float childDelay;     // < 0: not destroyed
    bool childAtOnceToo;  // then the child is destroyed without delay as well
    bool twice;           // every request is made twice
    int goneAtFrame;      // both objects are gone after this frame
  };
  // A frame is 1/60 s, so 0.25 s is over after 15 frames. The last case has the parent's 0.25 s
  // and the child's 0.5 s: the child goes with its parent at frame 15, not at its own frame 30.
  const Case cases[] = {
      {"destroyed twice at once", -1.0f, 0.0f, false, true, 1},
      {"with a delay and then at once", -1.0f, 0.5f, true, false, 1},
      {"delays given twice", -1.0f, 0.25f, false, true, 15},
      {"parent at once, child's delay pending", 0.0f, 0.5f, false, false, 1},
      {"parent's delay shorter than the child's", 0.25f, 0.5f, false, false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    World local;
    Probe& parent = MakeProbe(local, "parent");
    Probe& child = MakeProbe(local, "child", &parent.transform());
    const Ref<GameObject> parentRef(parent.gameObject());
    const Ref<GameObject> childRef(child.gameObject());
    for (int request = 0; request < (c.twice ? 2 : 1); ++request) {
      if (c.childDelay >= 0.0f) local.Destroy(child.gameObject(), c.childDelay);
      if (c.parentDelay >= 0.0f) local.Destroy(parent.gameObject(), c.parentDelay);
    }
    if (c.childAtOnceToo) local.Destroy(child.gameObject());
    // 40 frames reach past the longest delay of 0.5 s, so a request left over for an object
    // already gone comes due inside the loop and must do nothing.
    for (int frame = 1; frame <= 40; ++frame) {
      local.Step(kFrame);
      if (frame < c.goneAtFrame) {
        ASSERT_TRUE(childRef) << "child gone early, frame " << frame;
      }
      if (frame == c.goneAtFrame) {
        EXPECT_FALSE(childRef);
      }
    }
    EXPECT_EQ(!parentRef, c.parentDelay >= 0.0f);
    EXPECT_EQ(Count("child.OnDestroy"), 1);
    EXPECT_EQ(Count("parent.OnDestroy"), c.parentDelay >= 0.0f ? 1 : 0);
  }
}

TEST_F(RuntimeEdgeTest, TriggerEventThatDestroysBothObjectsReachesEachOnceAndTearsBothDown) {
  Probe& ball = MakeProbe(world, "ball");
  ball.gameObject().AddComponent<SphereCollider>().isTrigger = true;
  Probe& mover = MakeProbe(world, "mover");
  mover.gameObject().AddComponent<SphereCollider>();
  mover.gameObject().AddComponent<Rigidbody>();
  ball.triggerEnter = [](Probe& self, Collider& other) {
    self.GetWorld().Destroy(other.gameObject());
    self.GetWorld().Destroy(self.gameObject());
  };
  // Three frames are 0.05 s, enough for at least one physics step.
  Steps(3);
  EXPECT_EQ(Count("ball.OnTriggerEnter"), 1);
  // At most once: the mover may or may not still hear of the contact after the ball's handler has
  // asked for its destruction.
  EXPECT_LE(Count("mover.OnTriggerEnter"), 1);
  EXPECT_EQ(Count("ball.OnDestroy"), 1);
  EXPECT_EQ(Count("mover.OnDestroy"), 1);
  EXPECT_TRUE(world.Objects().empty());
}

// ---- Activation changed inside callbacks -------------------------------------

TEST_F(RuntimeEdgeTest, ActivationChangedInsideCallbacksKeepsEnableAndDisableInStep) {
  // Each case reverses an activation or deactivation while its callbacks are still running.
  // Whatever the order of the calls, each probe must end with OnEnable and OnDisable in balance
  // with its final state.
  struct Case {
    const char* what;
    // Returns the object whose activity the case ends with, and its expected state.
    std::function<std::pair<GameObject*, bool>(World&)> act;
  };
  const Case cases[] = {
      {"OnEnable deactivates its own object",
       [](World& host) -> std::pair<GameObject*, bool> {
         GameObject& object = host.CreateGameObject("o");
         // Switched off first, so that adding the probe does not wake it and the hook is in place
         // when SetActive(true) runs OnEnable.
         object.SetActive(false);
         AddProbe(object, "a").enable = [](Probe& p) { p.gameObject().SetActive(false); };
         AddProbe(object, "b");
         object.SetActive(true);
         return {&object, false};
       }},
      {"a child's OnEnable deactivates its parent",
       [](World& host) -> std::pair<GameObject*, bool> {
         GameObject& parent = host.CreateGameObject("parent");
         parent.SetActive(false);
         AddProbe(parent, "p");
         MakeProbe(host, "child", &parent.transform()).enable = [](Probe& p) {
           p.transform().parent()->gameObject().SetActive(false);
         };
         // Stands for the objects that come after the child in the hierarchy when the parent is
         // switched off again; it must not end up enabled.
         MakeProbe(host, "later", &parent.transform());
         parent.SetActive(true);
         return {&parent, false};
       }},
      {"OnDisable reactivates its own object",
       [](World& host) -> std::pair<GameObject*, bool> {
         GameObject& object = host.CreateGameObject("o");
         AddProbe(object, "a").disable = [](Probe& p) { p.gameObject().SetActive(true); };
         AddProbe(object, "b");
         // The object ends active although it is switched off here: the hook's SetActive(true),
         // made inside this call, has the last word.
         object.SetActive(false);
         return {&object, true};
       }},
      {"a child's OnDisable reactivates its parent",
       [](World& host) -> std::pair<GameObject*, bool> {
         GameObject& parent = host.CreateGameObject("parent");
         AddProbe(parent, "p");
         MakeProbe(host, "child", &parent.transform()).disable = [](Probe& p) {
           p.transform().parent()->gameObject().SetActive(true);
         };
         MakeProbe(host, "later", &parent.transform());
         parent.SetActive(false);
         return {&parent, true};
       }},
      {"Awake deactivates its own object",
       [](World& host) -> std::pair<GameObject*, bool> {
         // Built detached, since Awake would otherwise run inside AddProbe, before the hook is
         // set.
         std::vector<std::unique_ptr<GameObject>> objects;
         objects.push_back(std::make_unique<GameObject>("o"));
         AddProbe(*objects.back(), "a").awake = [](Probe& p) { p.gameObject().SetActive(false); };
         AddProbe(*objects.back(), "b");
         return {&WorldInternals::Attach(host, std::move(objects)), false};
       }},
      {"Awake switches its own object off and on",
       [](World& host) -> std::pair<GameObject*, bool> {
         std::vector<std::unique_ptr<GameObject>> objects;
         objects.push_back(std::make_unique<GameObject>("o"));
         Probe& a = AddProbe(*objects.back(), "a");
         AddProbe(*objects.back(), "b");
         a.awake = [](Probe& p) {
           // The first switch comes before the probe has had an OnEnable. After Attach the object
           // is active, and the probe must have one OnEnable more than OnDisable and no second
           // Awake.
           p.gameObject().SetActive(false);
           p.gameObject().SetActive(true);
         };
         return {&WorldInternals::Attach(host, std::move(objects)), true};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    World local;
    const auto [object, active] = c.act(local);
    EXPECT_EQ(object->activeInHierarchy(), active);
    local.Step(kFrame);
    local.Step(kFrame);
    for (GameObject* each : local.Objects()) {
      for (Probe* probe : each->GetComponents<Probe>()) {
        ExpectBalanced(*probe);
        const int starts = Count(probe->label + ".Start");
        // Two steps are enough for a live probe to start and update; one that ends inactive must
        // have done neither.
        EXPECT_EQ(starts, probe->isActiveAndEnabled() ? 1 : 0) << probe->label;
        EXPECT_EQ(Count(probe->label + ".Update") > 0, probe->isActiveAndEnabled()) << probe->label;
      }
    }
  }
}

// ---- Creation inside callbacks -----------------------------------------------

TEST_F(RuntimeEdgeTest, ComponentsAndClonesMadeInsideCallbacksWakeAtOnceAndStartBeforeTheirFirstUpdate) {
  TempFolder folder;
  const TemplatePtr crumb = Template::Load(folder.Write("crumb.json", R"({ "objects": [
    { "id": "crumb", "components": [ { "type": "EdgeProbe" } ] },
    { "id": "inner", "parent": "crumb", "components": [ { "type": "EdgeLateProbe" } ] } ] })"));
  struct Case {
    const char* what;
    // Pointer to the hook member to use, so one loop can place the same body in any of the four
    // callbacks.
    Probe::Hook Probe::*when;
    int firstUpdateFrame;  // of the new components
  };
  // Start runs ahead of the updates in a frame, so what is made in Awake, OnEnable or Start still
  // updates in frame 1. What is made in an Update waits for frame 2.
  const Case cases[] = {
      {"Awake", &Probe::awake, 1},
      {"OnEnable", &Probe::enable, 1},
      {"Start", &Probe::start, 1},
      {"Update", &Probe::update, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    World local;
    std::vector<std::unique_ptr<GameObject>> objects;
    objects.push_back(std::make_unique<GameObject>("maker"));
    Probe& maker = AddProbe(*objects.back(), "maker");
    bool made = false;
    maker.*c.when = [&made, crumb](Probe& self) {
      // exchange returns the old value: the first call sees false and goes on, later calls return.
      // The Update hook would otherwise make new objects in each frame.
      if (std::exchange(made, true)) return;
      AddProbe<EarlyProbe>(self.gameObject(), "added");
      EXPECT_EQ(Count("added.Awake") + Count("added.OnEnable"), 2) << "woken at once";
      GameObject& clone = self.GetWorld().Instantiate(*crumb, &self.transform());
      // Instantiate has already woken the clone's two probes under the label "?", so only their
      // later calls, such as Start and Update, are counted as "clone".
      for (Probe* probe : clone.GetComponentsInChildren<Probe>()) probe->label = "clone";
    };
    WorldInternals::Attach(local, std::move(objects));
    for (int frame = 1; frame <= 3; ++frame) {
      local.Step(kFrame);
      if (frame < c.firstUpdateFrame) {
        EXPECT_EQ(Count("added.Update"), 0) << "frame " << frame;
      }
    }
    EXPECT_EQ(Count("added.Awake"), 1);
    EXPECT_EQ(Count("added.Start"), 1);
    // Three frames are run, so this is 4 - 1 = 3 updates or 4 - 2 = 2; the clone has two probes
    // and twice as many.
    EXPECT_EQ(Count("added.Update"), 4 - c.firstUpdateFrame);
    EXPECT_EQ(Count("clone.Start"), 2) << "the clone's root and child";
    EXPECT_EQ(Count("clone.Update"), 2 * (4 - c.firstUpdateFrame));
    const auto firstStart = std::find(Calls().begin(), Calls().end(), "added.Start");
    const auto firstUpdate = std::find(Calls().begin(), Calls().end(), "added.Update");
    EXPECT_LT(firstStart, firstUpdate);
  }
}

TEST_F(RuntimeEdgeTest, StartsDueTogetherRunInExecutionOrderThenCreationOrder) {
  Probe& spawner = MakeProbe(world, "spawner");
  spawner.update = [](Probe& self) {
    // Spawns in the first frame only; the second of the two steps then runs the new Starts.
    if (self.GetWorld().GetTime().frameCount() != 1) return;
    GameObject& object = self.gameObject();
    AddProbe<LateProbe>(object, "late1");
    auto disabled = std::make_unique<EarlyProbe>();
    disabled->label = "early1";
    // Joins disabled, so that creating and enabling it are separate moments.
    disabled->SetEnabled(false);
    Component& early1 = object.AddComponentInstance(std::move(disabled));
    AddProbe(object, "default1");
    AddProbe<EarlyProbe>(object, "early2");
    AddProbe<LateProbe>(object, "late2");
    early1.SetEnabled(true);  // enabled last, still created before early2
  };
  Steps(2);
  std::vector<std::string> starts;
  for (const std::string& call : Calls()) {
    if (call.ends_with(".Start") && call != "spawner.Start") starts.push_back(call.substr(0, call.find('.')));
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"early1", "early2", "default1", "late1", "late2"}));
}

// ---- Teardown and scene replacement ------------------------------------------

TEST_F(RuntimeEdgeTest, WorldTeardownRunsDisableAndDestroyOnceForEveryObjectItHolds) {
  auto local = std::make_unique<World>();
  Probe& parent = MakeProbe(*local, "parent");
  MakeProbe(*local, "child", &parent.transform());
  Probe& hidden = MakeProbe(*local, "hidden");
  hidden.gameObject().SetActive(false);
  Probe& removed = MakeProbe(*local, "removed");
  Probe& spawner = MakeProbe(*local, "spawner");
  // Makes an object in the middle of the teardown; it must be torn down as well.
  spawner.destroy = [](Probe& self) { MakeProbe(self.GetWorld(), "effect"); };
  Probe& killer = MakeProbe(*local, "killer");
  killer.destroy = [p = Ref<GameObject>(parent.gameObject())](Probe& self) {
    if (p) self.GetWorld().Destroy(*p);
  };
  bool sequenceEnded = false;
  Sequencer& sequencer = parent.gameObject().AddComponent<Sequencer>();
  sequencer.ended = &sequenceEnded;
  // 100 s is far longer than the test runs, so the sequence is still waiting when the world goes.
  sequencer.StartSequence(sequencer.WaitThenMark(100.0f));
  local->Step(kFrame);
  // No step follows, so this request and the delayed one are still open at the teardown.
  local->Destroy(removed);
  local->Destroy(hidden.gameObject(), 5.0f);
  // Drops the earlier calls, among them hidden's OnDisable, so the counts below are the teardown's
  // own.
  Calls().clear();
  local.reset();

  for (const char* label : {"parent", "child", "removed", "spawner", "killer", "effect"}) {
    EXPECT_EQ(Count(std::string(label) + ".OnDisable"), 1) << label;
    EXPECT_EQ(Count(std::string(label) + ".OnDestroy"), 1) << label;
  }
  EXPECT_EQ(Count("hidden.OnDisable"), 0) << "disabled once already, when it was deactivated";
  EXPECT_EQ(Count("hidden.OnDestroy"), 1);
  EXPECT_TRUE(sequenceEnded) << "the waiting sequence's frame was freed";
}

TEST_F(RuntimeEdgeTest, LoadSceneReplacesTheSceneAndKeepsObjectsMarkedToSurvive) {
  TempFolder folder;
  const auto first = folder.Write("first.json", R"({ "objects": [
    { "id": "old", "components": [ { "type": "EdgeProbe" } ] },
    { "id": "oldChild", "parent": "old", "components": [ { "type": "EdgeProbe" } ] } ] })");
  const auto second = folder.Write("second.json", R"({ "objects": [
    { "id": "new", "components": [ { "type": "EdgeProbe" } ] } ] })");
  // The first object and its component are built before the second one fails.
  const auto broken = folder.Write("broken.json", R"({ "objects": [
    { "id": "ghost", "components": [ { "type": "EdgeProbe" } ] },
    { "id": "bad", "transform": { "position": [1, 2] } } ] })");

  Probe& keeper = MakeProbe(world, "keeper");
  Probe& keptChild = MakeProbe(world, "keptChild", &keeper.transform());
  world.DontDestroyOnLoad(keptChild.gameObject());  // marks its root
  world.LoadScene(first);
  world.Step(kFrame);
  GameObject& old = *world.FindObject("old");
  // Probes from the file are labelled "?"; the new label tells the old scene's two probes from
  // those of later scenes.
  for (Probe* probe : old.GetComponentsInChildren<Probe>()) probe->label = "old";
  // Requests still pending on the old scene must not outlive it.
  world.Destroy(*old.GetComponent<Probe>());
  world.Destroy(*world.FindObject("oldChild"), 0.5f);

  world.LoadScene(second);
  // No step in between: called outside a frame, LoadScene has torn the old scene down when it
  // returns.
  EXPECT_EQ(Count("old.OnDisable"), 2);
  EXPECT_EQ(Count("old.OnDestroy"), 2);
  EXPECT_EQ(world.FindObject("old"), nullptr);
  ASSERT_NE(world.FindObject("new"), nullptr);
  EXPECT_EQ(keptChild.transform().parent(), &keeper.transform()) << "the kept root keeps its subtree";
  Steps(60);
  EXPECT_EQ(Count("old.OnDestroy"), 2);
  EXPECT_EQ(Count("keeper.OnDestroy") + Count("keptChild.OnDestroy"), 0);
  // One step before the second load and 60 after it.
  EXPECT_EQ(Count("keeper.Update"), 61);

  Calls().clear();
  EXPECT_THROW(world.LoadScene(broken), LoadError);
  // The probe of the second scene was never relabelled, so it counts under "?".
  EXPECT_EQ(Count("?.OnDestroy"), 1) << "the second scene is gone";
  EXPECT_EQ(Count("?.Awake"), 0) << "nothing of the broken file woke";
  EXPECT_EQ(world.Objects(), (std::vector<GameObject*>{&keeper.gameObject(), &keptChild.gameObject()}));
  world.Step(kFrame);
  EXPECT_EQ(Count("keeper.Update"), 1);
}

TEST_F(RuntimeEdgeTest, LoadSceneCalledInsideAFrameReplacesTheSceneOnceTheFrameIsOver) {
  TempFolder folder;
  const auto next = folder.Write("next.json", R"({ "objects": [
    { "id": "next", "components": [ { "type": "EdgeProbe" } ] } ] })");
  const auto broken = folder.Write("broken.json", R"({ "objects": [ { "id": "x", "name": 3 } ] })");
  struct Case {
    const char* what;
    bool fromSequence;
    bool brokenFile;
  };
  const Case cases[] = {
      {"from Update", false, false},
      {"from a sequence", true, false},
      {"from Update, a broken file", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calls().clear();
    LogCapture log;
    World local;
    const auto file = c.brokenFile ? broken : next;
    Probe& caller = MakeProbe(local, "caller");
    // Execution order 5 makes it update after the caller, so in the Update cases its one Update
    // comes after the request to load.
    MakeProbe<LateProbe>(local, "bystander");
    Sequencer& sequencer = caller.gameObject().AddComponent<Sequencer>();
    bool ended = false;
    sequencer.ended = &ended;
    if (c.fromSequence) {
      sequencer.midway = [file](Sequencer& self) { self.GetWorld().LoadScene(file); };
      // The wait of 0 s brings midway in the first frame; the 1 s wait that follows leaves the
      // sequence suspended when the scene is replaced.
      sequencer.StartSequence(sequencer.ActThenWait(0.0f, 1.0f));
    } else {
      caller.update = [file](Probe& self) { self.GetWorld().LoadScene(file); };
    }
    local.Step(kFrame);
    local.Step(kFrame);
    EXPECT_EQ(Count("bystander.Update"), 1) << "the frame ran to its end first";
    EXPECT_EQ(Count("caller.OnDestroy"), 1);
    EXPECT_EQ(Count("bystander.OnDestroy"), 1);
    EXPECT_EQ(ended, c.fromSequence) << "the caller's sequence is freed once it has suspended";
    EXPECT_EQ(local.FindObject("next") != nullptr, !c.brokenFile);
    // A broken file asked for inside a frame is reported in the log with its path instead of by an
    // exception, and the old scene is gone all the same.
    EXPECT_EQ(log.Contains(broken.string()), c.brokenFile);
  }
}

TEST_F(RuntimeEdgeTest, LoadSceneAskedForWhileALoadWakesItsObjectsFollowsThatLoad) {
  TempFolder folder;
  const auto mainScene = folder.Write("main.json", R"({ "objects": [ { "id": "main" } ] })");
  // dump adds the quotes and escapes characters such as a backslash in the path.
  const std::string next = nlohmann::json(mainScene.string()).dump();  // quoted
  // EdgeSceneHop wakes first and asks for main.json from its Awake. The EdgeProbe behind it still
  // wakes, and the swap happens before this call returns, without a step.
  world.LoadScene(folder.Write("boot.json", R"({ "objects": [ { "id": "boot", "components": [
    { "type": "EdgeSceneHop", "next": )" + next + R"( }, { "type": "EdgeProbe" } ] } ] })"));
  EXPECT_EQ(world.FindObject("boot"), nullptr);
  EXPECT_NE(world.FindObject("main"), nullptr);
  EXPECT_EQ(Count("?.Awake"), 1) << "the boot scene woke completely before it was replaced";
  EXPECT_EQ(Count("?.OnDestroy"), 1);
}

// ---- Timed sequences -----------------------------------------------------------

TEST_F(RuntimeEdgeTest, SequenceExceptionIsLoggedWithTheObjectAndEndsOnlyThatSequence) {
  LogCapture log;
  Sequencer& oven = world.CreateGameObject("Oven").AddComponent<Sequencer>();
  Sequencer& other = world.CreateGameObject("Fridge").AddComponent<Sequencer>();
  oven.StartSequence(oven.ThrowAfter(0.1f));
  oven.StartSequence(oven.Tick(30));
  other.StartSequence(other.Tick(30));
  // 40 frames leave room for the 30 ticks, so the owner must have no sequence left at the end.
  Steps(40);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("'Oven'"));
  EXPECT_TRUE(log.Contains("burnt"));
  EXPECT_EQ(oven.ticks, 30) << "the owner's other sequence went on";
  EXPECT_EQ(other.ticks, 30);
  EXPECT_FALSE(oven.HasSequences());
}

TEST_F(RuntimeEdgeTest, SequenceWhoseOwnerGoesAwayMidWaitNeverResumes) {
  struct Case {
    const char* what;
    std::function<void(World&, Sequencer&)> endOwner;  // at 0.25 s of a 0.5 s wait
  };
  const Case cases[] = {
      {"object destroyed", [](World& host, Sequencer& s) { host.Destroy(s.gameObject()); }},
      {"parent destroyed", [](World& host, Sequencer& s) { host.Destroy(s.transform().parent()->gameObject()); }},
      {"component destroyed", [](World& host, Sequencer& s) { host.Destroy(s); }},
      {"parent deactivated", [](World&, Sequencer& s) { s.transform().parent()->gameObject().SetActive(false); }},
      {"delayed destroy due first", [](World& host, Sequencer& s) { host.Destroy(s.gameObject(), 0.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World local;
    GameObject& parent = local.CreateGameObject("parent");
    Sequencer& sequencer = local.CreateGameObject("owner", &parent.transform()).AddComponent<Sequencer>();
    bool ended = false;
    sequencer.ended = &ended;
    const Ref<Sequencer> ref(sequencer);
    sequencer.StartSequence(sequencer.WaitThenMark(0.5f));
    // The wait would end at about frame 30. Running on to 60 shows that it does not resume later
    // either; with the parent deactivated the owner lives on, so the check goes on to the last
    // frame.
    for (int frame = 1; frame <= 60; ++frame) {
      local.Step(kFrame);
      // Frame 15 is 0.25 s; the delayed destroy adds 0.1 s and so still falls before 0.5 s.
      if (frame == 15) c.endOwner(local, sequencer);
      if (ref) {
        ASSERT_FALSE(ref->resumed) << "frame " << frame;
      }
    }
    EXPECT_TRUE(ended) << "the sequence's frame was freed";
  }
  // The body itself asks for its object's end and waits on.
  World local;
  Sequencer& sequencer = local.CreateGameObject("owner").AddComponent<Sequencer>();
  bool ended = false;
  sequencer.ended = &ended;
  sequencer.midway = [](Sequencer& self) { self.GetWorld().Destroy(self.gameObject()); };
  sequencer.StartSequence(sequencer.ActThenWait(0.1f, 0.1f));
  for (int frame = 0; frame < 30; ++frame) local.Step(kFrame);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(local.Objects().empty());
}

TEST_F(RuntimeEdgeTest, SequenceThatRestartsItsOwnerKeepsTheSequenceItStartsLast) {
  struct Case {
    const char* what;
    std::function<void(Sequencer&)> stop;
  };
  const Case cases[] = {
      {"stops all sequences", [](Sequencer& s) { s.StopAllSequences(); }},
      {"switches its object off and on",
       [](Sequencer& s) {
         // Deactivating ends the object's sequences, and activating it again does not bring them
         // back.
         s.gameObject().SetActive(false);
         s.gameObject().SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World local;
    Sequencer& sequencer = local.CreateGameObject("owner").AddComponent<Sequencer>();
    bool ended = false;
    sequencer.ended = &ended;
    sequencer.midway = [stop = c.stop](Sequencer& self) {
      // Stop comes before start; the other way round the new ticker would be stopped too. The
      // sequence stops itself here, and as a coroutine can be destroyed only while suspended, it
      // still runs on to start Tick(5) and ends at its next wait.
      stop(self);
      self.StartSequence(self.Tick(5));
    };
    sequencer.StartSequence(sequencer.ActThenWait(0.1f, 0.1f));
    sequencer.StartSequence(sequencer.Tick(100));
    for (int frame = 0; frame < 30; ++frame) local.Step(kFrame);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(sequencer.resumed) << "the stopped sequence stays stopped";
    // The old ticker ran frames 1 to 5; the restart at frame 6 stopped it, the new one ran its 5.
    EXPECT_EQ(sequencer.ticks, 5 + 5);
    EXPECT_FALSE(sequencer.HasSequences());
  }
}
