/*
 * Checks that the ObjectIds table finds each object by the id it was first added under, refuses an
 * id already taken and gives null for an unknown one, both when it grows on the way and when room
 * is reserved beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/ObjectIds.h"

using namespace Platform;

namespace {

// Ids of many lengths and alike prefixes, more than the table first holds, so
// that it grows while they are added and probes past taken places.
std::vector<std::string> ManyIds() {
  std::vector<std::string> ids;
  // Every third number stands bare and the others carry the prefix: 0, object-with-a-long-name-1,
  // object-with-a-long-name-2, 3.
  for (int i = 0; i < 3000; ++i) ids.push_back((i % 3 == 0 ? "" : "object-with-a-long-name-") + std::to_string(i));
  ids.push_back("");
  return ids;
}

TEST(ObjectIdsTest, FindsEveryIdItWasGivenAndRefusesOneTakenAlready) {
  for (const bool reserved : {false, true}) {
    SCOPED_TRACE(reserved ? "reserved" : "growing");
    const std::vector<std::string> ids = ManyIds();
    std::vector<std::unique_ptr<GameObject>> objects;
    ObjectIds table;
    if (reserved) table.Reserve(ids.size());
    EXPECT_EQ(table.Find("0"), nullptr);
    for (const std::string& id : ids) {
      objects.push_back(std::make_unique<GameObject>(id));
      ASSERT_TRUE(table.Add(id, *objects.back())) << id;
    }
    GameObject other("other");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(table.Find(ids[i]), objects[i].get()) << ids[i];
      EXPECT_FALSE(table.Add(ids[i], other)) << ids[i];
      EXPECT_EQ(table.Find(ids[i]), objects[i].get()) << "a refused id keeps its object";
    }
    // Near misses: one past the last number, a number that was added only without the prefix, the
    // prefix alone, and a leading space.
    for (const char* missing : {"3000", "object-with-a-long-name-3", "object-with-a-long-name-", " 1"}) {
      EXPECT_EQ(table.Find(missing), nullptr) << missing;
    }
  }
}

}  // namespace
