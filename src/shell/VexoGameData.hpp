#pragma once
// One title of the maker's catalogue, as the cross-promotion cards and buttons show it.
#include <string>

#include "game/EGameType.hpp"

struct VexoGameData {
  EGameType gameType = EGameType::None;
  std::string name;  // Chinese
  std::string introduce;
  std::string nameEn;
  std::string introduceEn;
  std::string appleId;
  std::string androidUrl;       // Google Play
  std::string android_TAP_URL;  // TapTap
  std::string android_Pelto_URL;
  std::string android_COOL_URL;
  std::string iconName;  // file below UI/Art/ICON/
  std::string imagePath;

  // Chinese texts in the Chinese languages, English ones otherwise.
  std::string GameName() const;
  std::string GameIntroduce() const;

  static VexoGameData CreateVexoGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                         std::string introduceEN, std::string appleId, std::string androidUrl,
                                         std::string tapUrl, std::string coolApkUrl, std::string peltoUrl,
                                         std::string iconFileName, EGameType gameType);
};

// True for Chinese, simplified and traditional Chinese.
bool IsChineseLanguage();
