/*
 * Builds catalogue rows and picks their display texts by language. GameName and GameIntroduce
 * check the language on every call, so a language change takes effect the next time a text is
 * fetched, without rebuilding the row.
 */
#include "shell/VexoGameData.hpp"

#include "core/Localization.hpp"

bool IsChineseLanguage() {
  const Localization* loc = Localization::Instance();
  // Without a Localization the language counts as Unknown, which leads to the English texts.
  const SystemLanguage l = loc ? loc->curLanguage : SystemLanguage::Unknown;
  return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
         l == SystemLanguage::ChineseTraditional;
}

std::string VexoGameData::GameName() const { return IsChineseLanguage() ? name : nameEn; }
std::string VexoGameData::GameIntroduce() const { return IsChineseLanguage() ? introduce : introduceEn; }

// The compiler cannot notice two swapped strings: coolApkUrl comes before peltoUrl here, though
// the struct declares those fields the other way round. imagePath stays empty.
VexoGameData VexoGameData::CreateVexoGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                              std::string introduceEN, std::string appleId,
                                              std::string androidUrl, std::string tapUrl, std::string coolApkUrl,
                                              std::string peltoUrl, std::string iconFileName, EGameType gameType) {
  VexoGameData d;
  d.gameType = gameType;
  d.name = std::move(nameCN);
  d.introduce = std::move(introduceCN);
  d.nameEn = std::move(nameEN);
  d.introduceEn = std::move(introduceEN);
  d.appleId = std::move(appleId);
  d.androidUrl = std::move(androidUrl);
  d.android_TAP_URL = std::move(tapUrl);
  d.android_COOL_URL = std::move(coolApkUrl);
  d.android_Pelto_URL = std::move(peltoUrl);
  d.iconName = std::move(iconFileName);
  return d;
}
