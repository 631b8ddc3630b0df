#pragma once

#include <string>
#include <vector>

#include "game/clients/CanvasWorldManager.h"
#include "game/clients/Customer.h"
#include "game/clients/CustomerExit.h"
#include "game/clients/CustomerManager.h"
#include "game/clients/ProductCustomerLine.h"
#include "game/clients/ReceptionCustomerLine.h"
#include "game/reception/ReceptionManager.h"
#include "game/reception/ReceptionPlace.h"
#include "game/reward/CoinReward.h"
#include "game/services/ServiceObject.h"
#include "game/tables/Table.h"
#include "game/tables/TablesManager.h"
#include "game/tutorial/TutorialManager.h"
#include "lumora/component_injection/SceneComponentContainer.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "tests/game/StorageRig.h"

// The service side of a shop on a wide walkable floor: the scene services
// (customer templates, the cashier queue with 9 points, the cashier with its
// coin pile and zone, the tables manager, the world display layer) under a
// scene container, plus product lines, counters and tables added by the
// tests. Wire() adds the container last, which injects everything built so
// far; customers cloned later get their services through their template.
struct ServiceRig : StorageRig {
  using Customer = GAME::Clients::Customer;

  explicit ServiceRig(int tablesBought = 3) {
    store->SetInt("TableLevel", tablesBought);
    Platform::GameObject& floor = world.CreateGameObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    auto& floorBox = floor.AddComponent<Platform::BoxCollider>();
    floorBox.size = {60.0f, 1.0f, 60.0f};
    floorBox.walkable = true;

    services = &world.CreateGameObject("Services");
    database->transform().SetParent(&services->transform());
    customerManager = &Service<GAME::Clients::CustomerManager>("CustomerManager");
    customerManager->customerPrefabs = {ItemTemplate("customer-a.json")};
    cashierLine = &Service<GAME::Clients::ReceptionCustomerLine>("CashierQueue");
    for (int i = 0; i < 9; ++i) cashierLine->queuePoints.push_back(Point("CashierPoint", {-10.0f, 0.0f, 1.2f * i}));
    sign = &world.CreateGameObject("NoTableSign");
    sign->SetActive(false);
    cashierLine->tableNotReadyLabel = *sign;
    cashier = &Service<GAME::Reception::ReceptionManager>("Cashier");
    cashier->timeServeClient = 1.0f;
    Platform::GameObject& progress = world.CreateGameObject("CashierProgress");
    cashier->canvasProgress = progress;
    cashier->progressImage = progress.AddComponent<Platform::Image>();
    Platform::GameObject& pileObject = world.CreateGameObject("CashierCoins");
    pileObject.transform().SetPosition({-14.0f, 0.0f, -3.0f});
    pile = &pileObject.AddComponent<GAME::Reward::CoinReward>();
    pile->id = 1;
    pile->maxWidth = 4;
    pile->maxLength = 3;
    pile->coinPrefab = ItemTemplate("coin.json");
    cashier->coinReward = *pile;
    tablesManager = &Service<GAME::Tables::TablesManager>("Tables");
    canvas = &Service<GAME::Clients::CanvasWorldManager>("WorldCanvas");
    canvas->customerProgressViewPrefab = ItemTemplate("customer-progress.json");

    Platform::GameObject& zone = world.CreateGameObject("CashierZone");
    zone.transform().SetPosition({-12.0f, 0.0f, -3.0f});
    auto& zoneTrigger = zone.AddComponent<Platform::SphereCollider>();
    zoneTrigger.isTrigger = true;
    zoneTrigger.radius = 1.0f;
    cashierZone = &zone.AddComponent<GAME::Reception::ReceptionPlace>();

    exitPoint = Point("Exit", {0.0f, 0.0f, 25.0f});
    Platform::GameObject& door = world.CreateGameObject("Door");
    door.SetTag("deleteClient");
    door.transform().SetPosition({0.0f, 0.0f, 24.0f});
    auto& doorTrigger = door.AddComponent<Platform::BoxCollider>();
    doorTrigger.isTrigger = true;
    doorTrigger.size = {8.0f, 3.0f, 1.0f};
    exit = &door.AddComponent<GAME::Clients::CustomerExit>();
  }

  // A product line whose queue points run from first towards -z, 1 unit
  // apart; it spawns 8 units behind the first point and is off until a test
  // switches it on.
  GAME::Clients::ProductCustomerLine& AddLine(const std::string& name, Platform::Vector3 first, int points = 4) {
    auto& line = world.CreateGameObject(name).AddComponent<GAME::Clients::ProductCustomerLine>();
    for (int i = 0; i < points; ++i) line.queuePoints.push_back(Point(name + "Point", first - Platform::Vector3{0, 0, i}));
    line.spawnPoint = Point(name + "Spawn", first + Platform::Vector3{0.0f, 0.0f, 8.0f});
    line.endPoint = exitPoint;
    line.isActive = false;
    line.timerSpawn = 2.0f;
    return line;
  }

