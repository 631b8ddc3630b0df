/*
 * Chooses the tutorial's line and target in layers: the step's own, then a matching need, then a
 * matching wait, which can replace either. Apply does this at Awake and on every LateUpdate, but
 * touches the label, marker, compass and event log only when the step, text or target differs from
 * what it last showed. Carries and Applies read the bag and the warehouses afresh each time, so no
 * knowledge of goods is kept between calls.
 */
#include "game/guide/TutorialGuide.h"

#include "game/player/PlayerBag.h"
#include "game/resources/ResourceItem.h"
#include "game/tables/Table.h"
#include "game/tutorial/TutorialManager.h"
#include "lumora/idle_arcade/ArcadeCompass.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/FieldCodec.h"
#include "platform/services/EventLog.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Guide {

namespace {
const Platform::ComponentRegistration<TutorialGuide> registration("TutorialGuide");

// What the line asks for and where it points, for --dump-state.
const Platform::StateReportRegistration report("tutorialGuide", [](const Platform::World& world, nlohmann::json& state) {
  const TutorialGuide* guide = world.FindObjectOfType<TutorialGuide>();
  if (!guide) return;
  nlohmann::json entry = {{"asking", guide->Asking()}, {"text", guide->Text()}};
  // A line without a target is reported without the "target" key.
  if (const Platform::Transform* target = guide->Target()) {
    const Platform::Vector3 at = target->position();
    entry["target"] = {{"name", target->gameObject().name()}, {"position", {at.x, at.y, at.z}}};
  }
  state["tutorialGuide"] = std::move(entry);
});
}  // namespace

void TutorialNeed::Describe(Platform::RecordFields<TutorialNeed>& fields) {
  fields.Field("step", &TutorialNeed::step)
      .Field("item", &TutorialNeed::item)
      .Field("text", &TutorialNeed::text)
      .Field("source", &TutorialNeed::source);
}

void TutorialServe::Describe(Platform::RecordFields<TutorialServe>& fields) {
  fields.Field("text", &TutorialServe::text)
      .Field("target", &TutorialServe::target)
      .Field("from", &TutorialServe::from)
      .Field("carried", &TutorialServe::carried);
}

void TutorialWait::Describe(Platform::RecordFields<TutorialWait>& fields) {
  fields.Field("step", &TutorialWait::step)
      .Field("text", &TutorialWait::text)
      .Field("serve", &TutorialWait::serve)
      .Field("payText", &TutorialWait::payText)
      .Field("payTarget", &TutorialWait::payTarget)
      .Field("tables", &TutorialWait::tables)
      .Field("cashierLine", &TutorialWait::cashierLine)
      .Field("counters", &TutorialWait::counters);
}

void TutorialGuide::Describe(Platform::ComponentFields<TutorialGuide>& fields) {
  fields.Inject("_tutorialManager", &TutorialGuide::_tutorialManager)
      .Field("playerBag", &TutorialGuide::playerBag)
      .Field("needs", &TutorialGuide::needs)
      .Field("waits", &TutorialGuide::waits);
}

void TutorialGuide::Awake() {
  _compass = GetWorld().FindObjectOfType<Lumora::IdleArcade::ArcadeCompass>();
  // The tutorial woke first and showed the stored step: the first line a
  // player reads after a restart already says what to take first.
  Apply();
}

void TutorialGuide::LateUpdate() { Apply(); }

// A missing bag counts as empty hands, so a need is then still asked for.
bool TutorialGuide::Carries(Basic::ResourceList item) const {
  if (!playerBag) return false;
  for (const auto& carried : playerBag->ResourceItems()) {
    if (carried && carried->resourceType == item) return true;
  }
  return false;
}

// An entry with neither a source nor carried items applies unconditionally. Since Apply takes the
// first entry that applies, it belongs last in the list: anything after it is never reached.
bool TutorialGuide::Applies(const TutorialServe& serve) const {
  if (!serve.from && serve.carried.empty()) return true;
  if (serve.from && serve.from->ItemInWarehouse() > 0) return true;
  for (const Basic::ResourceList item : serve.carried) {
    if (Carries(item)) return true;
  }
  return false;
}

