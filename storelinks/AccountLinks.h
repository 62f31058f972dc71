#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "app/core/AccountId.h"

// The Google Play publisher search link of each of the maker's five accounts.
class AccountLinks final {
public:
    static constexpr const char* SEARCH_PREFIX = "market://search?q=pub:";
    static constexpr std::array<std::string_view, 5> PUBLISHER_NAMES = {"Tavira Games", "Tavira Kids", "Tavira Studio",
                                                                        "Tavira Play", "Tavira Family Games"};

    // Throws std::out_of_range for an account outside the table.
    static const std::string& GetLinkOf(AccountId accountId);
    // SEARCH_PREFIX followed by the name with every space written as "+".
    static std::string SearchLinkOf(std::string_view publisherName);

private:
    static const std::map<AccountId, std::string>& Links();
};
