#pragma once
#include <stdexcept>
#include <string>

// A file from outside the code that cannot be read as asked; the message names where.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
