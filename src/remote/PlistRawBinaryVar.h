#pragma once
// The record of one game-data slot in the game-data store.

#include <string>
#include <vector>

struct PlistRawBinaryVar {
    std::string version = "V0.0";
    std::vector<std::string> plistTargets;
    std::vector<std::string> plistTargets2;
    std::vector<std::string> kitchenUpgradePrices;
    std::vector<std::string> productUpgradePrices;
};
