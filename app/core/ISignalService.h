#pragma once

class ISignalService {
public:
    virtual ~ISignalService() = default;
    // True when the internet is reachable in any way (carrier data or local network).
    virtual bool IsSignalExists() const = 0;
};
