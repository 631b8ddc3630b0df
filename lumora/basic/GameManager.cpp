/*
 * Applies the scene's frame rate on waking and answers Escape with a single step back. Update
 * tries popups, then panels, then quitting, and returns after the first that applies, so one key
 * press closes at most one of them. A state report entry exposes the frame rate, the camera and a
 * pending quit.
 */
#include "lumora/basic/GameManager.h"

#include "lumora/ui/PopUpBase.h"
#include "platform/animation/ShowHideAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Basic {

namespace {
const Platform::ComponentRegistration<GameManager> registration("GameManager");

const Platform::StateReportRegistration report("gameManager", [](const Platform::World& world, nlohmann::json& state) {
  const GameManager* manager = world.FindObjectOfType<GameManager>();
  // Without a manager the report gets no gameManager entry, whereas a manager without a live
  // camera gives mainCamera as null.
  if (!manager) return;
  const Platform::Camera* camera = manager->GetMainCamera();
  state["gameManager"] = {{"targetFrameRate", world.targetFrameRate},
                          {"mainCamera", camera ? nlohmann::json(camera->gameObject().name()) : nlohmann::json(nullptr)},
                          {"quitRequested", world.QuitRequested()}};
});
}  // namespace

void GameManager::Describe(Platform::ComponentFields<GameManager>& fields) {
  fields.Field("mainCamera", &GameManager::mainCamera).Field("targetFrameRate", &GameManager::targetFrameRate);
}

// The field is copied here only, so changing it later does not reach the world.
void GameManager::Awake() { GetWorld().targetFrameRate = targetFrameRate; }

void GameManager::Update() {
  Platform::World& world = GetWorld();
  if (!world.GetInput().GetKeyDown(Platform::Key::Escape)) return;
  if (UI::PopUpBase* popUp = UI::PopUpBase::GetLastOpenedPopUp()) {
    popUp->Hide();
    return;
  }
  // The game's own panels (settings) take part too, once no popup covers them.
  if (Platform::ShowHideAnimation* panel = Platform::ShowHideAnimation::NewestBackPanel(world)) {
    panel->Close();
    return;
  }
  Platform::Log::Info("Back key with no popup open: quitting");
  world.Quit();
}

}  // namespace Lumora::Basic
