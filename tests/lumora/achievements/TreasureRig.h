/*
 * Builds the JSON for the treasure tests: two templates go to disk, and the scene that refers to
 * them by bare file name comes back as text. The caller has to write that text into the same
 * folder before loading it, or the names would not lead to the templates. The catalogue is pasted
 * in unchanged, so it must be a complete JSON array, such as [] for no treasures.
 */
#pragma once

#include <string>

#include "tests/support/TempFolder.h"

// Writes the templates of a treasure scene (a list entry, a pickup) into the
// folder and returns a scene text with the collection, its popups and a
// player; catalogue is the JSON list of the manager's treasures.
inline std::string WriteTreasureScene(const TempFolder& folder, const std::string& catalogue) {
  // The half-transparent icon and the grey rarity label are deliberate marks: a test can tell from
  // them whether an entry kept the template's colour or was recoloured.
  folder.Write("entry.json", R"({ "objects": [
    { "id": "entry", "name": "Entry", "components": [ { "type": "AchievementUIItem", "background": "bg",
        "borderImage": "border", "rareBackground": "rareBg", "iconImage": "icon", "rareText": "rare", "titleText": "title" } ] },
    { "id": "bg", "parent": "entry", "components": [ { "type": "Image" } ] },
    { "id": "border", "parent": "entry", "components": [ { "type": "Image" } ] },
    { "id": "rareBg", "parent": "entry", "components": [ { "type": "Image" } ] },
    { "id": "icon", "parent": "entry", "components": [ { "type": "Image", "color": [0, 0, 0, 0.5] } ] },
    { "id": "rare", "parent": "entry", "components": [ { "type": "TextLabel", "color": "#808080" } ] },
    { "id": "title", "parent": "entry", "components": [ { "type": "TextLabel" } ] } ] })");
  // The collider is a trigger, so it reports whoever enters without blocking the way.
  folder.Write("pickup.json", R"({ "objects": [
    { "id": "pickup", "name": "TreasurePickup",
      "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 0.8 }, { "type": "TreasureObject" } ] } ] })");
  // The two colour lists run in the same rarity order, with Rare at index 1 in both. Player and
  // cart start some fifty units or more from the treasure point, so neither touches a pickup
  // before a test moves it there. Both carry a CharacterController and differ in the Player tag,
  // which lets a test show that the tag decides. The reward label sits below rewardLine, so the
  // whole line can be switched off for a treasure without a reward.
  return R"({ "objects": [
    { "id": "manager", "name": "Treasures", "components": [ { "type": "AchievementManager",
        "popupAnimatorWrapper": "listPopup", "treasureFoundUI": "foundPopup", "treasurePoint": "point",
        "achievementUIPrefab": "entry.json", "treasurePrefab": "pickup.json", "achievementUIWrapper": "list",
        "rareColors": ["#ffffff", "#3070ff", "#ffb000", "#b040ff"],
        "rareColorBackground": ["#202020", "#102040", "#403000", "#301040"],
        "treasures": )" + catalogue + R"( } ] },
    { "id": "point", "name": "TreasurePoint", "transform": { "position": [3, 0.5, -2] } },
    { "id": "listPopup", "name": "CollectionPopup", "components": [ { "type": "Animator" },
        { "type": "ShowHideAnimation", "content": "listContent" } ] },
    { "id": "listContent", "parent": "listPopup" },
    { "id": "list", "name": "List", "parent": "listContent", "components": [ { "type": "ListLayout", "spacing": [0, 0.1] } ] },
    { "id": "foundPopup", "name": "FoundPopup", "components": [ { "type": "Animator" },
        { "type": "TreasureFoundUI", "titleText": "foundTitle", "rareText": "foundRare", "rewardText": "foundReward",
          "background": "foundBg", "borderImage": "foundBorder", "rareBackground": "foundRareBg", "icon": "foundIcon",
          "animator": "foundPopup", "rewardWrapper": "rewardLine" } ] },
    { "id": "foundBg", "parent": "foundPopup", "components": [ { "type": "Image" } ] },
    { "id": "foundBorder", "parent": "foundPopup", "components": [ { "type": "Image" } ] },
    { "id": "foundRareBg", "parent": "foundPopup", "components": [ { "type": "Image" } ] },
    { "id": "foundIcon", "parent": "foundPopup", "components": [ { "type": "Image" } ] },
    { "id": "foundTitle", "parent": "foundPopup", "components": [ { "type": "TextLabel" } ] },
    { "id": "foundRare", "parent": "foundPopup", "components": [ { "type": "TextLabel", "color": "#808080" } ] },
    { "id": "rewardLine", "parent": "foundPopup" },
    { "id": "foundReward", "parent": "rewardLine", "components": [ { "type": "TextLabel" } ] },
    { "id": "player", "name": "Player", "tag": "Player", "transform": { "position": [50, 0, 50] },
      "components": [ { "type": "CharacterController" } ] },
    { "id": "cart", "name": "Cart", "transform": { "position": [60, 0, 60] },
      "components": [ { "type": "CharacterController" } ] } ] })";
}
