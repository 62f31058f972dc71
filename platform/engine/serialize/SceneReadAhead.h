#pragma once
#include <atomic>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonLimits.h"
#include "platform/json/JsonParseResult.h"

class Resources;

// What one scene load will read, read and parsed on another thread before the load: the scene
// file, every template it names and those they name, and the files of the assets they name
// ({"<kind>": path}, read ahead into Resources), so the build on the main thread does not wait for
// the disk or the parser. Nothing is logged here: a file that cannot be read ahead is left for the
// load to read and report as it always does. Where there are no threads, it reads when started.
class SceneReadAhead final {
public:
    // Bounds on one read-ahead, far above what the game's scenes need; past them the load reads
    // the rest itself.
    static constexpr std::size_t MAX_DOCUMENTS = 2048;
    static constexpr std::size_t MAX_ASSETS = 8192;

    SceneReadAhead(const Resources& resources, std::string scenePath, std::set<std::string, std::less<>> assetKinds,
                   JsonLimits limits);
    SceneReadAhead(const SceneReadAhead&) = delete;
    SceneReadAhead& operator=(const SceneReadAhead&) = delete;
    // Stops the thread after the file in hand and gives up the assets nobody took.
    ~SceneReadAhead();

    void Start();
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // Once done: the parse of the document at `path` (a resource path as the loader names it),
    // handed over once; null when it was not read ahead.
    std::optional<JsonParseResult> TakeDocument(const std::string& path);

private:
    void Run();
    void Collect(const nlohmann::json& value, std::vector<std::string>& documents);

    const Resources& _resources;
    std::string _scenePath;
    std::set<std::string, std::less<>> _assetKinds;
    JsonLimits _limits;
    std::map<std::string, JsonParseResult> _documents;
    std::set<std::string> _assetSet;
    std::vector<std::string> _assets;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _done{false};
    std::thread _thread;
};
