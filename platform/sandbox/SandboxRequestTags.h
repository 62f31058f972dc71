#pragma once
#include <string>

// The tags an ad request carries, shown on the test ad so a tester can see what was asked for.
struct SandboxRequestTags {
    bool childDirected = false;
    std::string maxAdContentRating;  // "G", "PG", …; empty when not set
    bool nonPersonalised = false;
    // The network has a child-directed tag, so a request without it is shown as such.
    bool hasChildDirectedTag = false;

    bool operator==(const SandboxRequestTags&) const = default;
};
