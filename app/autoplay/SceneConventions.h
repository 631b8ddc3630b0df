#pragma once

#include <string_view>

// What the autoplay player relies on in a scene: the few names and tags a
// level designer keeps so that a player who only looks at the screen can
// play. Everything else it reads from what is drawn: world labels (place
// names, prices on purchase zones, counts like "0/1"), the screen's buttons
// and their captions, the objects that show, a station's progress displays
// (world images the scene holds from the start) and the round zones the
// character stands in. A tutorial line that needs a second place names its
// sign; one that needs a tap names the button's caption.
namespace App::Autoplay::SceneConventions {

// The character the joystick walks (the game's own convention too).
inline constexpr std::string_view kPlayerTag = "Player";
// A coin pile to walk over (the game's own convention too); it shows coins
// while any renderer below it is visible.
inline constexpr std::string_view kCoinPileTag = "coins";
// A coin the tutorial lays out: an object whose name starts with this.
inline constexpr std::string_view kTutorialCoinPrefix = "TutorialCoin";
// The screen label with the tutorial's instruction.
inline constexpr std::string_view kTutorialText = "TutorialText";
// The tutorial's world marker; shows while a renderer below it is visible.
inline constexpr std::string_view kTutorialMarker = "TutorialMarker";
// The compass pointer at the player's feet; its forward is where it points,
// while a renderer below it is visible.
inline constexpr std::string_view kCompassPointer = "CompassPointer";
// The screen label with a short hint beside the tutorial's line (full hands).
inline constexpr std::string_view kHintText = "HintText";
// The screen label with the player's coins.
inline constexpr std::string_view kMoneyLabel = "MoneyLabel";
// What trash is called (the name of its object): the place that takes it is
// a bin, which takes anything and gives nothing back.
inline constexpr std::string_view kTrash = "Trash";
// The bin's sign: where a player who reads the floor throws what nobody takes.
inline constexpr std::string_view kBinSign = "Trash bin";
// The signs at the ways to another floor.
inline constexpr std::string_view kFloorSigns[] = {"Upstairs", "Downstairs"};

}  // namespace App::Autoplay::SceneConventions
