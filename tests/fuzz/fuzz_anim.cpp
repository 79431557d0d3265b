// Animation controllers: any file is a controller or one error, and a parsed controller plays.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/anim/AnimController.hpp"
#include "engine/data/Resources.hpp"
#include "engine/services/Log.hpp"

// Turns the input bytes into JSON and then into a controller, and returns early when either step
// refuses. Only a std::runtime_error counts as a refusal, so another exception ends the run as a
// crash. A parsed controller picks a state from its default parameters, and its clips are sampled
// at awkward times.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Frame pictures are looked up in the real data folder.
  eng::Resources::SetDataDir(SHEEPISH_SOURCE_DATA_DIR);
  eng::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto j = eng::Resources::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!j) return 0;
  std::shared_ptr<const eng::AnimController> c;
  try {
    c = eng::AnimController::Parse(*j, "fuzz.json");
  } catch (const std::runtime_error&) {
    return 0;
  }
  std::vector<double> values;
  for (auto& p : c->params) values.push_back(p.def);
  const int state = c->Choose(values);
  // Only the upper bound is checked, so a negative state passes; the cast keeps -1 from comparing
  // as a huge unsigned number.
  if (state >= static_cast<int>(c->states.size())) __builtin_trap();
  for (auto& clip : c->clips) {
    const float length = clip.Duration();
    // The clip's own length tests the end boundary; 1e300 and infinity are too large for any
    // integer frame count.
    for (double t : {0.0, 0.05, 1.0, static_cast<double>(length), 1e9, 1e300, HUGE_VAL}) {
      const int frame = clip.FrameAt(t);
      if (frame >= static_cast<int>(clip.frames.size())) __builtin_trap();
      (void)clip.PoseAt(t);
    }
  }
  return 0;
}
