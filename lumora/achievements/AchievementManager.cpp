/*
 * Runs a treasure collection: checks the configured tables, merges saved finds into the catalogue,
 * fills the list on screen and lets a key press roll for a pickup in the world. Awake calls Init,
 * which has to precede any claim because it builds the id map and the vectors that share the
 * catalogue's index. A winning roll in TryToSpawnTreasure gives the pickup this manager and its
 * treasure. ClaimTreasure then updates the record and the list entry, empties the pickup slot and
 * saves.
 */
#include "lumora/achievements/AchievementManager.h"

#include <stdexcept>
#include <string>

#include "lumora/achievements/TreasureFoundUI.h"
#include "lumora/basic/FileSystemIO.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Achievements {

namespace {

const Platform::ComponentRegistration<AchievementManager> registration("AchievementManager");

// Adds the catalogue and the pickup's position to the state report; a world without a manager adds
// nothing. The bounds test on SaveStates covers a report taken before Init, when the catalogue may
// already have entries but the records do not.
const Platform::StateReportRegistration report("treasures", [](const Platform::World& world, nlohmann::json& state) {
  const AchievementManager* manager = world.FindObjectOfType<AchievementManager>();
  if (!manager) return;
  nlohmann::json catalogue = nlohmann::json::array();
  for (std::size_t i = 0; i < manager->treasures.size(); ++i) {
    const Treasure& treasure = manager->treasures[i];
    catalogue.push_back({{"id", treasure.id},
                         {"title", treasure.title},
                         {"rarity", Platform::EnumName(treasure.rarity)},
                         {"claimed", i < manager->SaveStates().size() && manager->SaveStates()[i].claimed}});
  }
  nlohmann::json pickup = nullptr;
  // ITreasureObject has no transform, so the position is reached through a cast to Component.
  // Without a pickup the cast yields null and the report carries a JSON null.
  if (const auto* object = dynamic_cast<const Platform::Component*>(manager->CurrentTreasureObject())) {
    const Platform::Vector3 at = object->transform().position();
    pickup = {at.x, at.y, at.z};
  }
  state["treasures"] = {{"catalogue", catalogue}, {"pickup", pickup}};
});

// The component of a fresh clone that plays role R; a template without one is a scene error.
template <class R>
R& RoleOf(Platform::GameObject& clone, const char* role, const std::string& owner) {
  R* found = clone.GetComponent<R>();
  if (!found) throw std::runtime_error(owner + ": the template '" + clone.name() + "' has no " + role + " component");
  return *found;
}

}  // namespace

const int AchievementManager::Show = Platform::Animator::StringToHash("show");

void AchievementManager::Describe(Platform::ComponentFields<AchievementManager>& fields) {
  fields.Field("popupAnimatorWrapper", &AchievementManager::popupAnimatorWrapper)
      .Field("treasureFoundUI", &AchievementManager::treasureFoundUI)
      .Field("treasurePoint", &AchievementManager::treasurePoint)
      .Field("achievementUIPrefab", &AchievementManager::achievementUIPrefab)
      .Field("treasurePrefab", &AchievementManager::treasurePrefab)
      .Field("achievementUIWrapper", &AchievementManager::achievementUIWrapper)
      .Field("rareColors", &AchievementManager::rareColors)
      .Field("rareColorBackground", &AchievementManager::rareColorBackground)
      .Field("treasures", &AchievementManager::treasures)
      .Method("ShowPopup", &AchievementManager::ShowPopup)
      .Method("HidePopup", &AchievementManager::HidePopup);
}

void AchievementManager::Awake() { Init(); }

void AchievementManager::Update() {
  if (GetWorld().GetInput().GetKeyDown(Platform::Key::S)) TryToSpawnTreasure();
}

