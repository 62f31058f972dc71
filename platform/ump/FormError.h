#pragma once
#include <string>

// A failure of the consent SDK: an error code and a message.
struct FormError {
    int errorCode = 0;
    std::string message;
};
