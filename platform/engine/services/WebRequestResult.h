/*
 * Gives the outcome of a web request its type and a printable name.
 */
#pragma once
#include <string_view>

// How a web request ended; InProgress until it has.
enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// Without a default case, compilers can warn about an enumerator that has no text; a value outside
// the enumerators gives "Unknown".
constexpr std::string_view ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}
