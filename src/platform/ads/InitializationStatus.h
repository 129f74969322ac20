#pragma once
// Handed to the SDK's initialisation-complete handler: the state of each mediated adapter.
#include <map>
#include <string>

namespace flume {

struct InitializationStatus {
    enum class AdapterState { NotReady, Ready };
    std::map<std::string, AdapterState> adapters;
};

}  // namespace flume
