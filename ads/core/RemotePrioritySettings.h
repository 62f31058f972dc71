#pragma once
#include <string>

#include "ads/core/RemotePriorityUriProvider.h"

// Where this run downloads the priority file from; a tester may point it at a server of their own.
struct RemotePrioritySettings {
    std::string serverUri = std::string(RemotePriorityUriProvider::ServerUri);
};
