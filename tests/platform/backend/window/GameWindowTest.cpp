#include <gtest/gtest.h>

#include "platform/backend/window/GameWindow.h"

using Platform::GameWindow;

// Every sample costs the CPU on a software renderer, where smooth edges are
// what breaks the frame budget; a graphics card does them for free.
TEST(GameWindowTest, SmoothEdgesAreOffByDefaultOnSoftwareRenderersOnly) {
  const struct {
    const char* renderer;
    int samples;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
      {"softpipe", 0},
      {"Software Rasterizer (SWRAST)", 0},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 4},
      {"", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(GameWindow::DefaultAntiAliasing(c.renderer), c.samples) << c.renderer;
}