void TutorialGuide::Apply() {
  Tutorial::TutorialManager* tutorial = _tutorialManager.Get();
  if (!tutorial || !tutorial->IsTutorialEnabled()) return;
  const std::int32_t step = tutorial->GetStep();
  const auto& steps = tutorial->GetTutorialSteps(false);
  // A step outside the list leaves the shown line as it is and keeps the index below in range.
  if (step < 0 || step >= static_cast<std::int32_t>(steps.size())) return;
  const Tutorial::TutorialStep& current = steps[static_cast<std::size_t>(step)];

  // Points at the chosen string instead of copying it; the copy into _text is made only once
  // something has changed.
  const std::string* text = &current.text;
  Platform::Transform* target = current.target.Get();
  const char* asking = "step";
  bool inHand = false;  // the step needs goods and the player has them
  // Only the first need listed for the step counts, as both outcomes leave the loop. With the item
  // in hand the step's own text stays, and inHand also rules out the waits below.
  for (const TutorialNeed& need : needs) {
    if (Tutorial::Code(need.step) != step) continue;
    inHand = Carries(need.item);
    if (inHand) break;
    text = &need.text;
    if (need.source) target = need.source.Get();
    asking = "need";
    break;
  }
  for (const TutorialWait& wait : waits) {
    if (Tutorial::Code(wait.step) != step || inHand) continue;
    bool dirty = false;
    bool seated = false;
    for (const auto& table : wait.tables) {
      dirty = dirty || (table && table->IsDirty());
      seated = seated || (table && table->SeatsCounter() > 0);
    }
    // Trash is ready to clear, so the choice made by the step and its needs stands, even if guests
    // are queuing.
    if (dirty) break;
    const bool queuing = wait.cashierLine && wait.cashierLine->GetCurrentClient();
    bool coming = false;
    for (const auto& counter : wait.counters) coming = coming || (counter && counter->ItemInWarehouse() > 0);
    // Paying comes before waiting. With a guest queuing and payText empty, the next branch shows
    // the wait text instead; if that is empty too, the earlier choice stays.
    if (queuing && !wait.payText.empty()) {
      text = &wait.payText;
      if (wait.payTarget) target = wait.payTarget.Get();
      asking = "pay";
    } else if ((queuing || seated || coming) && !wait.text.empty()) {
      // The target is left alone here, so the marker keeps to the need's source or the step's
      // target.
      text = &wait.text;
      asking = "wait";
    } else if (!(queuing || seated || coming)) {
      // List order is priority. If the first entry's source holds 0 goods and the player carries
      // none of its items, while the second's source holds 3, the second is shown.
      for (const TutorialServe& serve : wait.serve) {
        if (!Applies(serve)) continue;
        text = &serve.text;
        if (serve.target) target = serve.target.Get();
        asking = "serve";
        break;
      }
    }
    // Only the first wait listed for the step is considered, whether or not it changed the line.
    break;
  }
  // A new step shows its own text and target first (the tutorial just set
  // them); otherwise only a change is shown.
  if (step == _step && *text == _text && target == _target) return;
  // The first valid step always gets here, because _step starts at -1 and a valid step is 0 or
  // more.
  _step = step;
  _text = *text;
  _asking = asking;
  _target = target;
  if (tutorial->tutorialText) tutorial->tutorialText->SetText(_text);
  nlohmann::json line = {{"asking", _asking}, {"text", _text}};
  if (target) line["target"] = target->gameObject().name();
  GetWorld().GetEvents().Record("tutorialLine", std::move(line));
  if (target) {
    // The marker takes the target's position at the moment of the change, while the compass is
    // handed the transform itself. With no target, neither is updated here.
    if (tutorial->canvasTarget) tutorial->canvasTarget->SetPosition(target->position());
    if (_compass) _compass->SetTarget(target);
  }
}

}  // namespace GAME::Guide
