/*
 * Checks that colour tags are taken out of a text and cut it into runs, each with its colour or
 * none.
 */
#include <gtest/gtest.h>

#include "platform/render/RichText.h"

using namespace Platform;

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
  struct Expected {
    std::string text;
    bool coloured;
    float red;  // when coloured
  };
  struct Case {
    const char* text;
    std::vector<Expected> runs;
  };
  // Colours nest: after the inner tag closes, z takes back the black of x. A tag with an
  // unreadable colour disappears while its text stays plain, and an empty text gives no runs.
  const std::vector<Case> cases = {
      {"plain", {{"plain", false, 0}}},
      {"a <color=#ff0000>red</color> b", {{"a ", false, 0}, {"red", true, 1.0f}, {" b", false, 0}}},
      {"<color=#00000080>x<color=#ffffff>y</color>z</color>", {{"x", true, 0.0f}, {"y", true, 1.0f}, {"z", true, 0.0f}}},
      {"<color=bogus>kept</color>", {{"kept", false, 0}}},
      {"<color=#ff0000>open to the end", {{"open to the end", true, 1.0f}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const std::vector<RichText::Run> runs = RichText::Parse(c.text);
    // The sizes must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_EQ(runs[i].color.has_value(), c.runs[i].coloured) << c.text;
      if (runs[i].color) {
        EXPECT_NEAR(runs[i].color->r, c.runs[i].red, 1e-6f) << c.text;
      }
    }
  }
}
