/*
 * Turns the state of the world into one Sight: what the player carries, the zones, goods, prices
 * and labels around, and what the screen says. Look first finds the player, then walks the objects
 * once, and only afterwards matches round zones with the player and with loose things, since those
 * may come in any order. Two sets outlive a single look: the objects present when the player was
 * first seen, and the parts of the player's own body. Whatever is missing from them came later,
 * which is how goods are told from fixtures and carried items from limbs. The screen is read last,
 * from a layout built afresh.
 */
#include "app/autoplay/Perception.h"

#include <algorithm>
#include <charconv>

#include "app/autoplay/MoneyText.h"
#include "app/autoplay/SceneConventions.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace App::Autoplay {

using Platform::GameObject;
using Platform::Vector3;
namespace Conventions = SceneConventions;

namespace {

// Whether any renderer at or below the object draws.
bool Shows(const GameObject& object) {
  for (const Platform::MeshRenderer* renderer : object.GetComponentsInChildren<Platform::MeshRenderer>()) {
    if (renderer->enabled()) return true;
  }
  return false;
}

// Whether any renderer at or below the object would draw, were its parents shown.
bool ShowsOnceOut(const GameObject& object) {
  // The activity test is on the renderer's own object alone, so a switched-off parent does not
  // make an item count as hidden.
  for (const Platform::MeshRenderer* renderer : object.GetComponentsInChildren<Platform::MeshRenderer>(true)) {
    if (renderer->enabled() && renderer->gameObject().activeSelf()) return true;
  }
  return false;
}

bool Below(const GameObject& object, const GameObject& ancestor) {
  return object.transform().IsChildOf(ancestor.transform());
}

// Whether the object or one of its ancestors carries the tag.
bool UnderTag(const GameObject& object, std::string_view tag) {
  for (const Platform::Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().tag() == tag) return true;
  }
  return false;
}

// The trigger volume a label sits on: on its object or the nearest ancestor.
const Platform::Collider* ZoneOf(const GameObject& object) {
  // The walk starts at the object itself, so a trigger of its own wins over one further up;
  // colliders that are solid or not registered are passed over.
  for (const Platform::Transform* t = &object.transform(); t; t = t->parent()) {
    for (const Platform::Collider* collider : t->gameObject().GetComponents<Platform::Collider>()) {
      if (collider->isTrigger && collider->registered()) return collider;
    }
  }
  return nullptr;
}

// Whether the object or one of its ancestors walks by the navigation mesh: a person.
bool UnderAgent(const GameObject& object) {
  for (const Platform::Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Platform::NavMeshAgent>()) return true;
  }
  return false;
}

// "3/4" as have 3 of room 4.
std::optional<SeenCount> ReadCount(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  SeenCount count;
  const std::string_view have = text.substr(0, slash);
  const std::string_view room = text.substr(slash + 1);
  const auto a = std::from_chars(have.data(), have.data() + have.size(), count.have);
  const auto b = std::from_chars(room.data(), room.data() + room.size(), count.room);
  // Both numbers must use up their whole side of the first slash: "3/4" reads as 3 and 4, while
  // "3/4/5" fails because parsing the right side stops at the second slash.
  if (have.empty() || room.empty() || a.ec != std::errc() || a.ptr != have.data() + have.size() ||
      b.ec != std::errc() || b.ptr != room.data() + room.size()) {
    return std::nullopt;
  }
  return count;
}

std::string Joined(const Platform::ScreenLayout::Text& text) {
  std::string joined;
  for (const auto& line : text.lines) {
    // Lines are parted by a space, pieces within a line by nothing, so a word split over two
    // pieces stays whole.
    if (!joined.empty()) joined += ' ';
    for (const auto& piece : line.pieces) joined += piece.text;
  }
  return joined;
}

}  // namespace

