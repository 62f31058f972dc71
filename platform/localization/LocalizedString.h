#pragma once
#include <string>

#include "platform/localization/LocalizationManager.h"

// A text given by its term, translated when it is shown.
struct LocalizedString {
    std::string mTerm;

    LocalizedString() = default;
    LocalizedString(std::string term) : mTerm(std::move(term)) {}

    std::string ToString(const LocalizationManager& localization) const {
        return mTerm.empty() ? std::string() : localization.GetTranslation(mTerm);
    }
    bool operator==(const LocalizedString&) const = default;
};
