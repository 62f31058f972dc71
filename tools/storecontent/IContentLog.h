#pragma once
#include <string_view>

// Where the content switcher reports what it did: the editor log of an engine, a terminal here.
class IContentLog {
public:
    virtual ~IContentLog() = default;
    virtual void Info(std::string_view message) = 0;
    // The engine's editor log shows these in red.
    virtual void Warning(std::string_view message) = 0;
};
