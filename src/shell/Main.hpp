#pragma once
// The application shell: the distribution channel, the device id, keep-awake, the frame rate it
// asks for, the start of the SDK layer, and the document and store links. It survives scene
// changes and lives for the whole run. Addresses come from the build's settings, never code.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.hpp"
#include "game/EChannelType.hpp"
#include "game/EGameType.hpp"
#include "game/IAppShell.hpp"

class Main : public Singleton<Main>, public IAppShell {
 public:
  static constexpr int m_targetFrameRate = 30;  // frames per second asked of the engine

  bool isDebug = true;
  std::string identifier;  // the app's package name
  int curVersion = 0;      // compared with the store's latest by the update check
  std::string utid;        // the device id, see InitUtid
  EGameType gameType = EGameType::None;
  EChannelType channelType = EChannelType::None;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The channel of the app layer's answer; any text outside the table is None (AppleStore has
  // no answer of its own: that build never asks).
  static EChannelType ChannelFromName(std::string_view javaName);
  void GetChannel();

  // Reads the device id, creating and storing it the first time.
  void InitUtid();
  // Milliseconds on the local clock, then a number 0..999, both in decimal.
  static std::string MakeUtid(int64_t localMillis, int random);

  // Documents and store pages (IAppShell for the settings screen).
  EChannelType ChannelType() const override { return channelType; }
  EGameType GameType() const override { return gameType; }
  void OpenPrivacy() override;
  void OpenGamePrivacy() override;
  void OpenGameUserAgreement() override;
  void OpenUserAgreement();
  void OpenAgeTip();
  // This game's page in the store of the running channel: the publisher's app on Pelto, else
  // the channel's page from the settings ("storePages"), "{0}" replaced by the identifier.
  bool OpenStorePage() override;
  void OpenCurGameStorePage() { OpenStorePage(); }
  void AndroidNativeShare(std::string shareText);
  void SetCurGameType(EGameType type) { gameType = type; }

  // Loads the document addresses from the settings into UConst.
  static void LoadDocumentAddresses();

  static void Bind(eng::TypeBuilder<Main>& b);

 private:
  static void Open(const std::string& url, const char* what);
};
