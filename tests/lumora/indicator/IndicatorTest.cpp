/*
 * Checks indicators that turn a value and a maximum into something visible: a scaled object, a
 * number of shown segments, a row of smaller indicators, or segments that hop in. Each test loads
 * its own scene, calls SetValue and reads the resulting scale, active flags or share. Tables of
 * cases reuse one indicator, so each case also shows that the result does not depend on the
 * previous value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora/indicator/IntScaleIndicator.h"
#include "lumora/indicator/PopSegmentIndicator.h"
#include "lumora/indicator/SerialIndicator.h"
#include "lumora/indicator/SimpleSegmentIndicator.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "tests/lumora/LibraryRig.h"
#include "tests/support/ExpectNear.h"

using namespace Lumora::Indicator;

namespace {

// Which of the named objects are shown, as a string of 1s and 0s.
std::string Shown(LibraryRig& rig, const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) shown += rig.Object(name).activeSelf() ? '1' : '0';
  return shown;
}

}  // namespace

TEST(IndicatorTest, AScaleIndicatorShrinksTheTowerByItsVectorTowardsZero) {
  LibraryRig rig;
  rig.Load(R"({ "objects": [
    { "id": "tower", "name": "Tower" },
    { "id": "meter", "name": "Meter", "components": [ { "type": "IntScaleIndicator", "towerObject": "tower", "scaleVector": [0, 0.8, 0] } ] } ] })");
  auto& meter = rig.Get<IntScaleIndicator>("Meter");
  // The scale is 1 minus the vector times the missing share. For 5 of 10, y is 1 - 0.8 * 0.5 =
  // 0.6; for 0 it is 0.2. A maximum of 0 counts as empty, and x and z stay at 1 because the vector
  // is 0 there.
  const struct {
    int value, max;
    Platform::Vector3 scale;
  } cases[] = {{10, 10, {1, 1, 1}}, {5, 10, {1, 0.6f, 1}}, {0, 10, {1, 0.2f, 1}}, {3, 0, {1, 0.2f, 1}}};
  for (const auto& c : cases) {
    meter.SetValue(c.value, c.max);
    ExpectNear(rig.Object("Tower").transform().localScale(), c.scale,
               std::to_string(c.value) + " of " + std::to_string(c.max), 1e-5f);
  }
}

TEST(IndicatorTest, SegmentsShowTheRoundedUpShareAndStartEmpty) {
  LibraryRig rig;
  rig.Load(R"({ "objects": [
    { "id": "s0", "name": "S0" }, { "id": "s1", "name": "S1" }, { "id": "s2", "name": "S2" },
    { "id": "s3", "name": "S3" }, { "id": "s4", "name": "S4" },
    { "id": "meter", "name": "Meter", "components": [ { "type": "SimpleSegmentIndicator", "segments": ["s0", "s1", "s2", "s3", "s4"] } ] } ] })");
  const std::vector<std::string> segments{"S0", "S1", "S2", "S3", "S4"};
  // The scene leaves the segments active; the indicator hides them before any value is set.
  EXPECT_EQ(Shown(rig, segments), "00000");
  auto& meter = rig.Get<SimpleSegmentIndicator>("Meter");
  // The number shown is segments * value / max, rounded up and kept within 0 to 5. 3 of 10 gives
  // 1.5 and so 2, and 1 of 10 gives 0.5 and so 1; 40 stops at 5 and -4 at 0.
  const struct {
    int value, max;
    const char* shown;
  } cases[] = {{3, 10, "11000"}, {10, 10, "11111"}, {0, 10, "00000"}, {1, 10, "10000"}, {40, 10, "11111"}, {-4, 10, "00000"}};
  for (const auto& c : cases) {
    meter.SetValue(c.value, c.max);
    EXPECT_EQ(Shown(rig, segments), c.shown) << c.value << " of " << c.max;
  }
}

TEST(IndicatorTest, ASerialIndicatorCutsTheRangeIntoRoundedPieces) {
  LibraryRig rig;
  rig.Load(R"({ "objects": [
    { "id": "t0", "name": "T0" }, { "id": "t1", "name": "T1" }, { "id": "t2", "name": "T2" },
    { "id": "a", "name": "A", "components": [ { "type": "IntScaleIndicator", "towerObject": "t0", "scaleVector": [0, 1, 0] } ] },
    { "id": "b", "name": "B", "components": [ { "type": "IntScaleIndicator", "towerObject": "t1", "scaleVector": [0, 1, 0] } ] },
    { "id": "c", "name": "C", "components": [ { "type": "IntScaleIndicator", "towerObject": "t2", "scaleVector": [0, 1, 0] } ] },
    { "id": "row", "name": "Row", "components": [ { "type": "SerialIndicator", "indicators": ["a", "b", "c"] } ] } ] })");
  auto& row = rig.Get<SerialIndicator>("Row");
  // Pieces of 10 end at 3, 7 and 10: value 5 fills 3 of 3, 2 of 4 and 0 of 3.
  row.SetValue(5, 10);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("A").currentValue(), 1.0f);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("B").currentValue(), 0.5f);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("C").currentValue(), 0.0f);
  // The first two pieces are full at 7, which leaves 1 of the last 3 for C.
  row.SetValue(8, 10);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("B").currentValue(), 1.0f);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("C").currentValue(), 1.0f / 3.0f);
  // 2 pieces of 5 end at 2 (2.5 to even) and 5.
  row.indicators.pop_back();
  // The pieces are worked out from the current list on each call, so the removed indicator no
  // longer counts. If 2.5 were rounded up to 3, A would show only 2/3.
  row.SetValue(2, 5);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("A").currentValue(), 1.0f);
  EXPECT_FLOAT_EQ(rig.Get<IntScaleIndicator>("B").currentValue(), 0.0f);
}

TEST(IndicatorTest, AnimatedSegmentsHopInWhenTheyAppearAndVanishAtOnce) {
  LibraryRig rig;
  std::string objects;
  // Builds four slots at x = 0 to 3, each with a segment as its child, so a segment at rest has
  // local position zero. Every entry ends in a comma because the meter follows it in the list.
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    objects += R"({ "id": "slot)" + n + R"(", "name": "Slot)" + n + R"(", "transform": { "position": [)" + n + R"(, 0, 0] } },
      { "id": "seg)" + n + R"(", "name": "Seg)" + n + R"(", "parent": "slot)" + n + R"(", "components": [ { "type": "ScriptedAnimationPlayer" } ] },)";
  }
  rig.Load(R"({ "objects": [ )" + objects + R"(
    { "id": "meter", "name": "Meter", "components": [ { "type": "PopSegmentIndicator",
        "segments": ["seg0", "seg1", "seg2", "seg3"], "animationLength": 0.3, "popHeight": 0.5 } ] } ] })");
  const std::vector<std::string> segments{"Seg0", "Seg1", "Seg2", "Seg3"};
  auto& meter = rig.Get<PopSegmentIndicator>("Meter");
  // The return type is written out because a lambda would otherwise deduce a value and copy the
  // player.
  const auto runner = [&rig](const std::string& name) -> Lumora::ScriptedAnimation::ScriptedAnimationPlayer& {
    return rig.Get<Lumora::ScriptedAnimation::ScriptedAnimationPlayer>(name);
  };
  EXPECT_EQ(Shown(rig, segments), "0000");

  meter.SetValue(2, 4);
  // The segments are active at once, before any frame has run; only their movement takes time.
  EXPECT_EQ(Shown(rig, segments), "1100");
  EXPECT_TRUE(runner("Seg0").isPlaying());
  EXPECT_TRUE(runner("Seg1").isPlaying());
  // A third of the way through the 0.3 s hop. The bound of 0.2 lies well below the popHeight of
  // 0.5, so the exact curve does not matter.
  rig.Run(0.1);
  EXPECT_GT(rig.Object("Seg1").transform().localPosition().y, 0.2f) << "hopping";
  // 0.4 s in total, past the end of the hop.
  rig.Run(0.3);
  ExpectNear(rig.Object("Seg1").transform().localPosition(), {0, 0, 0}, "landed in its slot");

  // Going from 2 to 1 hides Seg1 without an animation or a frame in between.
  meter.SetValue(1, 4);
  EXPECT_EQ(Shown(rig, segments), "1000");
  meter.SetValue(4, 4);
  EXPECT_EQ(Shown(rig, segments), "1111");
  EXPECT_FALSE(runner("Seg0").isPlaying()) << "already shown: no new hop";
  // Seg1 was hidden by the value before, so it counts as newly shown and hops again.
  EXPECT_TRUE(runner("Seg1").isPlaying());
  EXPECT_TRUE(runner("Seg3").isPlaying());
  EXPECT_EQ(meter.CurrentValue(), 4);
}
