/*
 * Turns the current tutorial line into at most one intent per call: a button to tap, coins to
 * fetch or a spot to stand at. Decide resets the step's state when the line changes, then tries
 * the buttons, then sits out a pause in which it gives nothing, and only then picks a target and
 * runs an errand there. The errand, the follow-up places and the pause live on between calls and
 * are timed by the sight's clock.
 */
#include "app/autoplay/TutorialStrategy.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "app/autoplay/FlatDistance.h"
#include "app/autoplay/Sight.h"

namespace App::Autoplay {

using Platform::Vector3;

namespace {

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool WordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Gives none for an empty list, so callers that dereference the result must check the list first.
// Of equally near points the first wins.
std::optional<Vector3> Nearest(const std::vector<Vector3>& points, Vector3 from) {
  std::optional<Vector3> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (const Vector3& point : points) {
    if (const float d = FlatDistance(from, point); d < best) {
      best = d;
      nearest = point;
    }
  }
  return nearest;
}

}  // namespace

// Tries every hit, not just the first: for "oven" in "Proven oven" the hit at 2 fails because "r"
// stands before it, and the one at 7 passes. An empty caption must be refused, as find would match
// it anywhere.
bool Names(const std::string& text, const std::string& caption) {
  const std::string haystack = Lower(text);
  const std::string needle = Lower(caption);
  if (needle.empty()) return false;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
    const std::size_t end = at + needle.size();
    const bool startsWord = at == 0 || !WordCharacter(haystack[at - 1]);
    const bool endsWord = end == haystack.size() || !WordCharacter(haystack[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

std::optional<Intent> TutorialStrategy::Decide(const Sight& sight) {
  if (sight.tutorialText.empty() || !sight.hasPlayer) return std::nullopt;
  if (sight.tutorialText != _step) {
    _step = sight.tutorialText;
    // Standing there moved a display and the step went on: that was a post.
    if (_errand && _errand->filled() && !_errand->achieved()) LearnPost(*_errand, sight.time);
    // The old errand has to be judged before it is dropped here. The new step starts with the
    // short pause again and may tap buttons the last step already tapped.
    _errand.reset();
    _followUps.clear();
    _helpAlongUntil = -1.0;
    _helpAlong = kHelpAlong;
    _helpedFrom.reset();
    _pressed.clear();
  }
  // Comes before the pause check, so a named button that turns up while the other strategies play
  // is still tapped.
  if (auto press = PressNamedButton(sight)) return press;
  if (sight.time < _helpAlongUntil) {
    // What lies at the target changed (a guest ate and left trash): what the step waited for, most likely.
    if (!_helpedFrom || sight.GoodsNear(*_helpedFrom, kGoodsReach) == _goodsWhenHelped) return std::nullopt;
    _helpAlongUntil = -1.0;
  }
  _helpedFrom.reset();

  std::optional<Vector3> target = sight.marker;
  // This point moves along with the player, so the errand below is replaced whenever the point
  // gets more than 0.5 from the errand's place.
  if (!target && sight.compass) target = sight.player + *sight.compass * kCompassLead;
  if (!target) return std::nullopt;

  float radius = kTargetRadius;
  const SeenPrice* zone = nullptr;
  for (const SeenPrice& price : sight.prices) {
    const float d = FlatDistance(price.where, *target);
    if (price.price > 0 && d <= kZoneReach && (!zone || d < FlatDistance(zone->where, *target))) zone = &price;
  }
  if (zone) {
    // Money that isn't shown counts as 0. With a price of 50 and 35 in hand, the nearest coins are
    // fetched, or nothing is decided when none lie about; from 50 on the zone itself becomes the
    // target.
    const std::int64_t money = sight.money.value_or(0);
    if (zone->price > money && !sight.coins.empty()) {
      return Intent::WalkTo(*Nearest(sight.coins, sight.player), kZoneRadius);
    }
    // Coins must be earned first, all of them: paying in what comes coin by
    // coin would send the player to and fro between the zone and the work.
    if (money < zone->price) return std::nullopt;
    target = zone->where;
    radius = kZoneRadius;
  }
  const Vector3 spot = _followUps.empty() ? *target : _followUps.front();

  // A target that shifts by 0.5 or less keeps its errand, and with it the patience already used
  // up.
  if (!_errand || FlatDistance(_errand->where(), spot) > 0.5f) _errand.emplace(spot, radius, kPatience, sight.time);
  if (_errand->Continue(sight)) return _errand->intent();
  const bool achieved = _errand->achieved();
  if (_errand->filled() && !achieved) LearnPost(*_errand, sight.time);
  _errand.reset();
  // A finished follow-up makes way for the next whether or not it achieved anything. New ones are
  // looked up only after the target itself gave something and was no purchase zone.
  if (!_followUps.empty()) {
    _followUps.erase(_followUps.begin());
  } else if (achieved && !zone) {
    _followUps = NamedPlaces(sight, *target);
  }
  if (_followUps.empty()) {
    // Pauses that keep following fruitless errands last 15, 30, 60, 120 and then 120 s again, as
    // the doubling below takes effect one pause later.
    _helpAlongUntil = sight.time + _helpAlong;
    _helpedFrom = *target;
    _goodsWhenHelped = sight.GoodsNear(*target, kGoodsReach);
    // Nothing to do at the target again: the step waits on the game (a guest
    // to eat), so the other strategies play longer before the next look.
    if (!achieved) _helpAlong = std::min(_helpAlong * 2.0, kMostHelpAlong);
  }
  return std::nullopt;
}

// Uses the errand's own place, since on a change of step the sight already shows the next target.
void TutorialStrategy::LearnPost(const Errand& errand, double now) {
  _memory.LearnPost(errand.where());
  _memory.Staffed(errand.where(), now);
}

std::vector<Vector3> TutorialStrategy::NamedPlaces(const Sight& sight, Vector3 target) {
  std::vector<std::pair<std::size_t, Vector3>> named;  // where the line names it, where it is
  const std::string line = Lower(sight.tutorialText);
  for (const SeenLabel& label : sight.places) {
    if (!label.onZone || FlatDistance(label.where, target) < 1.0f || !Names(sight.tutorialText, label.text)) continue;
    const std::size_t at = line.find(Lower(label.text));
    bool known = false;
    for (auto& [otherAt, where] : named) known = known || FlatDistance(where, label.where) < 1.0f;
    if (!known) named.emplace_back(at, label.where);
  }
  // Signs "Work table" and "Dough" in "Take the dough and knead it at the work table" are found at
  // 35 and 9, so the dough comes first.
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector3> places;
  for (const auto& [at, where] : named) places.push_back(where);
  return places;
}

std::optional<Intent> TutorialStrategy::PressNamedButton(const Sight& sight) {
  for (const SeenButton& button : sight.buttons) {
    if (!button.interactable || !button.tappable || !Names(sight.tutorialText, button.caption)) continue;
    // A button tapped at 10 s is passed over until 13 s, but another named button can be tapped
    // meanwhile.
    const auto pressed = _pressed.find(button.object);
    if (pressed != _pressed.end() && sight.time - pressed->second < kPressAgain) continue;
    _pressed[button.object] = sight.time;
    return Intent::Press(button.object);
  }
  return std::nullopt;
}

}  // namespace App::Autoplay
