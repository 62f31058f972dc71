#pragma once
#include <stdexcept>

// A check of the content switcher failed; the build step stops with its message.
class StoreContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The source folder to copy from does not exist.
class DirectoryNotFoundError : public StoreContentError {
public:
    using StoreContentError::StoreContentError;
};
