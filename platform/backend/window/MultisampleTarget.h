#pragma once

#include <GL/glew.h>

namespace Platform {

// An off-screen framebuffer with several colour and depth samples a pixel,
// drawn into instead of the window and resolved onto it: anti-aliasing that
// can be switched and resized while the window is open, whatever visual the
// window was made with. Needs a current GL context for its whole life.
class MultisampleTarget {
 public:
  MultisampleTarget();
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // The most samples a pixel the driver offers (≥ 0).
  int mostSamples() const { return _mostSamples; }
  // Binds a framebuffer of width × height [px] with samples a pixel (at most
  // mostSamples) for drawing; makes it anew when the size or the samples
  // changed. Returns the samples it binds with; with 0 or 1 it binds the
  // window's own framebuffer and Resolve does nothing.
  int Bind(int width, int height, int samples);
  // Averages the samples onto the window's framebuffer and binds that.
  void Resolve();

 private:
  void Release();

  int _mostSamples = 0;
  int _width = 0;
  int _height = 0;
  int _samples = 0;  // of the buffers made; 0: none
  bool _bound = false;
  GLuint _framebuffer = 0;
  GLuint _color = 0;
  GLuint _depth = 0;
};

}  // namespace Platform
