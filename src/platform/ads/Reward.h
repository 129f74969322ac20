#pragma once
// What a rewarded ad pays when the player has watched enough of it.
#include <string>

namespace flume {

struct Reward {
    std::string type = "coins";
    double amount = 10;
};

}  // namespace flume
