/*
 * Chooses by the pointer alone; the SDK-backed result keeps a reference to the SDK, which must
 * outlive it.
 */
#include "consent/ConsentImplementation.h"

#include "consent/AdmobConsentImplementation.h"
#include "consent/ConsentService.h"

std::shared_ptr<IConsentImplementation> ConsentImplementation::Create(UmpSdk* sdk) {
    if (sdk == nullptr) {
        return std::make_shared<ConsentService::EditorDummyImplementation>();
    }
    return std::make_shared<AdmobConsentImplementation>(*sdk);
}
