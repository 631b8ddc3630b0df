#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/basic/Wallet.h"
#include "game/buyable/BuyPlace.h"
#include "game/buyable/BuyableObjectManager.h"
#include "game/player/PlayerInteractive.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/EnumTable.h"
#include "platform/services/Haptics.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TempFolder.h"

// A shop scene built as a scene file, so that start-up runs as in the game
// (containers first, then every component's creation in execution order):
// the wallet, player data, player mediator, effects, sounds (Buy and Bought
// on a pool of three sources), money display, the 29-step tutorial and the
// floor switcher under the scene container, a walkable floor, the follow
// camera and the player (moved by setting its position) with its paying
// effect and no-money label. Tests add their own objects, then Load(); a
// Restart() is a new run of the game over the same store.
struct PurchaseScene {
  using json = nlohmann::json;
  static constexpr double FRAME = 1.0 / 60.0;  // [s] the headless default
  static constexpr double STEP = 0.02;         // [s] a frame of exactly one physics step

  PurchaseScene() : store(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")) {
    const std::string audio = std::string(LOAFLINE_SOURCE_DIR) + "/assets/audio/";
    const std::string templates = std::string(LOAFLINE_SOURCE_DIR) + "/assets/templates/";
    Service("wallet", {{{"type", "Wallet"}, {"_moneyDisplayText", "moneyLabel"}}});
    Service("playerData", {{{"type", "PlayerData"}}});
    Service("mediator", {{{"type", "PlayerMediator"}, {"playerTransform", "player"}}});
    Service("effects", {{{"type", "FXManager"}, {"buyObjectFX", "buyFx"}, {"moneyParticle", "moneyFx"}}});
    Service("audio", {{{"type", "AudioManager"},
                       {"audioGroups", {{{"clipType", "Buy"}, {"clips", {audio + "tick.json"}}},
                                        {{"clipType", "Bought"}, {"clips", {audio + "fanfare.json"}}}}},
                       {"generalSources", {"sound0", "sound1", "sound2"}}}});
    Service("moneyView", {{{"type", "MoneyViewManager"}, {"parentWrapper", "coinBurst"}, {"moneyTarget", "moneyIcon"},
                           {"moneyItemPrefab", templates + "money-icon.json"}}});
    json steps = json::array();
    for (int n = 0; n <= 28; ++n) {
      steps.push_back({{"text", "Step " + std::to_string(n)},
                       {"stepID", std::string(Platform::EnumName(static_cast<GAME::Tutorial::TutorialStepName>(n)))},
                       {"dontMoveCamera", true}});
    }
    Service("tutorial", {{{"type", "TutorialManager"}, {"tutorialSteps", steps}}});
    Add(Object("moneyLabel", {{{"type", "TextLabel"}}}));
    Add(Object("coinBurst", {{{"type", "Image"}}}));
    Add(Object("moneyIcon", {{{"type", "Image"}, {"anchor", {0.1, 0.1}}}}));
    Add(Object("buyFx", {{{"type", "ParticleEffect"}}}));
    Add(Object("moneyFx", {{{"type", "ParticleEffect"}}}));
    for (int i = 0; i < 3; ++i) Add(Object("sound" + std::to_string(i), {{{"type", "AudioSource"}}}));
    Add(Object("floor", {{{"type", "BoxCollider"}, {"walkable", true}, {"size", {80, 1, 80}}}}, {0.0f, -0.5f, 0.0f}));
    Add(Object("camera", {{{"type", "Camera"}}, {{"type", "CameraScript"}, {"targetObject", "player"}}}));
    Add(Object("joystick", {{{"type", "Joystick"}}}));
    Add(Object("player", {{{"type", "CharacterController"}, {"radius", 0.4}, {"height", 2}},
                          {{"type", "CharacterMechanics"}, {"mContr", "joystick"}, {"maxMoveSpeed", 4}},
                          {{"type", "PlayerInteractive"}, {"moneyParticle", "payFx"}, {"noMoneyLabel", "noMoney"},
                           {"mainCamera", "camera"}}},
               AWAY));
    Add(Child("payFx", "player", {{{"type", "ParticleEffect"}, {"loop", true}}}));
    Add(Object("noMoney", {{{"type", "Animator"}}}));
  }

