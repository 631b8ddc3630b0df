/*
 * Checks how a product catalogue answers lookups by resource kind: which record wins, and what is
 * returned and logged when none matches. Before each test the fixture writes template files and a
 * scene to a temporary folder, loads the scene into a world and takes the database component from
 * it. The tests then query that component, and a log capture opened in the test body counts the
 * messages those queries cause.
 */
#include <gtest/gtest.h>

#include "game/basic/ResourceDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "tests/support/TempFolder.h"

using GAME::Basic::ResourceDatabase;
using GAME::Basic::ResourceDefinition;
using GAME::Basic::ResourceList;

namespace {

// A catalogue read from a scene file, with one template file per record.
class ResourceDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("templates/sack-a.json", R"({ "objects": [ { "id": "a", "name": "SackA" } ] })");
    folder.Write("templates/sack-b.json", R"({ "objects": [ { "id": "b", "name": "SackB" } ] })");
    folder.Write("templates/bun.json", R"({ "objects": [ { "id": "bun", "name": "Bun" } ] })");
    // The third record gives its kind as the number 0, the code of FlourSack, so it duplicates the
    // first record although the texts differ. Prefab paths start from the scene's own folder,
    // hence the step up out of scenes/.
    const auto scene = folder.Write("scenes/catalogue.json", R"({ "objects": [ { "id": "db", "components": [
        { "type": "ResourceDatabase", "productItems": [
            { "resourceType": "FlourSack", "ObjectPrefab": "../templates/sack-a.json",
              "productTypeName": "Flour", "productTypeSprite": "flour-icon" },
            { "resourceType": "Bun", "ObjectPrefab": "../templates/bun.json",
              "productTypeName": "Bun", "productTypeSprite": "bun-icon" },
            { "resourceType": 0, "ObjectPrefab": "../templates/sack-b.json",
              "productTypeName": "Second flour", "productTypeSprite": "other-icon" } ] } ] } ] })");
    world.LoadScene(scene);
    database = world.FindObjectOfType<ResourceDatabase>();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests use the
    // pointer without checking it again.
    ASSERT_NE(database, nullptr);
  }

  // Members are destroyed in reverse order, so the world goes before the folder its files came
  // from. The database pointer only borrows a component of the world.
  TempFolder folder;
  Platform::World world;
  ResourceDatabase* database = nullptr;
};

}  // namespace

TEST_F(ResourceDatabaseTest, EveryLookupOfADuplicatedKindResolvesToTheEarliestRecord) {
  ASSERT_EQ(database->productItems.size(), 3u);
  const Platform::TemplatePtr flour = database->GetProductPrefabObject(ResourceList::FlourSack);
  ASSERT_NE(flour, nullptr);
  EXPECT_EQ(flour->file().filename(), "sack-a.json");
  EXPECT_EQ(database->GetProductName(ResourceList::FlourSack), "Flour");
  EXPECT_EQ(database->GetProductSprite(ResourceList::FlourSack), "flour-icon");
  EXPECT_EQ(database->GetProductPrefabObject(ResourceList::Bun)->file().filename(), "bun.json");
}

TEST_F(ResourceDatabaseTest, KindWithoutRecordHasNoTemplateAndLogsNullOncePerCall) {
  const ResourceList missing[] = {ResourceList::Trash, static_cast<ResourceList>(7), static_cast<ResourceList>(150),
                                  ResourceList::Dough};
  Platform::LogCapture log;
  int calls = 0;
  for (const ResourceList kind : missing) {
    EXPECT_EQ(database->GetProductPrefabObject(kind), nullptr) << GAME::Basic::NameOf(kind);
    ++calls;
    // The count is cumulative, so it must read 1, 2, 3, 4 as the loop advances; the size check
    // after the loop rules out further lines with other texts.
    EXPECT_EQ(log.Count("NULL"), calls) << GAME::Basic::NameOf(kind);
  }
  EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(calls));
}

TEST_F(ResourceDatabaseTest, SpriteAndNameOfAKindWithoutRecordAreNothingAndLogNothing) {
  Platform::LogCapture log;
  EXPECT_EQ(database->GetProductSprite(ResourceList::Trash), std::nullopt);
  EXPECT_EQ(database->GetProductName(ResourceList::Trash), std::nullopt);
  EXPECT_EQ(database->GetProductName(static_cast<ResourceList>(150)), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceDatabaseTest, FoundTemplateLogsNothing) {
  Platform::LogCapture log;
  EXPECT_NE(database->GetProductPrefabObject(ResourceList::Bun), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}