void AchievementManager::Init() {
  const std::string owner = "AchievementManager on '" + gameObject().name() + "'";
  // ColorAt indexes these tables by rarity without a bounds check, so a short table has to stop
  // the setup here.
  for (const auto* table : {&rareColors, &rareColorBackground}) {
    if (table->size() < TreasureRarityCount) {
      throw std::runtime_error(owner + ": " + (table == &rareColors ? "rareColors" : "rareColorBackground") +
                               " needs 4 colours, one per rarity");
    }
  }
  _treasureById.clear();
  _treasureSaveData.clear();
  _achievementUis.clear();
  for (std::size_t i = 0; i < treasures.size(); ++i) {
    // emplace refuses an id that is already present, which exposes a duplicate. Ids must be unique
    // because saved records and claims find their catalogue index through them.
    if (!_treasureById.emplace(treasures[i].id, i).second) {
      throw std::runtime_error(owner + ": treasure id " + std::to_string(treasures[i].id) + " is used twice");
    }
    // Pushed in catalogue order, so record i belongs to treasure i. This fresh record stays in
    // force when the save holds nothing for the id.
    _treasureSaveData.emplace_back(treasures[i].id);
  }

  if (const auto saved = Basic::FileSystemIO::Load<TreasureSaveData>(Basic::FileSystemIO::SaveFolder::General, SaveFile)) {
    for (const TreasureSaveData& record : *saved) {
      // Unknown ids are dropped: they leave the file at the next save.
      if (const auto found = _treasureById.find(record.id); found != _treasureById.end()) {
        // Records are matched by id and not by position, so reordering the catalogue keeps the
        // finds. If the save repeats an id, the later record wins.
        _treasureSaveData[found->second] = record;
      }
    }
  }

  // An empty catalogue is valid and needs no entry template, hence the return before the template
  // check.
  if (treasures.empty()) return;
  if (!achievementUIPrefab) throw std::runtime_error(owner + ": achievementUIPrefab is not set");
  for (std::size_t i = 0; i < treasures.size(); ++i) {
    const Treasure& treasure = treasures[i];
    Platform::GameObject& clone = GetWorld().Instantiate(*achievementUIPrefab, achievementUIWrapper.Get());
    IAchievementUI& entry = RoleOf<IAchievementUI>(clone, "IAchievementUI", owner);
    entry.SetData(treasure.title, treasure.sprite, treasure.rarity, ColorAt(rareColors, treasure.rarity),
                  ColorAt(rareColorBackground, treasure.rarity));
    entry.SetClaimed(_treasureSaveData[i].claimed);
    // One entry is appended per treasure, which keeps this vector on the same index as the
    // records; ClaimTreasure relies on that.
    _achievementUis.emplace_back(&entry);
  }
}

const Platform::Color& AchievementManager::ColorAt(const std::vector<Platform::Color>& table,
                                                   TreasureRarity rarity) const {
  return table[static_cast<std::size_t>(rarity)];
}

// Finds already claimed are not skipped, so a treasure can drop again. Each entry tested gets its
// own draw, so a longer catalogue raises the chance of a drop: two treasures at 0.064 give 1 -
// 0.936 * 0.936, about 0.124 per roll.
void AchievementManager::TryToSpawnTreasure() {
  if (_treasureObject || treasures.empty()) return;
  Platform::Random& random = GetWorld().GetRandom();
  const int count = static_cast<int>(treasures.size());
  const int start = random.Range(0, count);
  for (int i = 0; i < count; ++i) {
    // The modulo wraps the walk so that each entry is tested at most once: with 3 treasures and
    // start 2 the order is 2, 0, 1. The random start keeps the first entries from being favoured.
    const Treasure& candidate = treasures[static_cast<std::size_t>((start + i) % count)];
    if (!(random.Value() < ProbabilityOf(candidate.rarity))) continue;
    if (!treasurePrefab) throw std::runtime_error("AchievementManager on '" + gameObject().name() + "': treasurePrefab is not set");
    // Without a treasurePoint the manager's own position is the centre. The offsets below change x
    // and z only, so the pickup keeps the centre's height.
    const Platform::Vector3 centre = treasurePoint ? treasurePoint->position() : transform().position();
    const float dx = random.Range(-SpawnHalfSize, SpawnHalfSize);
    const float dz = random.Range(-SpawnHalfSize, SpawnHalfSize);
    Platform::GameObject& clone =
        GetWorld().Instantiate(*treasurePrefab, centre + Platform::Vector3(dx, 0.0f, dz), Platform::Math::Identity);
    ITreasureObject& pickup = RoleOf<ITreasureObject>(clone, "ITreasureObject", "AchievementManager on '" + gameObject().name() + "'");
    // The slot is filled before SetData, so a claim made during that call would empty it for good
    // instead of being overwritten afterwards.
    _treasureObject = Platform::Ref<ITreasureObject>(&pickup);
    pickup.SetData(*this, candidate);
    return;
  }
}

// Depends on Init for the id map and the vectors. Claiming the same treasure again rewrites the
// same claimed record, so repeats do no harm to the save. The popup and the list entry are
// optional; the record is written without them.
void AchievementManager::ClaimTreasure(const Treasure& treasure) {
  const auto found = _treasureById.find(treasure.id);
  if (found == _treasureById.end()) return;  // not of this catalogue
  const std::size_t index = found->second;
  if (TreasureFoundUI* popup = treasureFoundUI.Get()) {
    popup->Show(treasure, ColorAt(rareColors, treasure.rarity), ColorAt(rareColorBackground, treasure.rarity));
  }
  _treasureSaveData[index] = TreasureSaveData(treasure.id, true);
  if (IAchievementUI* entry = _achievementUis[index].Get()) entry->SetClaimed(true);
  // Lets TryToSpawnTreasure roll again. Only the reference is dropped here; the pickup object
  // itself is not destroyed.
  _treasureObject = nullptr;
  Save();
}

void AchievementManager::Save() const {
  Basic::FileSystemIO::Save(_treasureSaveData, Basic::FileSystemIO::SaveFolder::General, SaveFile);
}

void AchievementManager::ShowPopup() {
  if (Platform::Animator* animator = popupAnimatorWrapper.Get()) animator->SetBool(Show, true);
}

void AchievementManager::HidePopup() {
  if (Platform::Animator* animator = popupAnimatorWrapper.Get()) animator->SetBool(Show, false);
}

}  // namespace Lumora::Achievements
