#pragma once
// The application shell as the screens see it. The shell sits above the screens and implements
// this; a screen finds it with FindInScene<IAppShell>() and, without one, keeps its defaults.
#include "game/EChannelType.hpp"
#include "game/EGameType.hpp"

class IAppShell {
 public:
  virtual ~IAppShell() = default;
  virtual EChannelType ChannelType() const = 0;
  // The documents of the settings screen, opened in the browser from the build's addresses.
  virtual void OpenPrivacy() = 0;
  virtual void OpenGamePrivacy() = 0;
  virtual void OpenGameUserAgreement() = 0;
  // This game's page in the running channel's store; false when the build has no address for it.
  virtual bool OpenStorePage() { return false; }
  // The running game's title in the maker's catalogue.
  virtual EGameType GameType() const { return EGameType::Sheepish; }
};