  // ---- Building the scene --------------------------------------------------------
  static json Object(const std::string& id, json components = json::array(), Platform::Vector3 position = {0, 0, 0}) {
    if (!components.is_array()) components = json::array();  // {} reads as an empty object
    return {{"id", id}, {"name", id}, {"transform", {{"position", {position.x, position.y, position.z}}}},
            {"components", std::move(components)}};
  }
  static json Child(const std::string& id, const std::string& parent, json components = json::array(),
                    Platform::Vector3 position = {0, 0, 0}) {
    json object = Object(id, std::move(components), position);
    object["parent"] = parent;
    return object;
  }
  void Add(json object) { objects.push_back(std::move(object)); }
  // A single manager under the scene container.
  void Service(const std::string& id, json components) { Add(Child(id, "services", std::move(components))); }
  // A purchase zone at position: a trigger of radius 1, its Animator and its world price label.
  void Zone(const std::string& id, Platform::Vector3 position, bool active = true) {
    json zone = Object(id, {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                            {{"type", "Animator"}},
                            {{"type", "BuyPlace"}, {"priceText", id + "Label"}}},
                       position);
    zone["active"] = active;
    Add(std::move(zone));
    Add(Child(id + "Label", id, {{{"type", "TextLabel"}, {"space", "World"}}}));
  }
  // One purchase of a chain: its zone, the objects it shows and hides, its full price.
  static json Definition(const std::string& zone, int price, std::vector<std::string> show,
                         std::vector<std::string> hide = {}) {
    return {{"buyPlace", zone}, {"price", price}, {"showObjects", show}, {"objectToDestroy", hide}};
  }
  // A chain of that type under the scene container (it is a service, as the
  // tables and the work area must be for the helpers).
  void Chain(const std::string& id, const std::string& type, json definitions, json extra = json::object()) {
    json component = {{"type", type}, {"stationDefinition", std::move(definitions)}};
    component.update(extra);
    Service(id, {component});
  }

  // Writes the scene and starts a run of the game on it over the store.
  void Load() {
    world.reset();
    world = std::make_unique<Platform::World>(Platform::WorldOptions{.prefs = store.get()});
    json all = json::array();
    all.push_back(Object("services", {{{"type", "SceneComponentContainer"}}}));
    for (const json& object : objects) all.push_back(object);
    world->LoadScene(folder.Write("scene.json", json{{"objects", all}}.dump()));
  }
  void Restart() { Load(); }

  // ---- Running ---------------------------------------------------------------------
  void Frames(int count, double frame = FRAME) {
    for (int i = 0; i < count; ++i) world->Step(frame);
  }
  void Run(double seconds, double frame = FRAME) {
    const double until = world->GetTime().time() + seconds;
    while (world->GetTime().time() + 1e-9 < until) world->Step(frame);
  }
  // Puts the player there and runs frames of one physics step until its contacts are reported.
  void MoveTo(Platform::Vector3 position) {
    Find("player").transform().SetPosition(position);
    world->Step(STEP);
  }
  void MoveAway() { MoveTo(AWAY); }

  // ---- Looking ---------------------------------------------------------------------
  Platform::GameObject& Find(const std::string& name) const {
    Platform::GameObject* object = world->FindObject(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }
  template <class T>
  T& Get(const std::string& name) const {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + name);
    return *component;
  }
  Player::Wallet::Wallet& Wallet() const { return *world->FindObjectOfType<Player::Wallet::Wallet>(); }
  int Coins() const { return Wallet().getMoney(); }
  // Puts coins into the wallet as a fresh amount, stored at once.
  void SetCoins(int coins) const {
    store->SetInt("PlayerMoney", coins);
    Wallet().AddMoney(0);
  }
  GAME::Tutorial::TutorialManager& Tutorial() const { return *world->FindObjectOfType<GAME::Tutorial::TutorialManager>(); }
  std::string Label(const std::string& zone) const { return Get<Platform::TextLabel>(zone + "Label").text; }
  Platform::ParticleEffect& PayEffect() const { return Get<Platform::ParticleEffect>("payFx"); }
  int LightPulses() const { return world->GetHaptics().lightPulses(); }
  int MediumPulses() const { return world->GetHaptics().mediumPulses(); }
  // Sounds started on the pool so far (every Buy and Bought).
  std::int64_t SoundsPlayed() const {
    std::int64_t plays = 0;
    for (int i = 0; i < 3; ++i) plays += Get<Platform::AudioSource>("sound" + std::to_string(i)).playCount();
    return plays;
  }
  bool Active(const std::string& name) const { return Find(name).activeSelf(); }

  static inline const Platform::Vector3 AWAY{30.0f, 0.0f, 30.0f};

  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> store;
  std::unique_ptr<Platform::World> world;
  json objects = json::array();
};
