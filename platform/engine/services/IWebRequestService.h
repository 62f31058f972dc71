#pragma once
#include <memory>
#include <string>

#include "platform/engine/services/IWebRequest.h"

// Starts web requests.
class IWebRequestService {
public:
    virtual ~IWebRequestService() = default;
    // The request is already running when this returns.
    virtual std::unique_ptr<IWebRequest> Get(const std::string& url) const = 0;
};
