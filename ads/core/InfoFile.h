#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The remote priority file: the PriorityIds of the sources to use, most preferred first.
struct InfoFile {
    static constexpr std::size_t MAX_BYTES = 64 * 1024;
    static constexpr int MAX_DEPTH = 16;

    std::vector<std::string> AdsPriority;

    // False, with `error` saying why and where, unless `json` is an object whose "ads_priority" is
    // an array of strings; `priorityFile` is then left as it was. `source` names the text.
    static bool TryParse(std::string_view json, InfoFile& priorityFile, std::string* error = nullptr,
                         std::string_view source = "priority file");
};
