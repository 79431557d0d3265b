#pragma once
// Store pictures: a key (or the operation) saves the current frame as a PNG named after the
// channel, the screen size and the time of day. Its node survives scene changes.
#include <string>

#include "engine/input/Keys.hpp"
#include "engine/scene/Component.hpp"
#include "game/EChannelType.hpp"

class ScreenShot : public eng::Component {
 public:
  std::string prefix;
  EChannelType channelType = EChannelType::None;
  eng::Key kc = eng::Key::S;
  int i = 0;  // shots taken

  void Awake() override;
  void Update() override;

  void ScreenShotEvent();
  void ScreenShotEvent(const std::string& fileName);
  // prefix + channel + "_{w}X{h}_" + "{hour}_{minute}_{second}" + ".png", numbers unpadded.
  static std::string FileName(const std::string& prefix, EChannelType channel, int width, int height, int hour,
                              int minute, int second);

  static void Bind(eng::TypeBuilder<ScreenShot>& b);

 private:
  void Capture(const std::string& path);
};
