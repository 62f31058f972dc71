/*
 * Reads a scene's JSON files, and the templates they name, ahead of the build, on a worker thread
 * where the platform has threads. Starting from the scene path, it parses each document, gathers
 * further template and asset paths from it, and finally asks the resources to read the assets
 * ahead. The documents are handed out one by one after the worker has set its done flag.
 */
#include "platform/engine/serialize/SceneReadAhead.h"

#include <utility>

#include "platform/engine/services/Resources.h"
#include "platform/json/JsonReader.h"

SceneReadAhead::SceneReadAhead(const Resources& resources, std::string scenePath, std::set<std::string, std::less<>> assetKinds,
                               JsonLimits limits)
    : _resources(resources), _scenePath(std::move(scenePath)), _assetKinds(std::move(assetKinds)), _limits(limits) {}

SceneReadAhead::~SceneReadAhead() {
    // The flag lets the worker stop between files. The join must come before ForgetReadAhead,
    // because until then the worker may still be using _assets.
    _stopping.store(true, std::memory_order_relaxed);
    if (_thread.joinable()) {
        _thread.join();
    }
    _resources.ForgetReadAhead(_assets);
}

void SceneReadAhead::Start() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    Run();
#else
    _thread = std::thread([this] { Run(); });
#endif
}

std::optional<JsonParseResult> SceneReadAhead::TakeDocument(const std::string& path) {
    // The worker fills _documents without a lock, so the map must not be touched before it is
    // done.
    if (!IsDone()) {
        return std::nullopt;
    }
    auto found = _documents.find(path);
    if (found == _documents.end()) {
        return std::nullopt;
    }
    JsonParseResult taken = std::move(found->second);
    _documents.erase(found);
    return taken;
}

void SceneReadAhead::Run() {
    std::vector<std::string> pending = {_scenePath};
    std::set<std::string> seen = {_scenePath};
    while (!pending.empty() && _documents.size() < MAX_DOCUMENTS && !_stopping.load(std::memory_order_relaxed)) {
        std::string path = std::move(pending.back());
        pending.pop_back();
        std::optional<std::string> text = _resources.LoadTextQuietly(path);
        if (!text) {
            // A missing file is left out without an error; the loader finds that out when it needs
            // the file.
            continue;
        }
        JsonParseResult parsed = JsonReader::Parse(*text, path, _limits);
        if (parsed.Ok()) {
            std::vector<std::string> named;
            Collect(*parsed.value, named);
            for (std::string& document : named) {
                // Each path is queued once, so templates that name each other cannot keep the loop
                // going.
                if (seen.insert(document).second) {
                    pending.push_back(std::move(document));
                }
            }
        }
        // Failed parses are kept too, so the loader can report their error.
        _documents.emplace(std::move(path), std::move(parsed));
    }
    for (const std::string& asset : _assets) {
        if (_stopping.load(std::memory_order_relaxed)) {
            break;
        }
        _resources.ReadAhead(asset);
    }
    // Stored last, with release order, so a thread that sees it with acquire order also sees the
    // finished documents.
    _done.store(true, std::memory_order_release);
}

// Every {"prefab": path} names a template, every {"<asset kind>": path} an asset; both are
// gathered wherever they stand, which may read a little more than the load will use.
void SceneReadAhead::Collect(const nlohmann::json& value, std::vector<std::string>& documents) {
    if (value.is_array()) {
        for (const nlohmann::json& element : value) {
            Collect(element, documents);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    if (auto prefab = value.find("prefab"); prefab != value.end() && prefab->is_string()) {
        documents.push_back(prefab->get<std::string>());
    }
    // The insert stands last, so a path is marked as seen only when it is also added to the list.
    if (value.size() == 1 && value.begin()->is_string() && _assetKinds.contains(value.begin().key()) &&
        _assets.size() < MAX_ASSETS && _assetSet.insert(value.begin()->get<std::string>()).second) {
        _assets.push_back(value.begin()->get<std::string>());
    }
    for (const nlohmann::json& member : value) {
        Collect(member, documents);
    }
}
