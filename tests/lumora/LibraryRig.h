#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lumora/ui/PopUpBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

// What the next frame's input holds: keys going down, button presses, slider
// drags and releases, each for that one frame.
struct QueuedInput : Platform::InputSource {
  std::vector<Platform::Key> keys;
  std::vector<std::string> buttons;
  std::vector<std::pair<std::string, float>> drags;
  std::vector<std::string> releases;

  void Poll(double /*time*/, Platform::Input& input) override {
    for (Platform::Key key : keys) input.PressKey(key);
    for (std::string& button : buttons) input.PressButton(button);
    for (auto& [slider, share] : drags) input.DragSlider(slider, share);
    for (std::string& slider : releases) input.ReleaseSlider(slider);
    keys.clear();
    buttons.clear();
    drags.clear();
    releases.clear();
  }
};

// A world on a preference store in a fresh folder, with scenes written from
// text, queued input and a fixed frame time. Restart builds a new world on
// the same store and folder, as the next run of the game would.
class LibraryRig {
 public:
  static constexpr double FRAME = 1.0 / 60.0;  // [s] the headless default

  LibraryRig() : _store(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")) {
    Lumora::UI::PopUpBase::ClearPopUpQueue();
    NewWorld();
  }
  ~LibraryRig() { Lumora::UI::PopUpBase::ClearPopUpQueue(); }

  Platform::World& world() { return *_world; }
  Platform::PreferenceStore& prefs() { return *_store; }
  QueuedInput& input() { return *_input; }

  // Loads a scene given as JSON text (comments allowed).
  void Load(const std::string& sceneJson) { LoadFile(folder.Write("scene.json", sceneJson)); }
  void LoadFile(const std::filesystem::path& scene) {
    _scene = scene;
    _world->LoadScene(scene);
  }
  // The same scene (if one was loaded) in a new world on the same store.
  void Restart() {
    Lumora::UI::PopUpBase::ClearPopUpQueue();
    NewWorld();
    if (!_scene.empty()) _world->LoadScene(_scene);
  }

  void Step() { _world->Step(FRAME); }
  void Run(double seconds) {
    const long frames = std::lround(seconds / FRAME);
    for (long i = 0; i < frames; ++i) Step();
  }
  double Now() const { return _world->GetTime().time(); }
  // One frame in which key goes down.
  void Press(Platform::Key key) {
    _input->keys.push_back(key);
    Step();
  }
  // One frame in which the screen button(s) of that object name are pressed.
  void Press(const std::string& button) {
    _input->buttons.push_back(button);
    Step();
  }

  Platform::GameObject& Object(const std::string& name) {
    Platform::GameObject* object = _world->FindObject(name);
    if (!object) throw std::runtime_error("no object \"" + name + "\"");
    return *object;
  }
  template <class T>
  T& Get(const std::string& objectName) {
    T* component = Object(objectName).GetComponent<T>();
    if (!component) throw std::runtime_error("object \"" + objectName + "\" has no such component");
    return *component;
  }

  TempFolder folder;

 private:
  void NewWorld() {
    _world.reset();
    Platform::WorldOptions options;
    options.prefs = _store.get();
    options.dataFolder = folder / "data";
    _world = std::make_unique<Platform::World>(options);
    auto input = std::make_unique<QueuedInput>();
    _input = input.get();
    _world->GetInput().SetSource(std::move(input));
  }

  std::unique_ptr<Platform::PreferenceStore> _store;
  std::unique_ptr<Platform::World> _world;
  QueuedInput* _input = nullptr;
  std::filesystem::path _scene;
};
