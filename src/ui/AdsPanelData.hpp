#pragma once
// One page of the cross-promotion carousel.
#include <string>

#include "core/UConst.hpp"
#include "game/EGameType.hpp"
#include "ui/ETipType.hpp"

struct AdsPanelData {
  ETipType tipType = ETipType::OPEN_URL;
  EGameType gameType = EGameType::None;  // the promoted title; not read by the panel
  std::string appID;
  std::string url;
  std::string imagePath;  // below data/, "UI/Art/AdsImage/<name>"

  AdsPanelData() = default;
  AdsPanelData(ETipType _tipType, EGameType _gameType, std::string _appID, std::string _url,
               const std::string& _imagePath)
      : tipType(_tipType),
        gameType(_gameType),
        appID(std::move(_appID)),
        url(std::move(_url)),
        imagePath(std::string(UConst::TipDataImagePath) + _imagePath) {}
};
