#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/autoplay/Errand.h"
#include "app/autoplay/Strategy.h"

namespace App::Autoplay {

// Follows the tutorial as a newcomer would: taps a button the line names,
// walks to where the marker (else the compass) points and stands there; when
// a purchase zone lies there, first picks up coins while its price is more
// than the money shows, then stands in it while it is paid. When standing
// at the target changes nothing for a while, it lets the other strategies
// play for a time (the step may need goods brought or coins earned) and
// comes back.
class TutorialStrategy : public Strategy {
 public:
  static constexpr float kZoneReach = 2.5f;    // [units] a price this near the target is the target's
  static constexpr float kTargetRadius = 0.5f;  // [units]
  static constexpr float kZoneRadius = 0.25f;   // [units] the middle of a purchase zone
  static constexpr float kCompassLead = 4.0f;   // [units] ahead along the compass when no marker shows
  static constexpr double kPatience = 6.0;      // [s] at the target without anything happening
  static constexpr double kHelpAlong = 15.0;    // [s] the other strategies then play
  static constexpr double kPressAgain = 3.0;    // [s] before the same button is tapped again

  std::optional<Intent> Decide(const Sight& sight) override;

 private:
  std::optional<Intent> PressNamedButton(const Sight& sight);

  std::string _step;
  std::optional<Errand> _errand;
  double _helpAlongUntil = -1.0;
  std::map<std::string, double> _pressed;  // button → when it was tapped during this step [s]
};

// Whether text names caption: the caption's words appear in it as whole
// words, in order, whatever their case ("Tap Interior" names "interior").
bool Names(const std::string& text, const std::string& caption);

}  // namespace App::Autoplay
