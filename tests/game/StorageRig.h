#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/ai/AIHelper.h"
#include "game/basic/ResourceDatabase.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerBag.h"
#include "game/resources/ResourceItem.h"
#include "game/warehouse/TrashBag.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"
#include "platform/core/StateReport.h"
#include "tests/support/TempFolder.h"

// Fills an injected field the way the scene containers do.
template <class T, class S>
void InjectField(T& component, const std::string& field, S& service) {
  const Platform::ComponentTypeInfo* type = Platform::ComponentRegistry::Instance().Find(typeid(T));
  const Platform::FieldInfo* info = type ? type->FindField(field) : nullptr;
  ASSERT_TRUE(info && info->injected) << field;
  info->inject(component, service);
}

// The game's item template of a kind, from assets/templates.
inline Platform::TemplatePtr ItemTemplate(const std::string& file) {
  return Platform::Template::Load(std::string(LOAFLINE_SOURCE_DIR) + "/assets/templates/" + file);
}

// A world with a persistent store in a fresh folder, a catalogue of the
// kinds the tests use, storage places, trash bins and carrying characters
// (moved by setting their position).
struct StorageRig {
  static constexpr double FRAME = 1.0 / 60.0;  // [s] the headless default
  // Countdowns are tested before they are advanced and sum float frame
  // times, so a pace of p seconds comes every p plus up to two frames.
  static constexpr double PACE_SLACK = 2.0 * FRAME + 1e-6;

  StorageRig() : store(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")), world({.prefs = store.get()}) {
    database = &world.CreateGameObject("Catalogue").AddComponent<GAME::Basic::ResourceDatabase>();
    const std::pair<GAME::Basic::ResourceList, const char*> kinds[] = {
        {GAME::Basic::ResourceList::FlourSack, "flour-sack.json"}, {GAME::Basic::ResourceList::Dough, "dough.json"},
        {GAME::Basic::ResourceList::TrayBaguette, "tray-baguette.json"},
        {GAME::Basic::ResourceList::Baguette, "baguette.json"},   {GAME::Basic::ResourceList::Bun, "bun.json"},
        {GAME::Basic::ResourceList::Trash, "trash.json"}};
    for (const auto& [kind, file] : kinds) database->productItems.push_back({kind, ItemTemplate(file), "", ""});
  }

  // A place with a sphere trigger of radius 1 at position; configure runs
  // before the place wakes up (start-up reads its fields).
  GAME::Warehouse::WarehousePlace& AddPlace(const std::string& name, GAME::Basic::ResourceList kind,
                                            Platform::Vector3 position,
                                            const std::function<void(GAME::Warehouse::WarehousePlace&)>& configure = {}) {
    Platform::GameObject& object = world.CreateGameObject(name);
    object.SetActive(false);
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<Platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    auto& place = object.AddComponent<GAME::Warehouse::WarehousePlace>();
    place.resourceType = kind;
    if (configure) configure(place);
    InjectField(place, "_resourceDatabase", *database);
    object.SetActive(true);
    return place;
  }

  Platform::GameObject& AddTrashBin(Platform::Vector3 position) {
    Platform::GameObject& object = world.CreateGameObject("TrashBin");
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<Platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    object.AddComponent<GAME::Warehouse::TrashBag>();
    return object;
  }

  // A character with a bag, a bag point on its back and a hidden full-bag
  // marker; a hired helper when helper is true.
  GAME::Player::PlayerBag& AddCharacter(const std::string& name, Platform::Vector3 position, bool helper = false) {
    Platform::GameObject& object = world.CreateGameObject(name);
    object.SetActive(false);
    object.transform().SetPosition(position);
    object.AddComponent<Platform::CharacterController>();
    auto& animator = object.AddComponent<Platform::Animator>();
    object.AddComponent<GAME::Player::CharacterAnimator>().animator = animator;
    auto& bag = object.AddComponent<GAME::Player::PlayerBag>();
    Platform::GameObject& point = world.CreateGameObject("BagPoint", &object.transform());
    point.transform().SetLocalPosition({0.0f, 1.0f, -0.4f});
    bag.playerBagTransformPoint = point.transform();
    Platform::GameObject& marker = world.CreateGameObject("FullMarker", &object.transform());
    marker.SetActive(false);
    bag.maxCapacityUI = marker;
    if (helper) bag.aIHelper = object.AddComponent<GAME::AI::AIHelper>();
    object.SetActive(true);
    return bag;
  }

  void Run(double seconds) {
    const long frames = std::lround(seconds / FRAME);
    for (long i = 0; i < frames; ++i) world.Step(FRAME);
  }
  // Runs frame by frame until done() or the time is up; the time it took [s].
  double RunUntil(const std::function<bool()>& done, double limit = 10.0) {
    const double start = world.GetTime().time();
    while (!done() && world.GetTime().time() - start < limit) world.Step(FRAME);
    return world.GetTime().time() - start;
  }
  double Now() const { return world.GetTime().time(); }

  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> store;
  Platform::World world;
  GAME::Basic::ResourceDatabase* database = nullptr;
};
