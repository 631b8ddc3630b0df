/*
 * Loads small scenes from temporary files and checks what an animator flag and a list layout do to
 * the objects below them. The popup switches its content object on and off as a whole, leaving the
 * active state of the objects inside untouched. The list places its active entries one after
 * another. Each change is followed by a step before the result is read, because the components
 * react during the step.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/ShowHideAnimation.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {
constexpr double Frame = 1.0 / 60.0;
}

TEST(ShowHideAnimationTest, APopupShowsItsContentOnlyWhileShowIsTrue) {
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("popup.json", R"({ "objects": [
    { "id": "popup", "name": "Popup", "components": [ { "type": "Animator" }, { "type": "ShowHideAnimation", "content": "content" } ] },
    { "id": "content", "name": "Content", "parent": "popup" },
    { "id": "title", "name": "Title", "parent": "content", "components": [ { "type": "TextLabel", "text": "Hello" } ] },
    { "id": "line", "name": "Line", "parent": "content", "active": false } ] })"));
  // The search leaves out objects that are inactive in the hierarchy, so the count tells whether
  // the title is visible.
  const auto labels = [&] { return world.FindObjectsOfType<TextLabel>().size(); };
  EXPECT_EQ(labels(), 0u);  // hidden from the start: nothing to draw
  world.FindObject("Popup")->GetComponent<Animator>()->SetBool("show", true);
  world.Step(Frame);
  EXPECT_EQ(labels(), 1u);
  EXPECT_FALSE(world.FindObject("Line")->activeSelf());  // inner state kept
  world.FindObject("Popup")->GetComponent<Animator>()->SetBool("show", false);
  world.Step(Frame);
  EXPECT_EQ(labels(), 0u);
}

TEST(ShowHideAnimationTest, AListStacksItsShownEntriesWithoutGaps) {
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("list.json", R"({ "objects": [
    { "id": "list", "name": "List", "components": [ { "type": "ListLayout", "spacing": [0, 0.2] } ] },
    { "id": "a", "name": "A", "parent": "list", "components": [ { "type": "TextLabel", "anchor": [0.5, 0.1] } ] },
    { "id": "b", "name": "B", "parent": "list", "components": [ { "type": "Button", "anchor": [0.7, 0.1] } ] },
    { "id": "c", "name": "C", "parent": "list" },
    { "id": "cLabel", "name": "CLabel", "parent": "c", "components": [ { "type": "TextLabel", "anchor": [0.5, 0.1] } ] } ] })"));
  world.Step(Frame);
  // Each name passed must carry a TextLabel or a Button. C has neither, so its position is read
  // through its child CLabel.
  const auto y = [&](const char* name) {
    GameObject* object = world.FindObject(name);
    if (auto* label = object->GetComponent<TextLabel>()) return label->anchor.y;
    return object->GetComponent<Button>()->anchor.y;
  };
  // The first entry keeps its own anchor, 0.1, and each further one adds the spacing of 0.2.
  EXPECT_FLOAT_EQ(y("A"), 0.1f);
  EXPECT_FLOAT_EQ(y("B"), 0.3f);
  EXPECT_FLOAT_EQ(y("CLabel"), 0.5f);
  world.FindObject("B")->SetActive(false);
  world.Step(Frame);
  // With B inactive, C takes the second place: 0.1 + 0.2 = 0.3.
  EXPECT_FLOAT_EQ(y("CLabel"), 0.3f);
  world.FindObject("B")->SetActive(true);
  world.Step(Frame);
  // B returns to its place by its order in the list, not to the end, and C moves down again.
  EXPECT_FLOAT_EQ(y("B"), 0.3f);
  EXPECT_FLOAT_EQ(y("CLabel"), 0.5f);
}
