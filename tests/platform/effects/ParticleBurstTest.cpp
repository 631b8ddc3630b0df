/*
 * Loads a scene holding one particle effect, plays it, and checks the pieces that
 * ParticleBurst::Append derives from the effect's current state. EffectRig owns the scene folder
 * and the world: a test passes it JSON fields, calls Play, advances with Run and collects a fresh
 * list through Pieces. The free helpers reduce such a list to one number or compare two lists.
 * Checks are mostly on trends and bounds, since where a single piece flies is a matter of scatter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/effects/ParticleEffect.h"
#include "tests/support/TempFolder.h"

using namespace Platform;
using ParticleBurst::Particle;

namespace {

constexpr double Frame = 1.0 / 60.0;

// A world with one effect named "Fx" under a parent at (4, 0, −2); fields
// is the effect's JSON beyond its type.
struct EffectRig {
  // The fields are spliced into the component's JSON after its type, with a comma put in only when
  // there are some, so an empty string leaves valid JSON. One step is run after loading, before a
  // test touches the effect.
  explicit EffectRig(const std::string& fields = "") {
    world.LoadScene(folder.Write("fx.json", R"({ "objects": [
      { "id": "stand", "name": "Stand", "transform": { "position": [4, 0, -2] } },
      { "id": "fx", "name": "Fx", "parent": "stand", "transform": { "position": [0, 1, 0] },
        "components": [ { "type": "ParticleEffect")" + (fields.empty() ? "" : ", " + fields) + R"( } ] } ] })"));
    world.Step(Frame);
  }
  ParticleEffect& effect() { return *world.FindObject("Fx")->GetComponent<ParticleEffect>(); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame. Without it a quotient that lands just under 12
    // for 0.2 seconds would be cut to 11.
    for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5); ++frame) world.Step(Frame);
  }
  std::vector<Particle> Pieces() {
    std::vector<Particle> pieces;
    ParticleBurst::Append(effect(), pieces);
    return pieces;
  }

  // Declared before the world, so it is destroyed after it.
  TempFolder folder;
  World world;
};

// The stand's (4, 0, -2) plus the effect's local (0, 1, 0).
const Vector3 Origin{4.0f, 1.0f, -2.0f};

// Mean distance of the pieces from the object across the floor plane.
float MeanReach(const std::vector<Particle>& pieces) {
  // Height is left out, so rising alone does not count as spreading. An empty list gives 0 rather
  // than a division by zero.
  float sum = 0.0f;
  for (const Particle& piece : pieces) sum += glm::length(Vector2(piece.position.x - Origin.x, piece.position.z - Origin.z));
  return pieces.empty() ? 0.0f : sum / static_cast<float>(pieces.size());
}

float MaxAlpha(const std::vector<Particle>& pieces) {
  float most = 0.0f;
  for (const Particle& piece : pieces) most = std::max(most, piece.color.a);
  return most;
}

bool SamePieces(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Exact comparison on purpose: pieces from equal states must match to the last bit of value,
    // not merely lie close. Order counts too, as pieces are compared index by index.
    if (a[i].position != b[i].position || a[i].rotation != b[i].rotation || a[i].size != b[i].size ||
        !(a[i].color == b[i].color)) {
      return false;
    }
  }
  return true;
}

}  // namespace

TEST(ParticleBurstTest, ABurstSpreadsRisesAndFadesFromTheObjectsWorldPosition) {
  EffectRig rig(R"("duration": 0.8, "count": 12, "color": [1, 0.5, 0, 0.9])");
  EXPECT_TRUE(rig.Pieces().empty());  // not played yet
  rig.effect().Play();
  const std::vector<Particle> start = rig.Pieces();
  ASSERT_EQ(start.size(), 12u);
  for (const Particle& piece : start) EXPECT_LT(glm::length(piece.position - Origin), 1e-4f);  // all at the object at Play
  EXPECT_FLOAT_EQ(MaxAlpha(start), 0.9f);
  EXPECT_FLOAT_EQ(start[0].color.r, 1.0f);
  EXPECT_FLOAT_EQ(start[0].color.g, 0.5f);

  float lastReach = 0.0f;
  float lastAlpha = 0.9f;
  for (double at : {0.2, 0.4, 0.6, 0.75}) {
    // The listed times are counted from Play, so this runs just the part still to go, for example
    // 0.2 seconds from 0.2 to 0.4.
    rig.Run(at - rig.effect().time());
    const std::vector<Particle> pieces = rig.Pieces();
    ASSERT_EQ(pieces.size(), 12u) << at;
    EXPECT_GT(MeanReach(pieces), lastReach) << at;
    EXPECT_LT(MaxAlpha(pieces), lastAlpha) << at;
    lastReach = MeanReach(pieces);
    lastAlpha = MaxAlpha(pieces);
    float sumX = 0.0f, sumZ = 0.0f;
    for (const Particle& piece : pieces) {
      EXPECT_GT(piece.position.y, Origin.y) << at;  // rising
      EXPECT_LT(glm::length(piece.position - Origin), 2.0f) << at;  // within the default spread
      sumX += piece.position.x - Origin.x;
      sumZ += piece.position.z - Origin.z;
    }
    // Spread all round, not off to one side.
    EXPECT_LT(std::abs(sumX) / 12.0f, 0.25f * lastReach) << at;
    // Offsets that point all round nearly cancel in the sum, so their mean stays small beside the
    // mean reach. A burst leaning to one side would give a mean close to the reach itself.
    EXPECT_LT(std::abs(sumZ) / 12.0f, 0.25f * lastReach) << at;
  }
  EXPECT_LT(lastAlpha, 0.2f);  // nearly gone just before the end
  // From 0.75 this goes to about 0.85, past the duration of 0.8, so the effect has ended by
  // itself.
  rig.Run(0.1);
  EXPECT_FALSE(rig.effect().isPlaying());
  EXPECT_TRUE(rig.Pieces().empty());
}

TEST(ParticleBurstTest, PiecesAreAFunctionOfTheStateAloneAndEachPlayScattersAnew) {
  EffectRig a(R"("duration": 1.0)");
  EffectRig b(R"("duration": 1.0)");
  a.effect().Play();
  b.effect().Play();
  a.Run(0.3);
  b.Run(0.3);
  const std::vector<Particle> first = a.Pieces();
  // The two rigs share no world, so equal pieces mean that nothing outside the effect's state,
  // such as a global random generator, takes part.
  EXPECT_TRUE(SamePieces(first, b.Pieces()));
  EXPECT_TRUE(SamePieces(first, a.Pieces()));  // asking twice changes nothing

  // At 1.3 seconds the first play of 1.0 is over, so the next Play begins a second one. Running
  // 0.3 again compares both plays at the same age.
  a.Run(1.0);
  a.effect().Play();
  a.Run(0.3);
  ASSERT_EQ(a.effect().playCount(), 2);
  const std::vector<Particle> second = a.Pieces();
  ASSERT_EQ(second.size(), first.size());
  EXPECT_FALSE(SamePieces(first, second));
  EXPECT_NEAR(MeanReach(first), MeanReach(second), 0.3f);  // another scatter of the same burst
}

TEST(ParticleBurstTest, ALoopingEffectKeepsAStreamAliveUntilStopped) {
  EffectRig rig(R"("loop": true, "duration": 1.0, "count": 10)");
  rig.effect().Play();
  rig.Run(0.25);
  const std::size_t early = rig.Pieces().size();
  // Ten pieces over a life of one second make about 2.5 births in the first quarter; the bounds
  // leave room for one either way.
  EXPECT_GE(early, 2u);  // born one after another
  EXPECT_LE(early, 4u);

  for (double at : {3.0, 10.0, 60.0}) {
    rig.Run(at - rig.effect().time());
    const std::vector<Particle> pieces = rig.Pieces();
    // Once the stream is full the number of pieces holds at count, however long the effect has
    // been looping.
    ASSERT_EQ(pieces.size(), 10u) << at;
    float highest = 0.0f;
    for (const Particle& piece : pieces) {
      EXPECT_GE(piece.color.a, 0.0f);
      EXPECT_LE(glm::length(Vector2(piece.position.x - Origin.x, piece.position.z - Origin.z)), 0.6f) << at;
      highest = std::max(highest, piece.position.y - Origin.y);
    }
    EXPECT_GT(highest, 0.7f) << at;  // some have risen far
    EXPECT_GT(MaxAlpha(pieces), 0.5f) << at;
  }
  rig.effect().Stop();
  EXPECT_TRUE(rig.Pieces().empty());
}

TEST(ParticleBurstTest, ShowsNothingForAnEffectThatCannotShowAnything) {
  struct Case {
    const char* fields;
    const char* why;
  };
  // Each case is played and run like a working effect, so an empty list comes from the field under
  // test and not from an effect that was never started.
  for (const Case& c : {Case{R"("duration": 0)", "no duration"}, Case{R"("count": 0)", "no pieces"},
                        Case{R"("count": -3)", "negative count"}, Case{R"("size": 0)", "no size"},
                        Case{R"("loop": true, "duration": -1)", "looping without a life"}}) {
    EffectRig rig(c.fields);
    rig.effect().Play();
    rig.Run(0.1);
    EXPECT_TRUE(rig.Pieces().empty()) << c.why;
  }
  EffectRig disabled;
  disabled.effect().Play();
  // Disabled right after Play, with no step between: the pieces must vanish at once.
  disabled.effect().SetEnabled(false);
  EXPECT_TRUE(disabled.Pieces().empty()) << "disabled";
}

TEST(ParticleBurstTest, SceneFieldsShapeThePiecesAndTheCountIsLimited) {
  EffectRig defaults;  // a scene that names none of them
  defaults.effect().Play();
  const std::vector<Particle> usual = defaults.Pieces();
  // Expected values are read from the component, so the test holds when the defaults are changed.
  ASSERT_EQ(usual.size(), static_cast<std::size_t>(defaults.effect().count));
  EXPECT_FLOAT_EQ(usual[0].size, defaults.effect().size);

  EffectRig large(R"("count": 100000, "size": 0.5, "spread": 4)");
  large.effect().Play();
  // Both effects are brought to the same age before size and reach are compared, because reach
  // grows with time.
  defaults.Run(0.5);
  large.Run(0.5);
  const std::vector<Particle> many = large.Pieces();
  EXPECT_EQ(many.size(), static_cast<std::size_t>(ParticleBurst::kMaxCount));
  EXPECT_GT(many[0].size, defaults.Pieces()[0].size * 2.0f);
  EXPECT_GT(MeanReach(many), 2.0f * MeanReach(defaults.Pieces()));
}
