#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/services/IHostingPage.h"

namespace dressup_test {

// A page that only remembers which of its functions the game called.
class RecordingHostingPage final : public IHostingPage {
public:
    bool IsPresent() const override { return present; }
    void CallFunction(std::string_view name) override { calls.emplace_back(name); }

    bool present = true;
    std::vector<std::string> calls;
};

}  // namespace dressup_test
