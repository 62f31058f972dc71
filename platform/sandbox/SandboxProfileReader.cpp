/*
 * Looks up values by dotted path and checks their type and range. The public reads go through
 * Find, directly or by way of another read, and report trouble through Fail, which keeps the first
 * message only. A failed read returns a usable fallback, so a caller must look at Ok or Error
 * before relying on the values. The JSON root is held by reference and must outlive the reader.
 */
#include "platform/sandbox/SandboxProfileReader.h"

#include <cmath>

namespace {

// Escaping to ASCII means the cut at 60 cannot split a character, and the replace handler keeps
// invalid UTF-8 from throwing.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t MAX_SHOWN = 60;
    return text.size() > MAX_SHOWN ? text.substr(0, MAX_SHOWN) + "…" : text;
}

// Whole bounds are printed without a fraction, so 600.0 reads as 600 while 0.5 stays 0.5.
std::string Bound(double value) {
    if (value == static_cast<double>(static_cast<long long>(value))) {
        return std::to_string(static_cast<long long>(value));
    }
    return Shown(nlohmann::json(value));
}

std::string Join(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

}  // namespace

// Walks one key per dot: "ads.rewarded.errors.0.code" enters three objects, takes element 0 of the
// list, then its code. An empty path gives the root.
const nlohmann::json* SandboxProfileReader::Find(std::string_view path) {
    const nlohmann::json* node = &_root;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t dot = path.find('.', start);
        std::string key(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // Fewer than nine digits keeps std::stoul within range, and the size test comes before the
        // element is touched.
        if (node->is_array() && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 9 &&
            std::stoul(key) < node->size()) {
            node = &(*node)[std::stoul(key)];
        } else if (node->is_object() && node->contains(key)) {
            node = &(*node)[key];
        } else {
            Fail(path, "missing");
            return nullptr;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return node;
}

void SandboxProfileReader::Fail(std::string_view path, const std::string& what) {
    if (_error.empty()) {
        _error = _source + ": " + (path.empty() ? std::string("(top)") : std::string(path)) + ": " + what;
    }
}

// An unknown key is recorded but the object is still returned, so a non-null result does not mean
// that Ok holds.
const nlohmann::json* SandboxProfileReader::Object(std::string_view path, std::initializer_list<std::string_view> allowed) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return nullptr;
    }
    if (!node->is_object()) {
        Fail(path, "expected an object, found " + Shown(*node));
        return nullptr;
    }
    for (const auto& [key, value] : node->items()) {
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            Fail(Join(path, key), "unknown key");
        }
    }
    return node;
}

// Both bounds are allowed. The fallback is the low bound, not the profile struct's default, so a
// missing fill reads as 0 rather than 1.
double SandboxProfileReader::Number(std::string_view path, double low, double high) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return low;
    }
    if (!node->is_number() || !std::isfinite(node->get<double>()) || node->get<double>() < low || node->get<double>() > high) {
        Fail(path, "expected a number from " + Bound(low) + " to " + Bound(high) + ", found " + Shown(*node));
        return low;
    }
    return node->get<double>();
}

int SandboxProfileReader::Integer(std::string_view path) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return 0;
    }
    // A value such as 3.0 is refused too, because the JSON library stores it as a floating-point
    // number.
    if (!node->is_number_integer() || node->get<long long>() < INT32_MIN || node->get<long long>() > INT32_MAX) {
        Fail(path, "expected a whole number, found " + Shown(*node));
        return 0;
    }
    return node->get<int>();
}

bool SandboxProfileReader::Bool(std::string_view path) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return false;
    }
    if (!node->is_boolean()) {
        Fail(path, "expected true or false, found " + Shown(*node));
        return false;
    }
    return node->get<bool>();
}

std::string SandboxProfileReader::Text(std::string_view path) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return {};
    }
    if (!node->is_string()) {
        Fail(path, "expected a text, found " + Shown(*node));
        return {};
    }
    return node->get<std::string>();
}

// Text answers an empty string after recording a missing or mistyped value, which then normally
// matches no choice and falls through to the first one.
std::string SandboxProfileReader::Choice(std::string_view path, std::initializer_list<std::string_view> choices) {
    std::string value = Text(path);
    std::string listed;
    for (std::string_view choice : choices) {
        if (value == choice) {
            return value;
        }
        listed += (listed.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
    }
    // After an earlier problem Fail would drop this message, so it is not built.
    if (Ok()) {
        Fail(path, "expected one of " + listed + ", found " + Shown(nlohmann::json(value)));
    }
    return choices.size() > 0 ? std::string(*choices.begin()) : std::string();
}

std::pair<double, double> SandboxProfileReader::Range(std::string_view path) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return {0.0, 0.0};
    }
    // The elements are looked at only once the node is known to be a list of two.
    bool good = node->is_array() && node->size() == 2 && (*node)[0].is_number() && (*node)[1].is_number();
    double low = good ? (*node)[0].get<double>() : 0.0;
    double high = good ? (*node)[1].get<double>() : 0.0;
    constexpr double MAX_SECONDS = 3600.0;
    // The comparisons are written negated so that a NaN fails them as well. For [2, 1] the test
    // high >= low is false, so the answer is {0, 0} with an error.
    if (!good || !(low >= 0.0) || !(high >= low) || !(high <= MAX_SECONDS)) {
        Fail(path, "expected [low, high] seconds with 0 <= low <= high <= 3600, found " + Shown(*node));
        return {0.0, 0.0};
    }
    return {low, high};
}

// Both keys are required; if the node is not an object, the result is code 0 with an empty
// message.
SandboxError SandboxProfileReader::Failure(std::string_view path) {
    if (Object(path, {"code", "message"}) == nullptr) {
        return {};
    }
    return SandboxError{Integer(Join(path, "code")), Text(Join(path, "message"))};
}

// The result is never empty, even on failure, so a caller can pick an element without checking.
std::vector<SandboxError> SandboxProfileReader::Failures(std::string_view path) {
    const nlohmann::json* node = Find(path);
    if (node == nullptr) {
        return {SandboxError{}};
    }
    if (!node->is_array() || node->empty()) {
        Fail(path, "expected a list of at least one {\"code\", \"message\"}, found " + Shown(*node));
        return {SandboxError{}};
    }
    std::vector<SandboxError> failures;
    for (std::size_t i = 0; i < node->size(); ++i) {
        // The index becomes a path part, so a bad second entry is reported under a path such as
        // "ads.rewarded.errors.1".
        failures.push_back(Failure(std::string(path) + "." + std::to_string(i)));
    }
    return failures;
}
