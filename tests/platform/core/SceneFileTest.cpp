/*
 * GoogleTest tests that feed small JSON scenes to World::LoadScene and check either the objects
 * that result or the LoadError that is thrown. Pantry and Spice exist only to be filled from JSON:
 * their Describe functions tie JSON keys to members, and the registration ties the class to a
 * "type" string. The success test loads a scene and its template, then instantiates that template.
 * The failure tests check the file, JSON path and message carried by the error. Files go through
 * the fixture's temporary folder, and a template has to be written before the scene that names it
 * is loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// The values leave a gap so that a value can't be mistaken for a position in the name table:
// "Sweet" must load as 7, though its entry has index 1.
enum class Flavour { Plain = 0, Sweet = 7 };

struct Spice {
  float amount = 0.0f;
  std::string name;
  static void Describe(RecordFields<Spice>& fields) {
    fields.Field("amount", &Spice::amount).Field("name", &Spice::name);
  }
};

// Holds one member per kind of field under test: numbers, bool, vector, enum, references to a
// built-in and a custom component, a list of records and a template.
class Pantry : public Component {
 public:
  std::int32_t count = 0;
  float weight = 0.0f;
  bool open = false;
  Vector3 offset{0.0f};
  Flavour flavour = Flavour::Plain;
  Ref<Transform> shelf;
  Ref<Pantry> neighbour;
  std::vector<Spice> spices;
  TemplatePtr jar;
  static void Describe(ComponentFields<Pantry>& fields) {
    fields.Field("count", &Pantry::count)
        .Field("weight", &Pantry::weight)
        .Field("open", &Pantry::open)
        .Field("offset", &Pantry::offset)
        .Field("flavour", &Pantry::flavour)
        .Field("shelf", &Pantry::shelf)
        .Field("neighbour", &Pantry::neighbour)
        .Field("spices", &Pantry::spices)
        .Field("jar", &Pantry::jar);
  }
};
// JSON selects the component by this string, not by the C++ class name. Being a namespace-scope
// object, it is constructed before the tests run.
const ComponentRegistration<Pantry> registration("TestPantry");

}  // namespace

// A specialization can't be declared inside the unnamed namespace, so that namespace is closed
// here and reopened below.
template <>
struct Platform::EnumTable<Flavour> {
  static constexpr std::array<EnumEntry<Flavour>, 2> entries{{{Flavour::Plain, "Plain"}, {Flavour::Sweet, "Sweet"}}};
};

namespace {

// Order matters here: "shelf" names its parent "room" before that object appears, and "pantry"
// refers to the later "other", so references must resolve across the whole file. "room" has no
// name, and the test expects its id to serve as one.
const char* const kGoodScene = R"({
  // comments are allowed
  "objects": [
    { "id": "shelf", "name": "Shelf", "parent": "room",
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0] } },
    { "id": "room", "tag": "Finish", "active": true },
    { "id": "pantry", "components": [ { "type": "TestPantry", "count": 3, "weight": 1.5, "open": true,
        "offset": [1, 0, -1], "flavour": "Sweet", "shelf": "shelf", "neighbour": "other",
        "spices": [ { "amount": 2, "name": "salt" } ], "jar": "jar.json" } ] },
    { "id": "other", "active": false, "components": [ { "type": "TestPantry", "flavour": 0 } ] }
  ] })";

// The child comes before its root, so the root has to be found through the parent links, not by
// taking the first object.
const char* const kJar = R"({ "objects": [
    { "id": "lid", "parent": "jar" },
    { "id": "jar", "name": "Jar", "components": [ { "type": "TestPantry", "shelf": "lid" } ] } ] })";

// GoogleTest builds a new fixture for each test, so no files or objects carry over. Members are
// destroyed in reverse order, so the world goes before the folder.
class SceneFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  World world;
};

}  // namespace

TEST_F(SceneFileTest, LoadsObjectsHierarchyTransformsAndEveryKindOfField) {
  folder.Write("jar.json", kJar);
  world.LoadScene(folder.Write("scene.json", kGoodScene));

  GameObject* shelf = world.FindObject("Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->transform().parent()->gameObject().name(), "room");
  EXPECT_EQ(shelf->transform().parent()->gameObject().tag(), "Finish");
  // A yaw of 90 degrees turns forward from +Z to +X; the tolerance absorbs rounding in the
  // trigonometry.
  EXPECT_NEAR(shelf->transform().forward().x, 1.0f, 1e-5f);

  Pantry& pantry = *world.FindObject("pantry")->GetComponent<Pantry>();
  EXPECT_EQ(pantry.count, 3);
  EXPECT_FLOAT_EQ(pantry.weight, 1.5f);
  EXPECT_TRUE(pantry.open);
  EXPECT_EQ(pantry.offset, Vector3(1, 0, -1));
  EXPECT_EQ(pantry.flavour, Flavour::Sweet);
  EXPECT_EQ(pantry.shelf.Get(), &shelf->transform());
  // The JSON gives only an object id; the field's type, Ref<Pantry>, decides which component of
  // that object is meant.
  EXPECT_EQ(pantry.neighbour.Get(), world.FindObject("other")->GetComponent<Pantry>());
  EXPECT_FALSE(world.FindObject("other")->activeInHierarchy());
  ASSERT_EQ(pantry.spices.size(), 1u);
  EXPECT_EQ(pantry.spices[0].name, "salt");
  ASSERT_TRUE(pantry.jar);

  GameObject& clone = world.Instantiate(*pantry.jar, Vector3(5, 0, 0), Math::Identity);
  EXPECT_EQ(clone.name(), "Jar");
  EXPECT_EQ(clone.transform().position(), Vector3(5, 0, 0));
  ASSERT_EQ(clone.transform().childCount(), 1);
  // "lid" must resolve to the child created by this Instantiate call, not to an object belonging
  // to the template or the scene.
  EXPECT_EQ(clone.GetComponent<Pantry>()->shelf.Get(), clone.transform().GetChild(0))
      << "references inside a template point into the clone";
}

TEST_F(SceneFileTest, EveryLoadErrorNamesTheFileAndTheJsonPath) {
  // One broken scene and its expected error. The scene is a std::string because the deep nesting
  // case is assembled at run time; the message need only be a part of the real one.
  struct Case {
    const char* what;
    std::string scene;
    const char* path;
    const char* message;
    bool pathContinues = false;  // path is only the start of the JSON path
  };
  // Some inputs sit at numeric edges: 18446744073709551516 is 2^64 - 100, which would become a
  // plausible -100 if narrowed through a signed integer, and 1e400 exceeds the largest double,
  // about 1.8e308.
  const Case cases[] = {
      {"unknown component", R"({"objects": [{"id": "a", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0/type", "unknown component \"Nope\""},
      {"unknown field", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "cout": 1}]}]})",
       "/objects/0/components/0/cout", "unknown field \"cout\" of TestPantry"},
      {"wrong type", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "count": "three"}]}]})",
       "/objects/0/components/0/count", "expected a whole number"},
      {"wrong vector", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "offset": [1, "x", 2]}]}]})",
       "/objects/0/components/0/offset/1", "expected a number"},
      {"dangling reference", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "shelf": "ghost"}]}]})",
       "/objects/0/components/0/shelf", "no object with id \"ghost\""},
      {"dangling parent", R"({"objects": [{"id": "a"}, {"id": "b", "parent": "ghost"}]})", "/objects/1/parent",
       "no object with id \"ghost\""},
      {"bad record field", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "spices": [{"amont": 1}]}]}]})",
       "/objects/0/components/0/spices/0/amont", "unknown field \"amont\""},
      {"unknown enum", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "flavour": "Sour"}]}]})",
       "/objects/0/components/0/flavour", "unknown value"},
      {"duplicate id", R"({"objects": [{"id": "a"}, {"id": "a"}]})", "/objects/1/id", "used twice"},
      {"unsigned beyond 32 bits",
       R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "count": 18446744073709551516}]}]})",
       "/objects/0/components/0/count", "does not fit 32 bits"},
      {"number beyond any double", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "weight": 1e400}]}]})",
       "/objects/0/components/0/weight", "number 1e400 is out of range"},
      {"nested too deep", R"({"objects": [{"id": "a", "components": [{"type": "TestPantry", "spices": )" +
                              std::string(100000, '[') + std::string(100000, ']') + "}]}]}",
       "/objects/0/components/0/spices/0/0", "nested deeper than 64 levels", true},
      {"syntax", "{\n  \"objects\": [\n    {\"id\": }\n]}", "/", "syntax error at line 3"},
  };
  for (const Case& c : cases) {
    const auto file = folder.Write(std::string("broken-") + c.what + ".json", c.scene);
    try {
      world.LoadScene(file);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining cases, whereas
      // FAIL would leave the test.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.file(), file.string()) << c.what;
      // A syntax error has no element to point at, so an empty path is treated as the root, "/".
      const std::string path = error.jsonPath().empty() ? "/" : error.jsonPath();
      // For the nesting case only the leading part is compared, since the reported path may go on
      // with many more "/0" steps.
      EXPECT_EQ(c.pathContinues ? path.substr(0, std::strlen(c.path)) : path, c.path) << c.what;
      EXPECT_NE(error.message().find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }
}

// The template's count of 1.5 is not a whole number. Loading the scene must already fail, with the
// error locating the bad value inside jar.json rather than the "jar" field that led there.
TEST_F(SceneFileTest, BrokenTemplateFailsTheSceneThatNamesIt) {
  folder.Write("jar.json", R"({"objects": [{"id": "jar", "components": [{"type": "TestPantry", "count": 1.5}]}]})");
  const auto scene = folder.Write("scene.json", R"({"objects": [{"id": "p", "components": [{"type": "TestPantry", "jar": "jar.json"}]}]})");
  try {
    world.LoadScene(scene);
    FAIL() << "loaded";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.file(), (folder / "jar.json").string());
    EXPECT_EQ(error.jsonPath(), "/objects/0/components/0/count");
  }
}
