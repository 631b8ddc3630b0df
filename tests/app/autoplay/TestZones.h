#pragma once

#include <algorithm>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"

// Stand-ins for the game's zones, made of platform state only, that react to
// the player the way the game's do.

inline int Amount(const Platform::TextLabel& label) { return std::stoi(label.text); }
inline void SetAmount(Platform::TextLabel& label, int amount) { label.text = std::to_string(amount); }

inline bool IsPlayer(const Platform::Collider& other) { return other.gameObject().CompareTag("Player"); }

// A purchase zone as the game makes one: while the player stands in it,
// every 0.07 s it moves up to 5 coins from the money label into the
// purchase, counting its price label down.
class TestPaymentZone : public Platform::Component {
 public:
  Platform::TextLabel* money = nullptr;
  Platform::TextLabel* price = nullptr;
  int leftUnpaid = 0;  // times the player walked out with coins left and the price not paid
  int moneyAtFirstStep = -1;
  // As the game's: once the coins run out while paying, it pays again only
  // after the player walks out and back in.
  bool stopsWhenBroke = false;

  void OnTriggerEnter(Platform::Collider& other) override {
    _inside = _inside || IsPlayer(other);
    _paying = _inside;
  }
  void OnTriggerExit(Platform::Collider& other) override {
    if (!IsPlayer(other)) return;
    _inside = false;
    if (Amount(*price) > 0 && Amount(*money) > 0) ++leftUnpaid;
  }
  void Update() override {
    _timer += GetWorld().GetTime().deltaTime();
    if (!_inside || _timer < 0.07f || (stopsWhenBroke && !_paying)) return;
    _timer = 0.0f;
    const int step = std::min({5, Amount(*price), Amount(*money)});
    if (moneyAtFirstStep < 0 && step > 0) moneyAtFirstStep = Amount(*money);
    SetAmount(*price, Amount(*price) - step);
    SetAmount(*money, Amount(*money) - step);
    _paying = Amount(*money) > 0;
  }

 private:
  bool _inside = false;
  bool _paying = false;
  float _timer = 0.0f;
};

// A coin pile: its coins go to the money label when the player walks in, and vanish.
class TestCoinPile : public Platform::Component {
 public:
  Platform::TextLabel* money = nullptr;
  int coins = 0;
  void OnTriggerEnter(Platform::Collider& other) override {
    if (!IsPlayer(other) || coins == 0) return;
    SetAmount(*money, Amount(*money) + coins);
    coins = 0;
    transform().GetChild(0)->gameObject().SetActive(false);
  }
};

// A zone that does something to the player's stack every `pace` seconds
// while the player stands in it.
class TestStackZone : public Platform::Component {
 public:
  Platform::Transform* back = nullptr;  // the player's bag point
  float pace = 0.2f;                    // [s]
  bool gives = false;                   // true: puts flour sacks on the back (up to 4); false: takes them
  int moved = 0;

  void OnTriggerEnter(Platform::Collider& other) override { _inside = _inside || other.gameObject().CompareTag("Player"); }
  void OnTriggerExit(Platform::Collider& other) override { _inside = _inside && !other.gameObject().CompareTag("Player"); }
  void Update() override {
    _timer += GetWorld().GetTime().deltaTime();
    if (!_inside || _timer < pace) return;
    _timer = 0.0f;
    Platform::World& world = GetWorld();
    if (gives && back->childCount() < 4) {
      Platform::GameObject& sack = world.CreateGameObject("FlourSack", back);
      world.CreateGameObject("visual", &sack.transform()).AddComponent<Platform::MeshRenderer>();
      ++moved;
    } else if (!gives && back->childCount() > 0) {
      Platform::Transform* top = back->GetChild(back->childCount() - 1);
      top->SetParent(nullptr);  // off the back at once, gone at the end of the frame
      world.Destroy(top->gameObject());
      ++moved;
    }
  }

 private:
  bool _inside = false;
  float _timer = 0.0f;
};
