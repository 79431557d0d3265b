#pragma once
// The cross-promotion catalogue: the maker's titles, read from "VexoGames.json" below data/
// when the shell starts (or on first use), and the operations the shell answers with it. The
// rows are data; a row marked "appleStoreOnly" is added only on the AppleStore channel.
#include <string>
#include <vector>

#include "game/EChannelType.hpp"
#include "shell/VexoGameData.hpp"

class VexoGameCatalog {
 public:
  static constexpr const char* kDataFile = "VexoGames.json";

  std::vector<VexoGameData> vexoGameDataList;
  const VexoGameData* curGameData = nullptr;
  std::vector<EGameType> adGameList;  // titles that cards without a fixed title may show

  // The one catalogue of the run; built from data for the shell's channel on first use.
  static VexoGameCatalog& Get();
  // Rebuilds from the data file for `channel`; false (logged) when the file is unreadable.
  bool Build(EChannelType channel);
  // Rows from JSON text; false with the reason in `error` (file name, row and key).
  bool BuildFrom(const std::string& jsonText, EChannelType channel, std::string& error);

  const VexoGameData* GetVexoGameData(EGameType type) const;
  const VexoGameData* GetCurVexoGameData(EGameType current);
  // Null when adGameList is empty or its pick has no row.
  const VexoGameData* GetRandomAdGameData() const;
  // A row of another title; null when the catalogue holds no other title.
  const VexoGameData* GetRandomVexoGameData(EGameType current) const;

  // The store address for a title on a channel (empty for no row); see OpenGameOnMarket.
  static std::string MarketUrl(const VexoGameData& data, bool isPelto, EChannelType channel);
  // Opens the title's store page in the browser or store app; "data is null" without a row.
  static void OpenGameOnMarket(const VexoGameData* data, bool isPelto, EChannelType channel);

  // The publisher's store id of a title (the rows' "peltoGameId"); empty for titles it lacks.
  std::string PeltoGameId(EGameType type) const;

  bool built = false;
  std::vector<std::pair<EGameType, std::string>> peltoGameIds;
};

// The running shell's channel and title, or None and Sheepish without a shell in the scene.
EChannelType CurrentChannel();
EGameType CurrentGameType();
