#pragma once
#include <stdexcept>

// A broken wiring contract: a missing binding, a cycle, a template without the bound component.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
