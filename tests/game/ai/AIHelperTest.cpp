#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/AIHelper.h"
#include "game/player/PlayerBag.h"
#include "game/resources/ResourceItem.h"
#include "game/tables/Table.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/game/PurchaseScene.h"

using GAME::AI::AIHelper;
using json = nlohmann::json;

namespace {

const std::string templates = std::string(LOAFLINE_SOURCE_DIR) + "/assets/templates/";

// A shop for helpers: the work area at a stored level and the tables under
// the scene container, stops laid out as the tests ask, and helper characters
// (a navigation agent, a bag, an animator and the helper) that carry their
// own injection container, as characters shown by a hiring purchase do.
struct HelperShop {
  explicit HelperShop(int workAreaLevel) {
    scene.store->SetInt("WorkAreaLevel", workAreaLevel);
    scene.Chain("workArea", "WorkAreaManager", json::array());
    scene.Service("catalogue", {{{"type", "ResourceDatabase"},
                                 {"productItems", {{{"resourceType", "FlourSack"}, {"ObjectPrefab", templates + "flour-sack.json"}},
                                                   {{"resourceType", "Dough"}, {"ObjectPrefab", templates + "dough.json"}},
                                                   {{"resourceType", "Trash"}, {"ObjectPrefab", templates + "trash.json"}}}}}});
  }
  void Stop(const std::string& id, Platform::Vector3 position) { scene.Add(PurchaseScene::Object(id, {}, position)); }
  // steps: [requiredLevel, warehouse, trayWarehouse or "", target or ""] each.
  void Helper(const std::string& id, const std::string& type, const std::vector<std::vector<std::string>>& steps,
              Platform::Vector3 position, bool active = true) {
    json route = json::array();
    for (const auto& step : steps) {
      json entry = {{"requiredLevel", std::stoi(step[0])}, {"warehouse", step[1]}};
      if (!step[2].empty()) entry["trayWarehouse"] = step[2];
      if (!step[3].empty()) entry["target"] = step[3];
      route.push_back(entry);
    }
    json helper = PurchaseScene::Object(
        id,
        {{{"type", "PrefabComponentContainer"}},
         {{"type", "Rigidbody"}},
         {{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}},
         {{"type", "NavMeshAgent"}, {"speed", 3.5}},
         {{"type", "Animator"}},
         {{"type", "CharacterAnimator"}, {"animator", id}},
         {{"type", "PlayerBag"}, {"playerBagTransformPoint", id + "Back"}, {"aIHelper", id}},
         {{"type", "AIHelper"}, {"aiType", type}, {"aiStep", route}}},
        position);
    helper["active"] = active;
    scene.Add(std::move(helper));
    scene.Add(PurchaseScene::Child(id + "Back", id, {}, {0, 1, -0.4f}));
  }
  AIHelper& Get(const std::string& id) const { return scene.Get<AIHelper>(id); }
  // The stops the helper is sent to over the time, each once per visit.
  std::vector<std::string> Visits(const std::string& id, double seconds) {
    std::vector<std::string> visits;
    const double until = scene.world->GetTime().time() + seconds;
    while (scene.world->GetTime().time() < until) {
      const Platform::Transform* stop = Get(id).CurrentStop();
      const std::string name = stop ? stop->gameObject().name() : "";
      if (!name.empty() && (visits.empty() || visits.back() != name)) visits.push_back(name);
      scene.Frames(1);
    }
    return visits;
  }
  // A visit: the stop, the wait the helper set for it, and how long it stood
  // within reach of it before it left.
  struct Stay {
    std::string stop;
    float wait = 0.0f;
    double seconds = 0.0;
  };
  // The first count visits of the helper, the last one cut short; on the way
  // it checks the "run" flag against the agent's motion.
  std::vector<Stay> Stays(const std::string& id, std::size_t count) {
    const AIHelper& helper = Get(id);
    const auto& agent = scene.Get<Platform::NavMeshAgent>(id);
    const auto& animator = scene.Get<Platform::Animator>(id);
    std::vector<Stay> stays;
    scene.Frames(1);  // the first stop is chosen before the first frame
    while (stays.size() < count && scene.world->GetTime().time() < 120.0) {
      const std::string stop = helper.CurrentStop() ? helper.CurrentStop()->gameObject().name() : "";
      if (stays.empty() || stays.back().stop != stop) stays.push_back({stop, helper.WaitTime(), 0.0});
      // "run" follows the velocity of the frame before: the agents move after the updates.
      const bool standing = glm::length(agent.velocity()) == 0.0f;
      scene.Frames(1);
      if (agent.remainingDistance() <= AIHelper::ARRIVAL_DISTANCE) {
        stays.back().seconds += PurchaseScene::FRAME;
        if (standing && animator.GetBool("run")) stoodStill = false;
      } else if (glm::length(agent.velocity()) > 0.0f) {
        ranWhileWalking = ranWhileWalking || animator.GetBool("run");
      }
    }
    return stays;
  }

