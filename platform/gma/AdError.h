#pragma once
#include <string>

namespace GoogleMobileAds {

// Why a load or a show failed: a code, a message and the domain that raised it.
class AdError {
public:
    static constexpr const char* DOMAIN = "com.google.android.gms.ads";

    AdError(int code, std::string message) : _code(code), _message(std::move(message)) {}

    int GetCode() const { return _code; }
    const std::string& GetMessage() const { return _message; }
    std::string GetDomain() const { return DOMAIN; }

private:
    int _code;
    std::string _message;
};

}  // namespace GoogleMobileAds
