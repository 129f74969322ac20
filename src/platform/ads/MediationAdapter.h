#pragma once
// The adapter of the second network that the SDK mediates. It takes the player's consent to
// personalised ads as meta-data; the network records each call.
namespace flume {

class MediationAdapter {
public:
    static void setConsentMetaData(bool consent);
};

}  // namespace flume
