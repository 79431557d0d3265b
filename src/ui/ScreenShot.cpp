/*
 * Watches one key and saves a picture of the screen, under a generated name or under one the
 * caller gives. Both forms end in Capture, which counts only the pictures that were saved.
 */
#include "ui/ScreenShot.hpp"

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

void ScreenShot::Awake() {
  if (eng::Engine* engine = eng::Engine::Instance()) engine->KeepAcrossScenes(node());
}

void ScreenShot::Update() {
  if (eng::Input::GetKeyDown(kc)) ScreenShotEvent();
}

// Prefix "a_" at 1920 by 1080 and 09:05:07 gives "a_", the channel's name, then
// "_1920X1080_9_5_7.png". A channel value without a name adds nothing; the null test is needed
// because a null pointer cannot be added to a string.
std::string ScreenShot::FileName(const std::string& prefix, EChannelType channel, int width, int height, int hour,
                                 int minute, int second) {
  const char* name = EnumNames(channel).NameOf(channel);
  return prefix + (name ? name : "") + "_" + std::to_string(width) + "X" + std::to_string(height) + "_" +
         std::to_string(hour) + "_" + std::to_string(minute) + "_" + std::to_string(second) + ".png";
}

void ScreenShot::ScreenShotEvent() {
  const DateTime now = Util::Now();
  Capture(FileName(prefix, channelType, eng::Platform::ScreenWidth(), eng::Platform::ScreenHeight(), now.hour,
                   now.minute, now.second));
}

// The caller leaves out the extension: "menu" becomes "menu.png". The prefix and the channel are
// not used here.
void ScreenShot::ScreenShotEvent(const std::string& fileName) { Capture(fileName + ".png"); }

void ScreenShot::Capture(const std::string& path) {
  std::string error;
  if (!eng::SaveScreenshot(path, error)) {
    eng::Log::ErrorS("ScreenShot: ", path, ": ", error);
    return;
  }
  ++i;
  eng::Log::InfoS("ScreenShot: saved ", path);
}

// The two overloads are told apart by the casts and registered under different names.
void ScreenShot::Bind(eng::TypeBuilder<ScreenShot>& b) {
  b.Field("prefix", &ScreenShot::prefix)
      .Field("channelType", &ScreenShot::channelType)
      .Field("kc", &ScreenShot::kc)
      .Property("i", &ScreenShot::i)
      .Op("ScreenShotEvent", static_cast<void (ScreenShot::*)()>(&ScreenShot::ScreenShotEvent))
      .Op("ScreenShotEventTo", static_cast<void (ScreenShot::*)(const std::string&)>(&ScreenShot::ScreenShotEvent));
}
