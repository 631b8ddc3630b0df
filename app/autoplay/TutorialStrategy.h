#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Errand.h"
#include "app/autoplay/PlaceMemory.h"
#include "app/autoplay/Strategy.h"

namespace App::Autoplay {

// Follows the tutorial as a newcomer would: taps a button the line names,
// walks to where the marker (else the compass) points and stands there; when
// a purchase zone lies there, first picks up coins while its price is more
// than the money shows, and when none lie about lets the other strategies
// earn the rest; then stands in it while it is paid. When something
// happened at the target but the line stays, it goes on to the places whose
// signs the line names, in the line's order ("Take the dough and knead it
// at the work table"). When that changes nothing for a while either, it
// lets the other strategies play for a time (the step may need goods
// brought or coins earned) and comes back; the longer, the more often the
// target gave nothing, but at once when what lies at the target changes (a
// guest has eaten and left trash on the table the line asks to clear).
class TutorialStrategy : public Strategy {
 public:
  // memory learns the posts the tutorial had the player stand at.
  explicit TutorialStrategy(PlaceMemory& memory) : _memory(memory) {}

  static constexpr float kZoneReach = 2.5f;    // [units] a price this near the target is the target's
  static constexpr float kTargetRadius = 0.5f;  // [units]
  static constexpr float kZoneRadius = 0.25f;   // [units] the middle of a purchase zone
  static constexpr float kCompassLead = 4.0f;   // [units] ahead along the compass when no marker shows
  static constexpr double kPatience = 6.0;      // [s] at the target without anything happening
  static constexpr double kHelpAlong = 15.0;    // [s] the other strategies then play, at first …
  static constexpr double kMostHelpAlong = 120.0;  // [s] … doubled while the target gives nothing, up to this
  static constexpr double kPressAgain = 3.0;    // [s] before the same button is tapped again
  static constexpr float kGoodsReach = 2.5f;    // [units] goods lying this near the target are the target's

  std::optional<Intent> Decide(const Sight& sight) override;
  void Interrupted() override { _errand.reset(); }

 private:
  std::optional<Intent> PressNamedButton(const Sight& sight);
  void LearnPost(const Errand& errand, double now);
  // The labelled zones the line names, away from the target, in the line's order.
  static std::vector<Platform::Vector3> NamedPlaces(const Sight& sight, Platform::Vector3 target);

  PlaceMemory& _memory;
  std::string _step;
  std::optional<Errand> _errand;
  std::vector<Platform::Vector3> _followUps;  // named places still to stand at, next first

  double _helpAlongUntil = -1.0;
  double _helpAlong = kHelpAlong;  // [s] the next time the other strategies play
  std::optional<Platform::Vector3> _helpedFrom;  // the target while the other strategies play
  int _goodsWhenHelped = 0;  // lying at it then
  std::map<std::string, double> _pressed;  // button → when it was tapped during this step [s]
};

// Whether text names caption: the caption's words appear in it as whole
// words, in order, whatever their case ("Tap Interior" names "interior").
bool Names(const std::string& text, const std::string& caption);

}  // namespace App::Autoplay