Sight Perception::Look(const Platform::World& world) {
  Sight sight;
  sight.time = world.GetTime().time();
  // This heading stands only when no active, enabled camera turns up below; with several cameras,
  // the last one in the list decides.
  sight.axes = FloorAxes::FromHeading(_defaultViewYaw);

  const std::vector<GameObject*> objects = world.Objects();
  // Things lying loose on the floor (trash left on a table), counted below
  // for the round zone they lie in.
  std::vector<Vector3> loose;
  struct Round {
    Vector3 centre;
    float radius;
  };
  std::vector<Round> rounds;
  GameObject* player = nullptr;
  for (GameObject* object : objects) {
    if (object->activeInHierarchy() && object->tag() == Conventions::kPlayerTag) {
      player = object;
      break;
    }
  }
  // This must come before SeePlayer, which stores the new player and would make the comparison
  // fail. A different player object means the old snapshot no longer fits, so it is taken anew;
  // objects that appear later stay out of it and can count as goods.
  if (player && _player.Get() != player) {
    _furniture.clear();
    for (const GameObject* object : objects) _furniture.insert(*object);
  }
  if (player) SeePlayer(*player, sight);

  for (GameObject* object : objects) {
    if (!object->activeInHierarchy()) continue;
    const std::string& name = object->name();
    if (const auto* camera = object->GetComponent<Platform::Camera>(); camera && camera->enabled()) {
      sight.axes = FloorAxes::FromView(camera->ViewFor(world.screenSize));
    }
    if (object->tag() == Conventions::kCoinPileTag || name.starts_with(Conventions::kTutorialCoinPrefix)) {
      if (Shows(*object)) sight.coins.push_back(object->transform().position());
    } else if (name == Conventions::kTutorialMarker) {
      if (Shows(*object)) sight.marker = object->transform().position();
    } else if (name == Conventions::kCompassPointer) {
      const Vector3 forward = object->transform().forward();
      const Vector3 flat{forward.x, 0.0f, forward.z};
      // A pointer facing almost straight up or down has no heading on the floor; the compass then
      // stays unset instead of dividing by a length near zero.
      if (Shows(*object) && glm::length(flat) > 1e-4f) sight.compass = glm::normalize(flat);
    }

    // A station's display, not one that comes and goes with a guest.
    if (const auto* image = object->GetComponent<Platform::Image>();
        image && image->enabled() && image->space == Platform::Image::Space::World && _furniture.contains(*object)) {
      sight.fills.push_back({image->fillAmount, object->transform().position()});
    }

    const bool mine = player && Below(*object, *player);
    // Loose means at the root, showing, not the player's, not in the snapshot and not walking by
    // the navigation mesh. Goods hanging below a fixture have a parent and are counted through its
    // trigger instead.
    if (!object->transform().parent() && !mine && !_furniture.contains(*object) &&
        !object->GetComponent<Platform::NavMeshAgent>() && Shows(*object)) {
      loose.push_back(object->transform().position());
    }
    for (const Platform::Collider* collider : object->GetComponents<Platform::Collider>()) {
      if (!collider->isTrigger || !collider->registered() || mine) continue;
      if (const auto* sphere = dynamic_cast<const Platform::SphereCollider*>(collider)) {
        rounds.push_back({collider->transform().TransformPoint(collider->center), sphere->radius});
      }
      if (const int things = CountThings(object->transform()); things > 0) {
        sight.goods.push_back({things, collider->transform().TransformPoint(collider->center)});
      }
      // Only the first usable trigger of an object counts; a second one would list the same things
      // below it twice.
      break;
    }

    const auto* label = object->GetComponent<Platform::TextLabel>();
    if (!label || !label->enabled() || label->space != Platform::TextLabel::Space::World) continue;
    // The character's own labels (a full-bag sign) and a pile's amount are no places.
    if (mine || UnderTag(*object, Conventions::kCoinPileTag)) continue;
    const std::string text = label->PlainText();
    if (text.empty()) continue;
    // A label over a person (a guest's wish, a helper's sign) names no place to stand in.
    const Platform::Collider* zone = UnderAgent(*object) ? nullptr : ZoneOf(*object);
    const Vector3 where =
        zone ? zone->transform().TransformPoint(zone->center) : object->transform().position();
    // An amount is a price only on a zone: "35" without one has no slash either, so it ends up
    // among the places with its zone flag false.
    if (const auto price = ReadMoney(text); price && zone) {
      sight.prices.push_back({*price, where});
    } else if (auto count = ReadCount(text)) {
      count->where = where;
      sight.counts.push_back(*count);
    } else {
      sight.places.push_back({text, where, zone != nullptr});
    }
  }
  if (sight.hasPlayer) {
    for (const Round& round : rounds) {
      const Vector3 d = sight.player - round.centre;
      if (glm::length(Platform::Vector2{d.x, d.z}) <= round.radius + kFootprint) sight.standingIn.push_back(round.centre);
    }
    // Nearest centre first, by floor distance, so the front entry is the zone the player stands in
    // most squarely.
    std::sort(sight.standingIn.begin(), sight.standingIn.end(), [&](Vector3 a, Vector3 b) {
      return glm::length(Platform::Vector2{a.x - sight.player.x, a.z - sight.player.z}) <
             glm::length(Platform::Vector2{b.x - sight.player.x, b.z - sight.player.z});
    });
  }
  // Each loose thing goes to the first round zone that holds it, heights ignored, and the break
  // keeps overlapping zones from counting it twice. A zone that already listed two things of its
  // own becomes three; one with none gets a new entry of one.
  for (const Vector3& thing : loose) {
    for (const Round& round : rounds) {
      const Vector3 d = thing - round.centre;
      if (glm::length(Platform::Vector2{d.x, d.z}) > round.radius) continue;
      auto goods = std::find_if(sight.goods.begin(), sight.goods.end(),
                                [&](const SeenGoods& seen) { return glm::length(seen.where - round.centre) < 1e-3f; });
      if (goods == sight.goods.end()) {
        sight.goods.push_back({1, round.centre});
      } else {
        ++goods->things;
      }
      break;
    }
  }
  ReadScreen(world, sight);
  return sight;
}