  PurchaseScene scene;
  bool ranWhileWalking = false;  // "run" was on at some frame of motion
  bool stoodStill = true;        // "run" was off at every frame of standing
};

}  // namespace

// Each stop's wait is counted from the arrival within 0.2 units.
void ExpectStays(const std::vector<HelperShop::Stay>& stays, const std::vector<std::pair<std::string, float>>& expected) {
  ASSERT_GT(stays.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stays[i].stop, expected[i].first) << "visit " << i;
    EXPECT_FLOAT_EQ(stays[i].wait, expected[i].second) << stays[i].stop;
    EXPECT_NEAR(stays[i].seconds, expected[i].second, 3 * PurchaseScene::FRAME) << stays[i].stop;
  }
}

TEST(AIHelperTest, APorterWalksTheStepsItsWorkAreaLevelOpensAndGoesBackToStepZeroAtAGatedOne) {
  HelperShop shop(2);
  for (int i = 0; i < 3; ++i) {
    shop.Stop("w" + std::to_string(i), {-4.0f, 0, 4.0f * static_cast<float>(i)});
    shop.Stop("t" + std::to_string(i), {4.0f, 0, 4.0f * static_cast<float>(i)});
  }
  shop.Helper("porter", "Porter", {{"0", "w0", "", "t0"}, {"1", "w1", "", "t1"}, {"2", "w2", "", "t2"}}, {0, 0, 0});
  shop.scene.Load();
  // Step 2 needs a level above 2.
  ExpectStays(shop.Stays("porter", 7), {{"w0", 6.0f}, {"t0", 6.0f}, {"w1", 6.0f}, {"t1", 6.0f}, {"w0", 6.0f}, {"t0", 6.0f}});
}

TEST(AIHelperTest, ACookWaitsSixSecondsAtItsWarehouseAndTwoAtItsTrayStorageAndTarget) {
  HelperShop shop(1);
  shop.Stop("flour", {-3, 0, 0});
  shop.Stop("trays", {0, 0, 3});
  shop.Stop("oven", {3, 0, 0});
  shop.Helper("cook", "Cooker", {{"0", "flour", "trays", "oven"}}, {0, 0, -3});
  shop.scene.Load();
  ExpectStays(shop.Stays("cook", 5), {{"flour", 6.0f}, {"trays", 2.0f}, {"oven", 2.0f}, {"flour", 6.0f}});
  EXPECT_TRUE(shop.ranWhileWalking) << "\"run\" is on while the agent moves";
  EXPECT_TRUE(shop.stoodStill) << "and off while it stands";
}

TEST(AIHelperTest, AWaiterWithoutADirtyTableWaitsAtItsFirstStop) {
  HelperShop shop(1);
  shop.scene.Chain("tables", "TablesManager", json::array());
  shop.Stop("bin", {-3, 0, 0});
  shop.Helper("waiter", "Waiter", {{"0", "bin", "", ""}}, {3, 0, 0});
  shop.scene.Load();
  const std::vector<std::string> visits = shop.Visits("waiter", 30.0);
  EXPECT_EQ(visits, std::vector<std::string>{"bin"});
  EXPECT_LT(glm::length(shop.scene.Find("waiter").transform().position() - Platform::Vector3{-3, 0, 0}), 0.3f);
}

TEST(AIHelperTest, AWaiterClearsTheFirstDirtyBoughtTableIntoTheBin) {
  HelperShop shop(1);
  shop.scene.store->SetInt("TableLevel", 1);
  shop.scene.Chain("tables", "TablesManager", json::array(), {{"tables", {"table"}}});
  shop.scene.Add(PurchaseScene::Object("table",
                                       {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.2}},
                                        {{"type", "Table"}, {"tablePoint", "table"}, {"tableDirtyPrefab", templates + "trash.json"}}},
                                       {6, 0, 6}));
  shop.scene.Add(PurchaseScene::Object("bin", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                                               {{"type", "TrashBag"}}},
                                       {-4, 0, 0}));
  shop.Helper("waiter", "Waiter", {{"0", "bin", "", ""}}, {0, 0, 0});
  shop.scene.Load();
  auto& table = shop.scene.Get<GAME::Tables::Table>("table");
  table.MakeTableDirty(2);
  table.ClientClearedTable(0, 6);  // as a finished meal: 2 more
  auto& bag = shop.scene.Get<GAME::Player::PlayerBag>("waiter");

  // 1.2 s to the bin, 6 s there, 3.4 s to the table, 6 s there.
  ExpectStays(shop.Stays("waiter", 3), {{"bin", 6.0f}, {"table", 6.0f}});
  EXPECT_FALSE(table.IsDirty());
  EXPECT_EQ(bag.ItemCounter(), 4) << "all trash at once";
  shop.Visits("waiter", 12.0);
  EXPECT_EQ(bag.ItemCounter(), 0) << "thrown into the bin";
}

