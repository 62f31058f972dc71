#pragma once

class IConsentImplementation;

// What the debug console sees of consent.
class IConsentServiceDebug {
public:
    virtual ~IConsentServiceDebug() = default;
    // Null when none is in use.
    virtual IConsentImplementation* Implementation() = 0;
};
