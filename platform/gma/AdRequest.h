/*
 * Carries the options of one ad load. A Builder gathers extras and keywords, and Build copies them
 * into a request that offers only read access.
 */
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

namespace GoogleMobileAds {

// What one load asks for: keywords and network extras ("npa", "max_ad_content_rating", ...).
class AdRequest final {
public:
    class Builder final {
    public:
        Builder& AddExtra(std::string key, std::string value) {
            // A repeated key keeps the last value, whereas a repeated keyword below is simply
            // ignored by the set.
            _extras[std::move(key)] = std::move(value);
            return *this;
        }
        Builder& AddKeyword(std::string keyword) {
            _keywords.insert(std::move(keyword));
            return *this;
        }
        AdRequest Build() const;

    private:
        std::map<std::string, std::string> _extras;
        std::set<std::string> _keywords;
    };

    const std::map<std::string, std::string>& Extras() const { return _extras; }
    const std::set<std::string>& Keywords() const { return _keywords; }
    // Tells a missing key (nullopt) from one stored with an empty value.
    std::optional<std::string> Extra(const std::string& key) const {
        auto found = _extras.find(key);
        return found == _extras.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    std::map<std::string, std::string> _extras;
    std::set<std::string> _keywords;
};

// Defined after the class because AdRequest is still incomplete inside Builder. It copies instead
// of moving, so one builder can make several requests.
inline AdRequest AdRequest::Builder::Build() const {
    AdRequest request;
    request._extras = _extras;
    request._keywords = _keywords;
    return request;
}

}  // namespace GoogleMobileAds
