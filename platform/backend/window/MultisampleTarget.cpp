/*
 * Gives a pass a multisampled framebuffer to draw into and copies the result to the window's own.
 * The order is Bind, drawing, Resolve. Bind keeps its buffers until the size or sample count
 * changes, and falls back to the window's framebuffer, returning 0, when smoothing is off or
 * refused. The _bound flag tells Resolve which of the two happened.
 */
#include "platform/backend/window/MultisampleTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace Platform {

MultisampleTarget::MultisampleTarget() {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  _mostSamples = std::max(most, 0);
}

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
  if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
  if (_color) glDeleteRenderbuffers(1, &_color);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _color = _depth = 0;
  // No multisampled request has 0 samples, so the next one rebuilds even at an unchanged size.
  _samples = 0;
}

int MultisampleTarget::Bind(int width, int height, int samples) {
  // With a limit of 4, a request for 8 is served with 4.
  samples = std::min(samples, _mostSamples);
  _bound = false;
  if (samples <= 1 || width <= 0 || height <= 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
  }
  if (samples != _samples || width != _width || height != _height) {
    Release();
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Drawing plain is better than drawing nothing; the driver refused, so do not ask again.
      Log::Warning("The GL refused a " + std::to_string(samples) + "-sample framebuffer: edges are drawn plain");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      // With a limit of 0 each later Bind takes the plain path above.
      _mostSamples = 0;
      return 0;
    }
    _samples = samples;
    _width = width;
    _height = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  _bound = true;
  return _samples;
}

void MultisampleTarget::Resolve() {
  if (!_bound) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The rectangles are equal because a multisampled source cannot be scaled. Only colour is
  // copied, so the window's depth buffer stays as it was.
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _bound = false;
}

}  // namespace Platform
