#pragma once
#include <filesystem>

// The browser build's data folder (preferences, the saved ad priority file, consent): an in-memory
// folder backed by the page's IndexedDB. It is read back once before the game starts, and written
// back within a frame of any change to it, so a reload right after a change finds it. The page
// sees each finished write-back as a "dressup-saved" event on its window.
class BrowserStorage final {
public:
    enum class State { Loading, Ready, Failed };

    // Mounts the folder and starts reading it back.
    explicit BrowserStorage(const std::filesystem::path& folder);
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Failed leaves an empty folder that is never written back: the game still runs, unsaved.
    State GetState() const;
    // Once a frame: starts a write-back when a file of the folder changed since the last one began
    // (one at a time; a change during a write-back is written after it).
    void PersistChanges();
};
