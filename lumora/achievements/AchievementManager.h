#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "lumora/achievements/IAchievementUI.h"
#include "lumora/achievements/ITreasureObject.h"
#include "lumora/achievements/Treasure.h"
#include "lumora/achievements/TreasureSaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Template.h"

namespace Platform {
class Animator;
class Transform;
}  // namespace Platform

namespace Lumora::Achievements {

class TreasureFoundUI;

// The treasure collection of a scene (one per scene): a catalogue of
// treasures of four rarities, a roll that may drop one pickup near
// treasurePoint, the found popup, and the collection list whose entries light
// up once found. What was found persists in "achievements.bsf" (General
// folder). The key S rolls a spawn.
class AchievementManager : public Platform::Component {
 public:
  Platform::Ref<Platform::Animator> popupAnimatorWrapper;  // the list popup; gets the boolean "show"
  Platform::Ref<TreasureFoundUI> treasureFoundUI;
  Platform::Ref<Platform::Transform> treasurePoint;        // centre of the spawn square
  Platform::TemplatePtr achievementUIPrefab;               // a list entry; carries an IAchievementUI
  Platform::TemplatePtr treasurePrefab;                    // the pickup; carries an ITreasureObject
  Platform::Ref<Platform::Transform> achievementUIWrapper; // parent of the list entries
  std::vector<Platform::Color> rareColors;                 // frame colour by rarity code; 4 entries
  std::vector<Platform::Color> rareColorBackground;        // background colour by rarity code; 4 entries
  std::vector<Treasure> treasures;                         // the catalogue, in list order

  static const int Show;  // the animator parameter "show"
  static constexpr const char* SaveFile = "achievements.bsf";
  static constexpr float SpawnHalfSize = 10.0f;  // [units] pickups land within ±10 of treasurePoint in x and z

  // Builds the catalogue maps, loads the saved states and fills the list.
  // Throws for a duplicate id, a colour table without 4 entries or templates
  // without their role components (configuration errors).
  void Init();
  // One roll: nothing while a pickup lies in the world; otherwise the
  // catalogue is walked from a random start and each treasure wins with the
  // probability of its rarity; the first winner spawns.
  void TryToSpawnTreasure();
  // Records a find: the popup shows it, its entry lights up, the pickup slot
  // frees and the whole collection is saved.
  void ClaimTreasure(const Treasure& treasure);
  void ShowPopup();
  void HidePopup();

  // The state of each catalogue entry, in catalogue order.
  const std::vector<TreasureSaveData>& SaveStates() const { return _treasureSaveData; }
  // The pickup in the world, or nullptr.
  ITreasureObject* CurrentTreasureObject() const { return _treasureObject.Get(); }
  // Spawn probability per roll of a rarity.
  float ProbabilityOf(TreasureRarity rarity) const { return _probability[static_cast<std::size_t>(rarity)]; }

  void Awake() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<AchievementManager>& fields);

 private:
  void Save() const;
  const Platform::Color& ColorAt(const std::vector<Platform::Color>& table, TreasureRarity rarity) const;

  std::unordered_map<std::int32_t, std::size_t> _treasureById;  // id -> catalogue index
  std::vector<TreasureSaveData> _treasureSaveData;              // by catalogue index
  std::vector<Platform::Ref<IAchievementUI>> _achievementUis;   // by catalogue index
  std::array<float, TreasureRarityCount> _probability{0.064f, 0.032f, 0.024f, 0.016f};  // by rarity code
  Platform::Ref<ITreasureObject> _treasureObject;
};

}  // namespace Lumora::Achievements
