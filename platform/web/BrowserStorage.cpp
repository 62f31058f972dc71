/*
 * Keeps a folder of Emscripten's in-memory file system in step with IndexedDB through IDBFS. The
 * constructor mounts the folder and starts an asynchronous read, whose end moves the state from 0
 * to 1 or to -1. From state 1 on, each persist compares a signature of the folder with the one
 * taken at the last write and starts a write-back only when they differ.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, dressup_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    // Every file's path, time and size: any write, rename or removal changes it.
    const signature = () => {
        const parts = [];
        const walk = (at) => {
            const node = FS.lookupPath(at).node;
            parts.push(at + ":" + node.timestamp + ":" + (node.usedBytes || 0));
            if (FS.isDir(node.mode)) {
                FS.readdir(at).filter(name => name !== "." && name !== "..").sort().forEach(name => walk(at + "/" + name));
            }
        };
        walk(path);
        return parts.join("|");
    };
    const storage = Module.dressupStorage = {state : 0, syncing : false, again : false, written : "", saved : 0};
    storage.persist = () => {
        if (storage.state !== 1) {
            // Until the read-back has succeeded the folder may lack the stored files, and writing
            // it back would delete them from IndexedDB.
            return;
        }
        if (storage.syncing) {
            // Calls during a write-back collapse into one flag: three of them lead to one more
            // pass, which writes nothing if the signature is unchanged.
            storage.again = true;
            return;
        }
        const now = signature();
        if (now === storage.written) {
            return;
        }
        storage.written = now;
        storage.syncing = true;
        FS.syncfs(false, error => {
            storage.syncing = false;
            if (error) {
                console.error("Saving the game's data failed:", error);
                // Forgets the signature taken before the failed write, so the next persist call
                // tries again even if no file changed since.
                storage.written = "";
            } else {
                storage.saved += 1;
                window.dispatchEvent(new CustomEvent("dressup-saved", {detail : {saved : storage.saved}}));
            }
            if (storage.again) {
                // The signature was taken before the write began, so a file changed meanwhile
                // differs from it and is written now.
                storage.again = false;
                storage.persist();
            }
        });
    };
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, error => {
        if (error) {
            console.error("Reading the game's saved data failed:", error);
            storage.state = -1;
            return;
        }
        storage.written = signature();
        storage.state = 1;
    });
    // A last chance when the tab is hidden or closed; what the browser lets finish, it keeps.
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") {
            storage.persist();
        }
    });
});
// clang-format on

// clang-format off
EM_JS(int, dressup_storage_state, (), { return Module.dressupStorage ? Module.dressupStorage.state : -1; });
// clang-format on

// clang-format off
EM_JS(void, dressup_storage_persist, (), {
    if (Module.dressupStorage) {
        Module.dressupStorage.persist();
    }
});
// clang-format on

BrowserStorage::BrowserStorage(const std::filesystem::path& folder) { dressup_storage_mount(folder.c_str()); }

BrowserStorage::State BrowserStorage::GetState() const {
    switch (dressup_storage_state()) {
        case 0: return State::Loading;
        case 1: return State::Ready;
        default: return State::Failed;
    }
}

void BrowserStorage::PersistChanges() { dressup_storage_persist(); }
