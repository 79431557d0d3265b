#pragma once
// The maker's titles, as the cross-promotion catalogue and the shell name them. None is no
// title; the running game's own value is set in the layout.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EGameType, int32_t, None = 0, Sheepish = 1, WoolRush = 2, MeadowMaze = 3, LanternFox = 4,
              PebblePost = 5, CloudFerry = 6, OwlObservatory = 7, TinyTractor = 8, HoneyHive = 9,
              SnowyStamps = 10, PaperBoats = 11, MoleMiner = 12, KiteCatcher = 13, BerryBakery = 14,
              TurtleTrain = 15, GoatGlide = 16, AcornArcade = 17, FrogFountain = 18, CandleCastle = 19,
              MarbleMill = 20, BadgerBand = 21, SeedSower = 22, PuffinPier = 23, RaccoonRadio = 24,
              DuckDocks = 25, OrchardTales = 26);
