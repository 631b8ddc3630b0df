/*
 * Checks how components get their marked fields filled with services that containers collect from
 * the objects below them. Small test components declare such fields and note in Awake whether they
 * were already filled, which shows the order of injection and Awake. Each test writes a JSON
 * scene, loads it into a world and compares the filled pointers with the services found by name.
 * Scene containers fall back to a persistent one that outlives scene loads, and prefab containers
 * fill cloned or initially inactive objects. Failures show as empty fields, null lookups and log
 * lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "lumora/component_injection/PersistentComponentContainer.h"
#include "lumora/component_injection/PrefabComponentContainer.h"
#include "lumora/component_injection/SceneComponentContainer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/Template.h"
#include "tests/support/TempFolder.h"

using namespace Lumora::ComponentInjection;
using Platform::Ref;

namespace {

// The services carry no data or behaviour: the tests compare addresses only, to see which instance
// was handed out.
class Wallet : public Platform::Component {};
class GoldWallet : public Wallet {};  // a service type whose base is Wallet
class Audio : public Platform::Component {};
class Reception : public Platform::Component {};

// Declares the marked field; area managers inherit it.
class ManagerBase : public Platform::Component {
 public:
  Ref<Wallet> _wallet;
  // Marks the field for injection and gives the name that log messages use for it.
  static void Describe(Platform::ComponentFields<ManagerBase>& fields) {
    fields.Inject("_wallet", &ManagerBase::_wallet);
  }
};
// Has one marked field of its own and one from its base, so filling it needs the descriptions of
// both levels.
class AreaManager : public ManagerBase {
 public:
  Ref<Audio> _audio;
  // The flags keep what Awake saw. Checking the fields after loading could not tell whether they
  // were filled before Awake or after it.
  bool walletSeenInAwake = false;
  bool audioSeenInAwake = false;
  void Awake() override {
    walletSeenInAwake = static_cast<bool>(_wallet);
    audioSeenInAwake = static_cast<bool>(_audio);
  }
  // Lists only its own field; _wallet is described by ManagerBase and reached through the base
  // named in the registration.
  static void Describe(Platform::ComponentFields<AreaManager>& fields) {
    fields.Inject("_audio", &AreaManager::_audio);
  }
};
class Customer : public Platform::Component {
 public:
  Ref<Reception> _receptionManager;
  bool receptionSeenInAwake = false;
  void Awake() override { receptionSeenInAwake = static_cast<bool>(_receptionManager); }
  static void Describe(Platform::ComponentFields<Customer>& fields) {
    fields.Inject("_receptionManager", &Customer::_receptionManager);
  }
};

const Platform::ComponentRegistration<Wallet> walletRegistration("InjectionTestWallet");
// The quoted name is what scenes write as "type", and the second template argument names the base
// type. The names start with InjectionTest, which sets them apart from other registered
// components.
const Platform::ComponentRegistration<GoldWallet, Wallet> goldRegistration("InjectionTestGoldWallet");
const Platform::ComponentRegistration<Audio> audioRegistration("InjectionTestAudio");
const Platform::ComponentRegistration<Reception> receptionRegistration("InjectionTestReception");
const Platform::ComponentRegistration<ManagerBase> baseRegistration("InjectionTestManagerBase");
const Platform::ComponentRegistration<AreaManager, ManagerBase> managerRegistration("InjectionTestAreaManager");
const Platform::ComponentRegistration<Customer> customerRegistration("InjectionTestCustomer");

class ComponentInjectionTest : public ::testing::Test {
 protected:
  // Loads a scene made of the given objects (JSON objects, comma separated).
  void Load(const std::string& objects) {
    // Writes the same file each time, so a second Load in a test replaces the first scene file
    // before loading it.
    world.LoadScene(folder.Write("scene.json", R"({ "objects": [ )" + objects + " ] }"));
  }
  template <class T>
  T& Find(const std::string& objectName) {
    Platform::GameObject* object = world.FindObject(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << objectName;
    return *component;
  }

  TempFolder folder;
  // Declared before world, so it captures what the world logs from its construction on and is
  // still there while the world is destroyed.
  Platform::LogCapture log;
  Platform::World world;
};

// A container with one service of each kind on child objects. The text has no comma at either end,
// so a test that adds objects has to supply the comma itself.
const std::string SceneServices = R"(
  { "id": "services", "name": "Services", "components": [ { "type": "SceneComponentContainer" } ] },
  { "id": "wallet", "name": "Wallet", "parent": "services", "components": [ { "type": "InjectionTestWallet" } ] },
  { "id": "audio", "name": "Audio", "parent": "services", "components": [ { "type": "InjectionTestAudio" } ] },
  { "id": "reception", "name": "Reception", "parent": "services",
    "components": [ { "type": "InjectionTestReception" } ] })";

}  // namespace

TEST_F(ComponentInjectionTest, MarkedFieldsOfABaseAreFilledBeforeDefaultAwake) {
  // The manager comes first in the file: only the execution order puts the
  // container's pass before the manager's Awake.
  Load(R"({ "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] },)" +
       SceneServices);
  auto& manager = Find<AreaManager>("Manager");
  EXPECT_EQ(manager._wallet.Get(), &Find<Wallet>("Wallet"));  // declared on the base
  EXPECT_EQ(manager._audio.Get(), &Find<Audio>("Audio"));
  EXPECT_TRUE(manager.walletSeenInAwake);
  EXPECT_TRUE(manager.audioSeenInAwake);
}

TEST_F(ComponentInjectionTest, ServicesAreNeverFoundThroughABaseType) {
  // The only wallet offered is a GoldWallet. C++ would allow it in a Wallet field, but services
  // are looked up by their exact type.
  Load(R"(
    { "id": "services", "name": "Services", "components": [ { "type": "SceneComponentContainer" } ] },
    { "id": "gold", "name": "Gold", "parent": "services", "components": [ { "type": "InjectionTestGoldWallet" } ] },
    { "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] })");
  auto& container = Find<SceneComponentContainer>("Services");
  EXPECT_FALSE(Find<AreaManager>("Manager")._wallet);
  // Both forms of lookup miss for Wallet, while asking for GoldWallet finds the object, so it was
  // registered under its own type alone.
  EXPECT_EQ(container.GetService(typeid(Wallet)), nullptr);
  EXPECT_EQ(container.GetService(typeid(GoldWallet)), &Find<GoldWallet>("Gold"));
  EXPECT_EQ(container.GetService<Wallet>(), nullptr);
}

TEST_F(ComponentInjectionTest, InactiveObjectsAreNotInjected) {
  Load(SceneServices + R"(,
    { "id": "manager", "name": "Manager", "active": false, "components": [ { "type": "InjectionTestAreaManager" } ] })");
  auto& manager = Find<AreaManager>("Manager");
  // Switching the object on runs its Awake, but the container's pass took place at load and is not
  // repeated.
  world.FindObject("Manager")->SetActive(true);  // later activation does not inject either
  EXPECT_FALSE(manager._wallet);
  EXPECT_FALSE(manager._audio);
  // Said once, at load, with the way out.
  ASSERT_EQ(log.Lines().size(), 1u);
  // The base field _wallet is reported under InjectionTestAreaManager, the type found on the
  // object, and both fields share one message.
  EXPECT_EQ(log.Lines()[0].text,
            "\"Manager\" is inactive at load, so InjectionTestAreaManager._audio, InjectionTestAreaManager._wallet stay "
            "empty when it is switched on: put a PrefabComponentContainer on it, first, to fill them then");
}

TEST_F(ComponentInjectionTest, AnInactiveObjectThatAPrefabContainerWiresIsNotWarnedAbout) {
  Load(SceneServices + R"(,
    { "id": "manager", "name": "Manager", "active": false,
      "components": [ { "type": "PrefabComponentContainer" }, { "type": "InjectionTestAreaManager" } ] })");
  // The text after << is evaluated only when the check fails, and then there is at least one line
  // to read.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  // The prefab container comes first in the component list, so on activation it fills the fields
  // before the manager's Awake runs.
  world.FindObject("Manager")->SetActive(true);
  auto& manager = Find<AreaManager>("Manager");
  EXPECT_TRUE(manager._wallet);
  EXPECT_TRUE(manager.walletSeenInAwake);
}

TEST_F(ComponentInjectionTest, WithoutPersistentContainerLookupsEndAtTheScene) {
  Load(SceneServices);
  auto& container = Find<SceneComponentContainer>("Services");
  EXPECT_EQ(container.parentContainer(), nullptr);
  EXPECT_EQ(PersistentComponentContainer::Container(world), nullptr);
  // No GoldWallet exists and there is no parent to ask, so the search ends with null instead of an
  // error.
  EXPECT_EQ(container.GetService(typeid(GoldWallet)), nullptr);
  EXPECT_EQ(SceneComponentContainer::Container(world), &container);
  EXPECT_EQ(SceneComponentContainer::Service<Wallet>(world), &Find<Wallet>("Wallet"));
}

TEST_F(ComponentInjectionTest, SceneFallsBackToThePersistentContainerAcrossSceneLoads) {
  const std::string persistent = R"(
    { "id": "run", "name": "Run", "components": [ { "type": "PersistentComponentContainer" } ] },
    { "id": "audio", "name": "RunAudio", "parent": "run", "components": [ { "type": "InjectionTestAudio" } ] })";
  const std::string scene = R"(
    { "id": "services", "name": "Services", "components": [ { "type": "SceneComponentContainer" } ] },
    { "id": "wallet", "name": "Wallet", "parent": "services", "components": [ { "type": "InjectionTestWallet" } ] },
    { "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] })";
  // Both containers are in one scene file. The scene container has a wallet but no audio, so the
  // manager's _audio has to come from the persistent one.
  Load(persistent + "," + scene);
  auto& run = Find<PersistentComponentContainer>("Run");
  Audio& audio = Find<Audio>("RunAudio");
  EXPECT_EQ(Find<SceneComponentContainer>("Services").parentContainer(), &run);
  EXPECT_EQ(Find<AreaManager>("Manager")._audio.Get(), &audio);
  EXPECT_EQ(run.parentContainer(), nullptr);
  // GetService<T> asks this container only.
  EXPECT_EQ(Find<SceneComponentContainer>("Services").GetService<Audio>(), nullptr);

  // The same scene again: the new persistent container removes itself, the
  // first one survives and serves the new scene.
  Load(persistent + "," + scene);
  // The surplus container is counted only after a step, which gives its removal time to take
  // effect.
  world.Step(1.0 / 60.0);
  int persistentContainers = 0;
  for (Platform::GameObject* object : world.Objects()) {
    persistentContainers += static_cast<int>(object->GetComponents<PersistentComponentContainer>().size());
  }
  EXPECT_EQ(persistentContainers, 1);
  // The count alone would also pass if the new container had replaced the old one. Comparing with
  // run shows that the first one stayed.
  EXPECT_EQ(PersistentComponentContainer::Container(world), &run);
  EXPECT_EQ(Find<SceneComponentContainer>("Services").parentContainer(), &run);
  EXPECT_EQ(Find<AreaManager>("Manager")._audio.Get(), &audio);
}

TEST_F(ComponentInjectionTest, TwoSceneContainersWireNothing) {
  Load(SceneServices + R"(,
    { "id": "other", "name": "OtherServices", "components": [ { "type": "SceneComponentContainer" } ] },
    { "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] })");
  int errors = 0;
  for (const auto& line : log.Lines()) {
    if (line.text.find("There are more than one ComponentContainer in scene!") != std::string::npos) ++errors;
  }
  // Each of the two containers reports the conflict, hence two lines and not one.
  EXPECT_EQ(errors, 2);
  EXPECT_FALSE(Find<AreaManager>("Manager")._wallet);
  // Neither container wins: even the one with services below it registers none, so its own lookup
  // gives null.
  EXPECT_EQ(Find<SceneComponentContainer>("Services").GetService(typeid(Wallet)), nullptr);
}

TEST_F(ComponentInjectionTest, DuplicateServiceStopsRegistrationAndInjection) {
  Load(R"(
    { "id": "services", "name": "Services", "components": [ { "type": "SceneComponentContainer" } ] },
    { "id": "a", "name": "WalletA", "parent": "services", "components": [ { "type": "InjectionTestWallet" } ] },
    { "id": "b", "name": "WalletB", "parent": "services", "components": [ { "type": "InjectionTestWallet" } ] },
    { "id": "audio", "name": "Audio", "parent": "services", "components": [ { "type": "InjectionTestAudio" } ] },
    { "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] })");
  EXPECT_TRUE(log.Contains("InjectionTestWallet is registered twice"));
  auto& container = Find<SceneComponentContainer>("Services");
  // Services register in scene order and stop at the first duplicate: WalletA is kept, WalletB is
  // refused, and Audio, which follows, is never reached.
  EXPECT_EQ(container.GetService(typeid(Wallet)), &Find<Wallet>("WalletA"));
  EXPECT_EQ(container.GetService(typeid(Audio)), nullptr);  // after the duplicate
  EXPECT_FALSE(Find<AreaManager>("Manager")._wallet);       // no injection pass
}

TEST_F(ComponentInjectionTest, ClonedTemplateIsFilledFromTheSceneContainer) {
  Load(SceneServices);
  // One container on the root serves the whole clone. The Customer on the child object has no
  // container of its own.
  const auto customerTemplate = Platform::Template::Load(folder.Write("customer.json", R"({ "objects": [
    { "id": "root", "name": "Customer",
      "components": [ { "type": "PrefabComponentContainer", "debug": true }, { "type": "InjectionTestCustomer" } ] },
    { "id": "hand", "name": "Hand", "parent": "root", "components": [ { "type": "InjectionTestCustomer" } ] } ] })"));
  // Drops the lines from loading, so the count below covers the cloning alone.
  log.Clear();
  Platform::GameObject& clone = world.Instantiate(*customerTemplate);

  Reception& reception = Find<Reception>("Reception");
  auto* root = clone.GetComponent<Customer>();
  auto* hand = clone.transform().GetChild(0)->gameObject().GetComponent<Customer>();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(root->_receptionManager.Get(), &reception);
  EXPECT_EQ(hand->_receptionManager.Get(), &reception);
  EXPECT_TRUE(root->receptionSeenInAwake);
  EXPECT_TRUE(hand->receptionSeenInAwake);
  // One line for the whole clone, although two components were filled.
  EXPECT_EQ(log.Count("inj"), 1);
  auto* prefab = clone.GetComponent<PrefabComponentContainer>();
  // The prefab container finds its services through the scene container, which it takes as its
  // parent when cloned.
  EXPECT_EQ(prefab->parentContainer(), SceneComponentContainer::Container(world));
  EXPECT_EQ(prefab->GetService<Reception>(), nullptr);  // registers nothing itself
}

TEST_F(ComponentInjectionTest, AMissingContainerIsSearchedForOncePerFrameAndAfterEverySceneLoad) {
  Load(R"({ "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] })");
  // This miss is remembered for the rest of the frame, which is why the container added next is
  // not found until the world steps.
  EXPECT_EQ(SceneComponentContainer::Container(world), nullptr);
  world.CreateGameObject("Late").AddComponent<SceneComponentContainer>();
  EXPECT_EQ(SceneComponentContainer::Container(world), nullptr) << "not searched again within the frame";
  world.Step(1.0 / 60.0);
  EXPECT_EQ(SceneComponentContainer::Container(world), &Find<SceneComponentContainer>("Late"));

  Load(R"({ "id": "manager", "name": "Manager", "components": [ { "type": "InjectionTestAreaManager" } ] })");
  // Asked once more so that a miss is remembered again. The next load has to clear it without any
  // step in between.
  EXPECT_EQ(SceneComponentContainer::Container(world), nullptr);
  Load(SceneServices);  // the same frame, another scene
  EXPECT_EQ(SceneComponentContainer::Container(world), &Find<SceneComponentContainer>("Services"));

  // The remembered container belongs to one world. Asking for another world gives null and leaves
  // the first world's answer unchanged.
  Platform::World other;  // never confused with the first world
  EXPECT_EQ(SceneComponentContainer::Container(other), nullptr);
  EXPECT_EQ(SceneComponentContainer::Container(world), &Find<SceneComponentContainer>("Services"));
}
