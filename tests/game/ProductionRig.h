#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/player/PlayerMediator.h"
#include "game/production/OvenMachine.h"
#include "game/production/ResourceMachine.h"
#include "game/production/ResourceMachineProperties.h"
#include "game/production/WorkTable.h"
#include "game/warehouse/WarehouseWrapper.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/StorageRig.h"

// The storage rig plus the production stations. Places that only a station
// reaches stand far from the characters (machine inputs and outputs), so no
// bag meets their triggers by accident.
struct ProductionRig : StorageRig {
  using Kind = GAME::Basic::ResourceList;

  // A place out of every character's way, holding count items; machine
  // inputs are receive-only, so raw goods do not refill them.
  GAME::Warehouse::WarehousePlace& AddRemotePlace(const std::string& name, Kind kind, int count,
                                                  bool onlyReceive = false) {
    const float x = 100.0f + 10.0f * static_cast<float>(_remotePlaces++);
    GAME::Warehouse::WarehousePlace& place =
        AddPlace(name, kind, {x, 0.0f, 100.0f}, [onlyReceive](GAME::Warehouse::WarehousePlace& p) {
          p.onlyReceive = onlyReceive;
          p.maxWidth = 2;
          p.maxLength = 2;
        });
    for (int i = 0; i < count; ++i) place.AddItem(place.transform().position());
    return place;
  }

  // A machine making product into a remote output place from one remote
  // input place per kind; configure runs before the machine wakes up.
  GAME::Production::ResourceMachine& AddMachine(
      const std::string& name, Kind product, const std::vector<GAME::Warehouse::WarehousePlace*>& inputs,
      const std::function<void(GAME::Production::ResourceMachine&, GAME::Production::ResourceMachineProperties&)>&
          configure = {}) {
    GAME::Warehouse::WarehousePlace& output = AddRemotePlace(name + "Output", product, 0);
    Platform::GameObject& object = world.CreateGameObject(name);
    object.SetActive(false);
    object.transform().SetPosition({0.0f, 0.0f, 20.0f});
    auto& properties = object.AddComponent<GAME::Production::ResourceMachineProperties>();
    for (GAME::Warehouse::WarehousePlace* input : inputs) {
      properties.resourceRequired.push_back(input->resourceType);
      properties.warehousePlaces.emplace_back(input);
    }
    auto& machine = object.AddComponent<GAME::Production::ResourceMachine>();
    machine.resourceProduction = product;
    machine.saveID = 7;
    machine.productionTimer = 1.0f;
    machine.productPerResource = 1;
    machine._warehousePlace = output;
    machine.receptionPoint = world.CreateGameObject("Reception", &object.transform()).transform();
    if (configure) configure(machine, properties);
    object.SetActive(true);
    return machine;
  }

  // A hub with a trigger of radius 1 at position over those input places,
  // with one indicator each (icon animator, "0/1" label, check mark).
  GAME::Scripts::Warehouse::WarehouseWrapper& AddHub(Platform::Vector3 position,
                                                     const std::vector<GAME::Warehouse::WarehousePlace*>& inputs,
                                                     GAME::Production::ResourceMachine* machine) {
    Platform::GameObject& object = world.CreateGameObject("Hub");
    object.SetActive(false);
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<Platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    auto& hub = object.AddComponent<GAME::Scripts::Warehouse::WarehouseWrapper>();
    hub.warehouseViewAnimator = object.AddComponent<Platform::Animator>();
    hub.resourceMachine = machine;
    for (GAME::Warehouse::WarehousePlace* input : inputs) {
      hub.warehousePlaces.emplace_back(input);
      Platform::GameObject& icon = world.CreateGameObject("Icon", &object.transform());
      GAME::Scripts::Warehouse::WarehouseViewItem view;
      view.iconAnimator = icon.AddComponent<Platform::Animator>();
      view.valueText = icon.AddComponent<Platform::TextLabel>();
      view.valueText->text = "0/1";
      view.checkItem = world.CreateGameObject("Check", &icon.transform());
      hub.warehouseViewItems.push_back(view);
    }
    object.SetActive(true);
    return hub;
  }

  // A work table at position: its own receive-only input place of kind
  // input (trigger radius 1) and a remote output place of kind output.
  GAME::Production::WorkTable& AddWorkTable(Platform::Vector3 position, Kind input, Kind output) {
    GAME::Warehouse::WarehousePlace& finish = AddRemotePlace("TableOutput", output, 0);
    GAME::Warehouse::WarehousePlace& place =
        AddPlace("WorkTable", input, position, [](GAME::Warehouse::WarehousePlace& p) { p.onlyReceive = true; });
    Platform::GameObject& object = place.gameObject();
    object.SetActive(false);
    auto& table = object.AddComponent<GAME::Production::WorkTable>();
    table.finishWarehousePlace = finish;
    table.dustParticle = object.AddComponent<Platform::ParticleEffect>();
    table.progressImage = world.CreateGameObject("Progress", &object.transform()).AddComponent<Platform::Image>();
    object.SetActive(true);
    return table;
  }

  // An oven at position (trigger radius 1) taking kind, with cells whose
  // remote output places make product.
  GAME::Production::OvenMachine& AddOven(Platform::Vector3 position, Kind kind, Kind product, int cells) {
    std::vector<GAME::Production::OvenCell> ovenCells;
    for (int i = 0; i < cells; ++i) {
      GAME::Production::OvenCell cell;
      Platform::GameObject& door = world.CreateGameObject("Door" + std::to_string(i));
      cell.doorAnimator = door.AddComponent<Platform::Animator>();
      cell.smokeParticle = door.AddComponent<Platform::ParticleEffect>();
      cell.progressImage = door.AddComponent<Platform::Image>();
      cell.point = world.CreateGameObject("Point" + std::to_string(i)).transform();
      cell.warehouse = AddRemotePlace("Cell" + std::to_string(i), product, 0);
      ovenCells.push_back(cell);
    }
    Platform::GameObject& object = world.CreateGameObject("Oven");
    object.SetActive(false);
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<Platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    auto& oven = object.AddComponent<GAME::Production::OvenMachine>();
    oven.resourceType = kind;
    oven.ovenCells = std::move(ovenCells);
    object.SetActive(true);
    return oven;
  }

  // Clones an item of a kind from the catalogue at position.
  GAME::Resources::ResourceItem& NewItem(Kind kind, Platform::Vector3 position = {0.0f, 0.0f, 3.0f}) {
    Platform::GameObject& object = world.Instantiate(*database->GetProductPrefabObject(kind), position,
                                                     Platform::Math::Identity);
    return *object.GetComponent<GAME::Resources::ResourceItem>();
  }
  // Loads the bag with fresh items, bottom first.
  std::vector<GAME::Resources::ResourceItem*> Load(GAME::Player::PlayerBag& bag, std::initializer_list<Kind> kinds) {
    std::vector<GAME::Resources::ResourceItem*> items;
    for (const Kind kind : kinds) {
      GAME::Resources::ResourceItem& item = NewItem(kind);
      bag.AddResourceItem(item);
      items.push_back(&item);
    }
    return items;
  }

 private:
  int _remotePlaces = 0;
};