  // A counter at position handing out kind from a receive-only place of its own.
  GAME::Services::ServiceObject& AddCounter(const std::string& name, GAME::Clients::CustomerLineManager& line,
                                            GAME::Basic::ResourceList kind, Platform::Vector3 position, int stock) {
    GAME::Warehouse::WarehousePlace& place = AddPlace(name + "Place", kind, position, [](auto& p) {
      p.onlyReceive = true;
      p.saveId = 7;
    });
    for (int i = 0; i < stock; ++i) place.AddItem(position);
    auto& counter = world.CreateGameObject(name).AddComponent<GAME::Services::ServiceObject>();
    counter.transform().SetPosition(position);
    counter.warehousePlace = place;
    counter.customerLineManager = line;
    counter.timerPerFood = 0.5f;
    return counter;
  }

  // A table at position with chairs 1 unit to its sides, each with a trigger.
  GAME::Tables::Table& AddTable(const std::string& name, Platform::Vector3 position, int chairs = 2) {
    Platform::GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(position);
    auto& trigger = object.AddComponent<Platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.6f;
    auto& table = object.AddComponent<GAME::Tables::Table>();
    table.tablePoint = Point(name + "Top", position + Platform::Vector3{0.0f, 0.8f, 0.0f});
    table.tableDirtyPrefab = ItemTemplate("trash.json");
    for (int i = 0; i < chairs; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      Platform::GameObject& chair = world.CreateGameObject(name + "Chair", &object.transform());
      chair.transform().SetLocalPosition({side * (1.0f + 0.5f * static_cast<float>(i / 2)), 0.0f, 0.0f});
      chair.transform().SetLocalEulerAngles({0.0f, -side * 90.0f, 0.0f});  // facing the table
      auto& chairTrigger = chair.AddComponent<Platform::SphereCollider>();
      chairTrigger.isTrigger = true;
      chairTrigger.radius = 0.3f;
      table.chairsTransform.emplace_back(chair.transform());
    }
    tablesManager->tables.emplace_back(table);
    return table;
  }

  // The tutorial among the services, standing at step as after a restart
  // there; its 29 steps only show a text.
  GAME::Tutorial::TutorialManager& AddTutorial(int step) {
    store->SetInt(GAME::Tutorial::TutorialManager::CURRENT_STEP_KEY, step);
    Platform::GameObject& object = world.CreateGameObject("Tutorial", &services->transform());
    object.SetActive(false);
    auto& tutorial = object.AddComponent<GAME::Tutorial::TutorialManager>();
    for (int n = 0; n <= 28; ++n) {
      GAME::Tutorial::TutorialStep entry;
      entry.stepID = static_cast<GAME::Tutorial::TutorialStepName>(n);
      entry.dontMoveCamera = true;
      tutorial.tutorialSteps.push_back(entry);
    }
    object.SetActive(true);
    return tutorial;
  }

  // Injects everything built so far and builds the navigation mesh.
  void Wire() {
    services->AddComponent<Lumora::ComponentInjection::SceneComponentContainer>();
    world.GetNavigation().Build();
  }

  // A customer cloned from the first template at position, walking to the exit when it leaves.
  Customer& NewCustomer(Platform::Vector3 position) {
    Platform::GameObject& object =
        world.Instantiate(*customerManager->customerPrefabs.front(), position, Platform::Math::Identity);
    auto* customer = object.GetComponent<Customer>();
    customer->Init(exitPoint.Get());
    return *customer;
  }
  // Hands the customer count new items of kind, as a counter would (without one).
  void Feed(Customer& customer, GAME::Basic::ResourceList kind, int count, int wanted) {
    for (int i = 0; i < count; ++i) {
      Platform::GameObject& item = world.Instantiate(*database->GetProductPrefabObject(kind),
                                                     customer.transform().position(), Platform::Math::Identity);
      item.transform().SetParent(customer.GetClientBagPoint());
      customer.SetFood(wanted, item.transform(), kind);
    }
  }
  // A customer that holds its food, stands at the end of the cashier queue and
  // has been served by the cashier.
  Customer& ServedHead(GAME::Basic::ResourceList kind, int items) {
    Customer& customer = NewCustomer({-10.0f, 0.0f, 0.0f});
    Feed(customer, kind, items, items);
    cashierLine->AddClient(customer);
    customer.isClientReady = true;
    return customer;
  }

  Platform::Ref<Platform::Transform> Point(const std::string& name, Platform::Vector3 position) {
    Platform::GameObject& point = world.CreateGameObject(name);
    point.transform().SetPosition(position);
    return point.transform();
  }
  static Platform::Vector3 Destination(const Customer& customer) {
    return customer.GetComponent<Platform::NavMeshAgent>()->destination();
  }

  template <class T>
  T& Service(const std::string& name) {
    return world.CreateGameObject(name, &services->transform()).AddComponent<T>();
  }

  Platform::GameObject* services = nullptr;
  GAME::Clients::CustomerManager* customerManager = nullptr;
  GAME::Clients::ReceptionCustomerLine* cashierLine = nullptr;
  Platform::GameObject* sign = nullptr;
  GAME::Reception::ReceptionManager* cashier = nullptr;
  GAME::Reward::CoinReward* pile = nullptr;
  GAME::Tables::TablesManager* tablesManager = nullptr;
  GAME::Clients::CanvasWorldManager* canvas = nullptr;
  GAME::Reception::ReceptionPlace* cashierZone = nullptr;
  Platform::Ref<Platform::Transform> exitPoint;
  GAME::Clients::CustomerExit* exit = nullptr;
};
