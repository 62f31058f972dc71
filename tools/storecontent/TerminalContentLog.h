#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/storecontent/IContentLog.h"

// Reports on the terminal: progress on stdout, warnings on stderr, in red when stderr is a terminal.
class TerminalContentLog final : public IContentLog {
public:
    explicit TerminalContentLog(bool colour) : _colour(colour) {}

    void Info(std::string_view message) override {
        std::fprintf(stdout, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    void Warning(std::string_view message) override {
        std::fprintf(stderr, "%s%.*s%s\n", _colour ? "\033[31m" : "", static_cast<int>(message.size()), message.data(),
                     _colour ? "\033[0m" : "");
    }

private:
    bool _colour;
};
