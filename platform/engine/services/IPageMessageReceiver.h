#pragma once
#include <string_view>

#include "platform/engine/services/PageValue.h"

// A component that the hosting page can address by its object's name, as a browser build's page
// sends messages to scene objects.
class IPageMessageReceiver {
public:
    virtual ~IPageMessageReceiver() = default;
    // False when this component has no entry point of that name.
    virtual bool ReceivePageMessage(std::string_view entryPoint, const PageValue& value) = 0;
};