// The porter is shown by a purchase after the scene loaded: its container
// fills its references when it is switched on, so the work area's level
// opens its second step.
TEST(AIHelperTest, APorterSwitchedOnLaterGetsItsServicesAndCarriesItemsFromSupplyToShelf) {
  HelperShop shop(1);
  shop.scene.store->SetInt("WarehousePlaceValue_FlourSack_1", 5);
  const auto place = [&](const std::string& id, Platform::Vector3 at, bool onlyReceive, int saveId) {
    shop.scene.Add(PurchaseScene::Object(id, {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                                              {{"type", "WarehousePlace"}, {"resourceType", "FlourSack"}, {"saveId", saveId},
                                               {"onlyReceive", onlyReceive}, {"maxWidth", 2}, {"maxLength", 2}}},
                                         at));
  };
  place("supply", {-4, 0, 0}, false, 1);
  place("shelf", {4, 0, 0}, true, 2);
  shop.Stop("supply2", {-4, 0, 5});
  shop.Helper("porter", "Porter", {{"0", "supply", "", "shelf"}, {"0", "supply2", "", "shelf"}}, {0, 0, 3}, false);
  shop.scene.Load();
  shop.scene.Run(1.0);
  EXPECT_EQ(shop.scene.world->FindObjectOfType<AIHelper>(), nullptr);
  shop.scene.Find("porter").SetActive(true);

  const std::vector<std::string> visits = shop.Visits("porter", 30.0);
  ASSERT_GE(visits.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(visits.begin(), visits.begin() + 4),
            (std::vector<std::string>{"supply", "shelf", "supply2", "shelf"}));
  EXPECT_EQ(shop.scene.Get<GAME::Warehouse::WarehousePlace>("shelf").ItemInWarehouse(), 1)
      << "one sack per visit to the supply";
}

// A cook works a production line as the player would: a sack from the
// supply into the mixer's hub, then the dough the mixer made from the shelf.
TEST(AIHelperTest, ACookFeedsTheMixerFromTheSupplyAndTakesItsDough) {
  HelperShop shop(1);
  shop.scene.store->SetInt("WarehousePlaceValue_FlourSack_1", 3);
  const auto trigger = [](double radius) { return json{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", radius}}; };
  shop.scene.Add(PurchaseScene::Object("supply", {trigger(1), {{"type", "WarehousePlace"}, {"resourceType", "FlourSack"},
                                                                {"saveId", 1}, {"maxWidth", 2}, {"maxLength", 2}}},
                                       {-4, 0, 0}));
  shop.scene.Add(PurchaseScene::Object("mixer", {{{"type", "Animator"}},
                                                 {{"type", "ResourceMachineProperties"}, {"isResourceRequired", true},
                                                  {"resourceRequired", {"FlourSack"}}, {"warehousePlaces", {"mixerInput"}}},
                                                 {{"type", "ResourceMachine"}, {"resourceProduction", "Dough"}, {"saveID", 1},
                                                  {"productionTimer", 1.0}, {"productPerResource", 2},
                                                  {"_warehousePlace", "doughShelf"}, {"receptionPoint", "mixer"},
                                                  {"workingProcessAnimator", "mixer"}}},
                                       {0, 0, 6}));
  shop.scene.Add(PurchaseScene::Child("mixerInput", "mixer", {{{"type", "WarehousePlace"}, {"resourceType", "FlourSack"},
                                                               {"saveId", 10}, {"onlyReceive", true}}}));
  shop.scene.Add(PurchaseScene::Object("mixerHub", {trigger(1), {{"type", "Animator"}},
                                                    {{"type", "WarehouseWrapper"}, {"warehousePlaces", {"mixerInput"}},
                                                     {"warehouseViewAnimator", "mixerHub"}, {"resourceMachine", "mixer"}}},
                                       {0, 0, 4}));
  shop.scene.Add(PurchaseScene::Object("doughShelf", {trigger(1), {{"type", "WarehousePlace"}, {"resourceType", "Dough"},
                                                                    {"saveId", 11}, {"maxWidth", 2}, {"maxLength", 2}}},
                                       {4, 0, 0}));
  shop.Helper("cook", "Cooker", {{"0", "supply", "mixerHub", "doughShelf"}}, {0, 0, -3});
  shop.scene.Load();
  auto& bag = shop.scene.Get<GAME::Player::PlayerBag>("cook");
  // 1.7 s to the supply and 6 s there, 1.7 s to the hub and 2 s there (the
  // mixer loads 2 s after the sack came and works 1 s), 1.5 s to the shelf.
  shop.scene.Run(15.0);
  EXPECT_EQ(shop.Get("cook").CurrentStop()->gameObject().name(), "doughShelf");
  ASSERT_EQ(bag.ItemCounter(), 1);
  EXPECT_EQ(bag.ResourceItems()[0]->resourceType, GAME::Basic::ResourceList::Dough);
  EXPECT_EQ(shop.scene.Get<GAME::Warehouse::WarehousePlace>("doughShelf").ItemInWarehouse(), 1) << "2 made, 1 taken";
}
