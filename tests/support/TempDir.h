/*
 * Gives a test its own empty directory, created in the constructor and deleted in the destructor.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace dressup_test {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // The process id separates programs running side by side and the counter separates objects
        // within one: the second object of process 812 gets dressup-test-812-1.
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("dressup-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a leftover under the same name is cleared first.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing from the destructor.
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace dressup_test

using dressup_test::TempDir;
