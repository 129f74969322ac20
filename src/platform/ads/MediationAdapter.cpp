/*
 * Hands the consent flag straight to the ad network, keeping no copy.
 */
#include "platform/ads/MediationAdapter.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"

namespace flume {

void MediationAdapter::setConsentMetaData(bool consent) { AdsSdk::network().setMediationConsent(consent); }

}  // namespace flume
