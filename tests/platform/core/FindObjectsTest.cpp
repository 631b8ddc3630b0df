/*
 * Checks which components World finds by type and in which order. Small component classes share a
 * base, Shelf, and an interface, Sellable, so one search has to gather several concrete types. The
 * first test mixes the order of adding to show that the order of the objects comes first; the
 * second switches off, destroys and re-parents objects between searches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace Platform;

namespace {

class Sellable {  // an interface, not a component
 public:
  virtual ~Sellable() = default;
};
class Shelf : public Component {};
class Counter : public Shelf, public Sellable {};
class Oven : public Component, public Sellable {};

// The names of the objects that carry what was found, in the order found.
template <class T>
std::vector<std::string> Found(const World& world) {
  std::vector<std::string> names;
  // Sellable has no link to Component, so it takes a dynamic_cast to cross from the interface to
  // the component behind it; that needs a T with virtual functions.
  for (T* found : world.FindObjectsOfType<T>()) names.push_back(dynamic_cast<Component*>(found)->gameObject().name());
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(FindObjectsTest, ResultsComeInTheOrderObjectsJoinedThenInTheOrderComponentsWereAdded) {
  World world;
  GameObject& a = world.CreateGameObject("a");
  GameObject& b = world.CreateGameObject("b");
  GameObject& c = world.CreateGameObject("c");
  c.AddComponent<Oven>();
  b.AddComponent<Counter>();
  a.AddComponent<Shelf>();
  a.AddComponent<Oven>();
  b.AddComponent<Shelf>();  // later, on an older object: found with it
  EXPECT_EQ(Found<Shelf>(world), (Names{"a", "b", "b"})) << "a base type merges its derived types";
  EXPECT_EQ(Found<Sellable>(world), (Names{"a", "b", "c"})) << "an interface, too";
  EXPECT_EQ(Found<Oven>(world), (Names{"a", "c"}));
  EXPECT_EQ(world.FindObjectOfType<Sellable>(), dynamic_cast<Sellable*>(a.GetComponent<Oven>()));
  EXPECT_EQ(world.FindObjectOfType<Counter>(), b.GetComponent<Counter>());
}

TEST(FindObjectsTest, OnlyComponentsOnActiveObjectsThatAreNotBeingDestroyedAreFound) {
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent.transform());
  GameObject& doomed = world.CreateGameObject("doomed");
  GameObject& kept = world.CreateGameObject("kept");
  child.AddComponent<Oven>();
  doomed.AddComponent<Oven>();
  Oven& removed = kept.AddComponent<Oven>();
  kept.AddComponent<Counter>();

  parent.SetActive(false);
  world.Destroy(doomed);
  world.Destroy(removed);
  // The child is under an inactive parent, while doomed and kept's Oven await destruction, so just
  // kept's Counter is left.
  EXPECT_EQ(Found<Sellable>(world), (Names{"kept"})) << "within the frame of the requests already";
  EXPECT_EQ(world.FindObjectOfType<Oven>(), nullptr);

  world.Step(1.0 / 60);
  parent.SetActive(true);
  EXPECT_EQ(Found<Oven>(world), (Names{"child"})) << "active again";
  // Detached from the parent, the child stays active when the parent is switched off next.
  child.transform().SetParent(nullptr);
  parent.SetActive(false);
  EXPECT_EQ(Found<Oven>(world), (Names{"child"})) << "no longer under the inactive parent";
  EXPECT_EQ(world.FindObjectOfType<Counter>(), kept.GetComponent<Counter>());
}
