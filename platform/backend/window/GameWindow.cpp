/*
 * Owns the SDL window and its OpenGL context, and routes events in and pictures out. PollEvents
 * hands SDL events to the overlay and then to the controls; the input source and the rumble output
 * work on those same controls. Render draws the scene into the back buffer and the overlay over it
 * with the same camera view, and the figures and layout reported afterwards come from that last
 * Render. Present shows the result. A screenshot has to be taken between Render and Present,
 * because the back buffer's content is undefined after a swap.
 */
#include "platform/backend/window/GameWindow.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <SDL.h>
#include <stb/stb_image_write.h>

#include "platform/backend/window/Overlay.h"
#include "platform/backend/window/SceneRenderer.h"
#include "platform/backend/window/WindowControls.h"
#include "platform/backend/window/WindowInputSource.h"
#include "platform/core/World.h"
#include "platform/render/CameraView.h"

namespace Platform {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// SDL's video and gamepad subsystems for the life of the window.
struct SdlSubsystems {
  SdlSubsystems() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) Fail("cannot start SDL");
  }
  ~SdlSubsystems() { SDL_Quit(); }
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;
};

SDL_Window* OpenWindow(const WindowOptions& options) {
  // These attributes must be set before the window is created, since SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A plain window: the scene renderer smooths edges in a framebuffer of its
  // own, so the setting can change while the window is open.
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) Fail("cannot open a " + std::to_string(options.width) + "x" + std::to_string(options.height) + " window");
  SDL_SetWindowMinimumSize(window, WindowOptions::kMinimumSide, WindowOptions::kMinimumSide);
  return window;
}

}  // namespace

// The order of the members matters: sdl comes first, so it is destroyed last, and SDL_Quit runs
// after the destructor body has released the window and the controls are gone.
struct GameWindow::Impl {
  SdlSubsystems sdl;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  std::string renderer;  // GL_RENDERER
  // Built once the context is current; released before it.
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<Overlay> overlay;
  WindowControls controls;

  explicit Impl(const WindowOptions& options) {
    window = OpenWindow(options);
    context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      Fail("cannot create an OpenGL 3.3 core context");
    }
    // The destructor does not run when the constructor throws, so the catch block frees the
    // context and window itself, while the finished sdl member still shuts SDL down. The overlay
    // is built last, so there is none to release here.
    try {
      SDL_GL_MakeCurrent(window, context);
      // Core contexts reject the old extension string query; with this flag GLEW loads the entry
      // points regardless.
      glewExperimental = GL_TRUE;
      const GLenum status = glewInit();
      // GLEW built for GLX reports this on EGL contexts after loading the functions anyway.
      if (status != GLEW_OK && status != GLEW_ERROR_NO_GLX_DISPLAY) {
        throw std::runtime_error(std::string("cannot load OpenGL: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(status)));
      }
      glGetError();  // GLEW's probing leaves an error behind on core contexts
      if (const GLubyte* name = glGetString(GL_RENDERER)) renderer = reinterpret_cast<const char*>(name);
      // True only when vsync was asked for and the driver took it; SDL returns 0 on success.
      vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
      if (!options.vsync) SDL_GL_SetSwapInterval(0);
      scene = std::make_unique<SceneRenderer>(options.defaultViewYaw);
      overlay = std::make_unique<Overlay>(window, context);
    } catch (...) {
      scene.reset();
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      throw;
    }
  }

  ~Impl() {
    overlay.reset();
    scene.reset();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
  }

  // In screen points, which can be fewer than the pixels Render draws: on a high-density display
  // 1280 points may cover 2560 pixels.
  Vector2 WindowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  void ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
};

GameWindow::GameWindow(const WindowOptions& options) : _impl(std::make_unique<Impl>(options)) {}

GameWindow::~GameWindow() = default;

WindowEvents GameWindow::PollEvents() {
  WindowEvents events;
  _impl->controls.BeginEvents();
  const Vector2 windowSize = _impl->WindowSize();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    _impl->overlay->ProcessEvent(event);
    switch (event.type) {
      case SDL_QUIT:
        events.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          events.focusLost = true;
          // The release of a key held during the switch may not arrive here, so without this it
          // could still count as held on return.
          _impl->controls.ReleaseAll();
        }
        break;
      case SDL_KEYDOWN:
        // Without this a held F11 would flip the window back and forth. The break only leaves the
        // switch, so the controls still see the repeats.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_F11) _impl->ToggleFullscreen();
        if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) events.quitRequested = true;
        break;
      default:
        break;
    }
    _impl->controls.HandleEvent(event, windowSize, _impl->overlay->layout());
  }
  return events;
}

std::unique_ptr<InputSource> GameWindow::CreateInputSource() {
  return std::make_unique<WindowInputSource>(_impl->controls);
}

Haptics::Output GameWindow::HapticsOutput() {
  // The callback keeps a plain pointer into Impl, which stays at one address for the window's
  // life.
  WindowControls* controls = &_impl->controls;
  return [controls](HapticPulse pulse) { controls->Rumble(pulse); };
}

Vector2 GameWindow::ScreenSize() const { return _impl->WindowSize(); }

void GameWindow::Render(const World& world) {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_impl->window, &width, &height);
  const CameraView view = _impl->scene->Render(world, width, height, world.antiAliasing);
  _impl->overlay->Draw(world, &view, _impl->controls);
}

DrawStats GameWindow::Stats() const {
  DrawStats stats = _impl->scene->stats();
  stats += _impl->overlay->stats();
  return stats;
}

int GameWindow::AntiAliasing() const { return _impl->scene->samples(); }

const std::string& GameWindow::rendererName() const { return _impl->renderer; }

int GameWindow::DefaultAntiAliasing(std::string_view renderer) {
  std::string name(renderer);
  // Lowercasing first lets a name such as LLVMpipe match too; unsigned char keeps the argument in
  // the range tolower accepts.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(software) != std::string::npos) return 0;
  }
  return 4;
}

nlohmann::json GameWindow::LayoutReport() const { return _impl->overlay->layout().Report(); }

void GameWindow::SaveScreenshot(const std::filesystem::path& file) const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_impl->window, &width, &height);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  // Rows are packed without padding. With the default alignment of 4 a row of 1281 pixels, 3843
  // bytes, would take 3844 and overrun the vector sized above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) throw std::runtime_error(file.string() + ": cannot read the picture back");
  // GL rows run bottom up, PNG rows top down; the alpha left by blending is not part of the picture.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3)) {
    throw std::runtime_error(file.string() + ": cannot write the PNG");
  }
}

void GameWindow::Present() { SDL_GL_SwapWindow(_impl->window); }

bool GameWindow::vsync() const { return _impl->vsync; }

}  // namespace Platform
