/*
 * Builds the search link of each publisher name on first use and then serves them from one shared
 * table.
 */
#include "storelinks/AccountLinks.h"

#include <stdexcept>

std::string AccountLinks::SearchLinkOf(std::string_view publisherName) {
    std::string link = SEARCH_PREFIX;
    for (char c : publisherName) {
        link += c == ' ' ? '+' : c;
    }
    return link;
}

const std::map<AccountId, std::string>& AccountLinks::Links() {
    static const std::map<AccountId, std::string> links = [] {
        std::map<AccountId, std::string> table;
        // A name's position is its account's number: moving a name from index 1 to index 2 gives
        // its link to account 2, so the order must match AccountId.
        for (std::size_t i = 0; i < PUBLISHER_NAMES.size(); ++i) {
            table[static_cast<AccountId>(i)] = SearchLinkOf(PUBLISHER_NAMES[i]);
        }
        return table;
    }();
    return links;
}

const std::string& AccountLinks::GetLinkOf(AccountId accountId) {
    auto found = Links().find(accountId);
    if (found == Links().end()) {
        throw std::out_of_range("AccountLinks: no publisher account " + std::to_string(static_cast<int>(accountId)));
    }
    return found->second;
}
