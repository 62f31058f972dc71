#pragma once
#include <string>

#include "platform/engine/services/WebRequestResult.h"

// One GET in flight. The main thread polls IsDone each frame; the other getters are meaningful
// once it answers true. Destroying an unfinished request abandons it.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;
    virtual const std::string& Url() const = 0;
    virtual bool IsDone() const = 0;
    virtual WebRequestResult Result() const = 0;
    // The last HTTP status seen, 0 when no answer came.
    virtual long ResponseCode() const = 0;
    virtual const std::string& Text() const = 0;
    virtual const std::string& Error() const = 0;
};
