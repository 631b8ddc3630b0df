#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace App::Autoplay {

struct Sight;

// What the player has learnt about the places it stood at: where the stack
// on its back grew (a supply of those items) and where it shrank (a place
// that takes them). That is how a player learns a bakery's lines: flour
// comes from the pallet and goes to the mixer. Places are the zones of the
// labels nearby, else the spot the character stood on.
class PlaceMemory {
 public:
  static constexpr float kLabelReach = 3.0f;  // [units] a label this near names the spot stood on
  static constexpr float kSamePlace = 1.0f;   // [units] a spot this near a known place is that place
  // [units] a post's display moving while the player stands farther away is someone else's work
  static constexpr float kAway = 2.5f;
  static constexpr double kTendedFor = 60.0;  // [s]

  // Compares the stack with the last sight's and learns from the change.
  void Observe(const Sight& sight);

  // The nearest place that took an item of that kind before and is not
  // known to be full now.
  std::optional<Platform::Vector3> TakerOf(const std::string& kind, Platform::Vector3 from, double now) const;
  // Where to fetch goods: of the supplies known and the zones where things
  // lie that were not tried yet (one that gave and took nothing when tried is
  // left to exploring with other goods in hand), and
  // that are not known to be empty now: trash lying on a place like one that
  // gave trash before, else one whose goods a known taker with nothing lying
  // in it waits for; of equals the one visited longest ago.
  std::optional<Platform::Vector3> Supply(const Sight& sight) const;
  // Where trash was thrown, or goods under the bin's sign: it takes anything.
  std::optional<Platform::Vector3> Bin() const;
  // Whether the stack is as high as it ever was (trash aside): a supply gives no more.
  bool StackFull(const Sight& sight) const;
  // The place at where has nothing to give or take until time [s].
  void RestUntil(Platform::Vector3 where, double time);
  void Visited(Platform::Vector3 where, double time);

  // The nearest zone with a label (a name or a count) that the player has
  // not looked into yet with what it carries on top now (or with empty
  // hands): how a newcomer finds out what a place gives and takes.
  std::optional<Platform::Vector3> Unexplored(const Sight& sight) const;
  // carrying: the top of the stack while looking ("" for empty hands).
  void Explored(Platform::Vector3 where, std::string carrying) { _explored.push_back({where, std::move(carrying)}); }

  // Standing at where made a progress display beside it move while nothing
  // was given or taken: a post to staff (a cash desk serves while someone
  // stands at it). A place known to give or take items is no post.
  void LearnPost(Platform::Vector3 where);
  // busy: its display moved while the player stood there.
  void Staffed(Platform::Vector3 where, double time, bool busy = true);
  // The post staffed longest ago, if that was more than every seconds before
  // now (idleEvery when it was not busy then), of those nobody else staffs:
  // a post whose display was seen moving while the player stood away is left
  // to whoever works it (a hired cashier) for kTendedFor seconds.
  std::optional<Platform::Vector3> PostDue(double now, double every, double idleEvery) const;
  // A labelled zone with a progress display beside it that may be a post: not
  // known to give or take, not yet learnt, not tried in the last every
  // seconds. How a player who comes back to a saved game finds its posts again.
  std::optional<Platform::Vector3> PostToTry(const Sight& sight, double every) const;
  void TriedPost(Platform::Vector3 where, double time) { At(where).lastTried = time; }

 private:
  struct Place {
    Platform::Vector3 where{0.0f};
    std::map<std::string, int> gives;  // kind → how many items were picked up there
    std::map<std::string, int> takes;  // kind → how many were put down there
    double restUntil = -1.0;  // [s]
    double lastVisit = -1.0;  // [s]
    bool post = false;
    double lastStaffed = -1e9;  // [s]
    bool busy = true;           // its display moved the last time it was staffed
    double lastTried = -1e9;    // [s] stood at as a post it might be
    float fill = -1.0f;         // a post's displays, added up, at the last look
    double tendedUntil = -1.0;  // [s] someone else staffs the post until then
    bool bin = false;           // its sign says it is the bin
  };

  // The scores of supplies: goods a taker waits for, what goods a customer
  // asks for are made from, those goods themselves, trash.
  static constexpr int kWanted = 1;
  static constexpr int kAskedMadeFrom = 2;
  static constexpr int kAsked = 3;
  static constexpr int kTrashScore = 4;
  static bool IsBin(const Place& place);
  static bool Takes(const Place& place, const std::string& kind);
  static int GoodsAt(const Sight& sight, Platform::Vector3 where);
  bool Wanted(const Place& supply, const Sight& sight) const;
  // kAsked, kAskedMadeFrom or 0.
  int Asked(const Place& supply, const Sight& sight) const;
  Place& At(Platform::Vector3 where);
  Place* Find(Platform::Vector3 where);

  std::vector<Place> _places;
  struct Look {
    Platform::Vector3 where;
    std::string carrying;  // the top of the stack then
  };
  std::vector<Look> _explored;
  std::vector<std::string> _carried;
  Platform::Vector3 _stood{0.0f};  // where the character stood at the last look
  std::vector<Platform::Vector3> _stoodIn;  // and the zones it stood in then
  std::size_t _mostCarried = 0;             // the highest stack without trash: what the back holds
  bool _seenOnce = false;
};

}  // namespace App::Autoplay
