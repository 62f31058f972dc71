#pragma once
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/services/IHostingPage.h"

// The desktop has no page: each function the game calls is logged the first time, and never answered.
class NoHostingPage final : public IHostingPage {
public:
    bool IsPresent() const override { return false; }
    void CallFunction(std::string_view name) override;

private:
    std::set<std::string, std::less<>> _logged;
};
