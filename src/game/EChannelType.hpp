#pragma once
// The distribution channel the build ships on; the application shell knows it, screens ask.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

enum class EChannelType : int32_t {
  GooglePlay = 0,
  AppleStore = 1,
  Pelto = 2,
  CoolApk = 3,
  GamePelto = 4,
  WDJ = 5,
  TapTap = 6,
  Game7723 = 7,
  CCZS = 8,
  TapIO = 9,
  MoMoYu = 10,
  None = 11,
};

inline constexpr auto kEChannelTypeNames =
    eng::MakeEnumTable<EChannelType>("EChannelType", {{"GooglePlay", EChannelType::GooglePlay},
                                                      {"AppleStore", EChannelType::AppleStore},
                                                      {"Pelto", EChannelType::Pelto},
                                                      {"CoolApk", EChannelType::CoolApk},
                                                      {"GamePelto", EChannelType::GamePelto},
                                                      {"WDJ", EChannelType::WDJ},
                                                      {"TapTap", EChannelType::TapTap},
                                                      {"Game7723", EChannelType::Game7723},
                                                      {"CCZS", EChannelType::CCZS},
                                                      {"TapIO", EChannelType::TapIO},
                                                      {"MoMoYu", EChannelType::MoMoYu},
                                                      {"None", EChannelType::None}});
constexpr const auto& EnumNames(EChannelType) {
  return kEChannelTypeNames;
}
