#pragma once
#include <string>
#include <vector>

// Language codes kept out of localization work.
class LocalizationIgnore final {
public:
    LocalizationIgnore() = delete;

    static const std::vector<std::string>& List() {
        static const std::vector<std::string> codes = {"ko"};
        return codes;
    }
};
