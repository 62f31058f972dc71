/*
 * Shared helpers for the service tests: a temporary folder and an error log capture that clean up
 * when they go out of scope, and functions that write and read whole files. Both classes do their
 * setup in the constructor and undo it in the destructor, so a test that returns early still
 * leaves nothing behind.
 */
#pragma once
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"

// A fresh directory per test under the system temp folder, removed afterwards.
class ScopedTempDirectory final {
public:
    ScopedTempDirectory() {
        // This is null outside a running test, so an object of this class must be created in a
        // test or its fixture.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running side by side apart. A second object in the
        // same test would get the same path and empty the first one's folder.
        std::string name =
            std::string("dressup-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(::getpid());
        // Parameterized tests have '/' in their names; replacing it keeps the name a single path
        // component.
        for (char& c : name) {
            c = (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
        }
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScopedTempDirectory() {
        // The overload with an error code is used so that a failed removal does not throw from the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScopedTempDirectory(const ScopedTempDirectory&) = delete;
    ScopedTempDirectory& operator=(const ScopedTempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Collects the error lines logged while it lives.
class ErrorLogCapture final {
public:
    ErrorLogCapture() {
        // The listener holds this object's address, so it must be removed on destruction, and the
        // class cannot be copied.
        _token = Log::AddListener([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) {
                _errors.emplace_back(message);
            }
        });
    }
    ~ErrorLogCapture() { Log::RemoveListener(_token); }
    ErrorLogCapture(const ErrorLogCapture&) = delete;
    ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return _errors; }
    bool AnyContains(std::string_view part) const {
        for (const std::string& error : _errors) {
            if (error.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    int _token = 0;
    std::vector<std::string> _errors;
};

inline void WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends and other bytes exactly as given, and an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be opened reads as an empty string, so this does not tell missing from empty.
inline std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
