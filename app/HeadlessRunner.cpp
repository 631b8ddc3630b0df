#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "app/ProgressLine.h"
#include "app/Session.h"
#include "platform/core/StateReport.h"

namespace App {

int RunHeadless(Session& session, double fallbackSeconds, double progressInterval) {
  Platform::World& world = session.world();
  const double frameSeconds = 1.0 / session.options().fps;
  const std::int64_t frames = session.FrameBudget(fallbackSeconds);
  double nextReport = progressInterval;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    world.Step(frameSeconds);
    if (progressInterval > 0.0 && world.GetTime().time() + 1e-9 >= nextReport) {
      std::printf("%s\n", ProgressLine(Platform::StateReport::Build(world)).c_str());
      std::fflush(stdout);
      nextReport += progressInterval;
    }
    if (world.QuitRequested()) break;
  }
  session.WriteDumpIfAsked();
  return 0;
}

}  // namespace App