void Perception::ObjectSet::insert(const GameObject& object) { _members.insert(object.GetLifetime()); }

// Membership goes by the object's lifetime, not by its name, so two objects of the same name stay
// distinct.
bool Perception::ObjectSet::contains(const GameObject& object) const {
  return _members.contains(object.GetLifetime());
}

std::optional<Vector3> Perception::PlayerPosition() const {
  if (const GameObject* player = _player.Get()) return player->transform().position();
  return std::nullopt;
}

void Perception::SeePlayer(GameObject& player, Sight& sight) {
  // The body is recorded once per player object. Recording it at every look would take items
  // picked up since into the body, and they would drop out of the carried list.
  if (_player.Get() != &player) {
    _player = Platform::Ref<GameObject>(player);
    _body.clear();
    RememberBody(player.transform());
  }
  sight.hasPlayer = true;
  sight.player = player.transform().position();
  FindCarried(player.transform(), sight.carried);
}

void Perception::RememberBody(const Platform::Transform& part) {
  _body.insert(part.gameObject());
  for (const Platform::Transform* child : part.children()) RememberBody(*child);
}

void Perception::FindCarried(const Platform::Transform& part, std::vector<std::string>& carried) const {
  // Items hang below the back in the order they were put there. While the
  // character works the stack is put away, but it is still carried.
  for (const Platform::Transform* child : part.children()) {
    const GameObject& object = child->gameObject();
    // Only body parts are searched further. An item is named once and not entered, so one made of
    // several meshes still counts as one; its own active flag is asked because the parent holding
    // the stack may be switched off.
    if (_body.contains(object)) {
      FindCarried(*child, carried);
    } else if (object.activeSelf() && ShowsOnceOut(object)) {
      carried.push_back(object.name());
    }
  }
}

int Perception::CountThings(const Platform::Transform& part) const {
  int things = 0;
  for (const Platform::Transform* child : part.children()) {
    const GameObject& object = child->gameObject();
    if (!object.activeInHierarchy()) continue;
    // Fixtures are looked through and never counted themselves: a shelf with two boards and three
    // items added later gives 3. An inactive part is skipped with all that hangs below it.
    if (_furniture.contains(object)) {
      things += CountThings(*child);
    } else if (Shows(object)) {
      ++things;
    }
  }
  return things;
}

void Perception::ReadScreen(const Platform::World& world, Sight& sight) {
  _layout.Build(world, nullptr, world.screenSize, _metrics);
  using Kind = Platform::ScreenLayout::Kind;
  for (const Platform::ScreenLayout::Element& element : _layout.elements()) {
    if (element.kind == Kind::Label) {
      if (element.object == Conventions::kTutorialText) sight.tutorialText = Joined(element.text);
      if (element.object == Conventions::kHintText) sight.hintText = Joined(element.text);
      if (element.object == Conventions::kMoneyLabel) sight.money = ReadMoney(Joined(element.text));
    } else if (element.kind == Kind::Button || element.kind == Kind::Toggle) {
      // A button counts as on top only if the layout finds that very element at its centre. One
      // covered there is still listed, with the flag false; the comparison is by address, so the
      // loop must go over references.
      const Platform::ScreenLayout::Element* top = _layout.ControlAt(element.body.center());
      sight.buttons.push_back({element.object, Joined(element.text), element.interactable, top == &element});
    }
  }
}

}  // namespace App::Autoplay
