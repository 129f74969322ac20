#include "platform/prefs/PrefKeys.h"

namespace flume {

// std::to_string writes plain decimal: no leading zeros, a minus sign only for negatives.
std::string PrefKeys::buyItemKey(int k) { return "BuyItem_" + std::to_string(k); }

std::string PrefKeys::levelUnlockKey(int sceneNumber, int levelIndex) {
    return "levels_" + std::to_string(sceneNumber) + "_" + std::to_string(levelIndex);
}

}  // namespace flume
