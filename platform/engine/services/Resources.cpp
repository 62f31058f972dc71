/*
 * Turns resource names, usually given without an extension, into files under one root folder and
 * reads them. A name is first checked as text, then looked up on disk, and the match is resolved
 * through symbolic links to make sure it still lies under the root. Text lookups try a fixed list
 * of extensions, while other lookups list the folder and take the best match. Files can also be
 * read ahead into a store guarded by a mutex, from which ReadLocated takes them.
 */
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/services/RegularFileReader.h"
#include "platform/json/Utf8.h"

namespace {

namespace fs = std::filesystem;

// The order is a priority, used both by LocateText and by RankOf.
constexpr std::array<std::string_view, 3> KNOWN_EXTENSIONS = {".json", ".txt", ".bytes"};

void LogRefused(std::string_view path, std::string_view reason) {
    Log::Error("Resources: refused path '" + Utf8::Printable(path) + "': " + std::string(reason));
}

// Follows symbolic links, so a link to a file outside the root also answers true. That is why
// matches still go through Confined.
bool IsRegularFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// Compares whole path components, not characters: /data/res contains /data/res/a.txt but not
// /data/resource/a.txt. Both paths must already be canonical, or links could hide where they lead.
bool IsWithin(const fs::path& root, const fs::path& file) {
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end();
}

// Lower ranks win: the known extensions in their order, then any other extension by name, then
// the bare name.
std::size_t RankOf(std::string_view name, std::string_view stem) {
    if (name.size() == stem.size()) {
        return KNOWN_EXTENSIONS.size() + 1;
    }
    std::string_view extension = name.substr(stem.size());
    // An extension not in the list makes find return the end, which gives rank 3. That is behind
    // the known ones at 0 to 2 and ahead of the bare name at 4.
    auto known = std::find(KNOWN_EXTENSIONS.begin(), KNOWN_EXTENSIONS.end(), extension);
    return static_cast<std::size_t>(known - KNOWN_EXTENSIONS.begin());
}

// The stem itself, or the stem plus "." and one extension without further dots.
bool MatchesStem(std::string_view name, std::string_view stem) {
    if (name == stem) {
        return true;
    }
    // Needs a dot and at least one character after the stem. For "hero", the name "hero.png"
    // matches, while "hero.", "hero2.png" and "hero.old.png" do not.
    if (!name.starts_with(stem) || name.size() < stem.size() + 2 || name[stem.size()] != '.') {
        return false;
    }
    return name.substr(stem.size() + 1).find('.') == std::string_view::npos;
}

// Null, with a logged error, when the file cannot be read in full.
template <class Buffer>
std::optional<Buffer> ReadWhole(std::string_view path, const fs::path& file,
                                RegularFileReader::Result<Buffer> (*read)(const fs::path&, std::size_t)) {
    RegularFileReader::Result<Buffer> result = read(file, Resources::MAX_FILE_BYTES);
    if (!result.Ok()) {
        Log::Error("Resources: '" + file.string() + "' for '" + Utf8::Printable(path) + "' " + result.reason);
        return std::nullopt;
    }
    return std::move(result.content);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)), _readAhead(std::make_shared<ReadAheadStore>()) {}

const std::filesystem::path& Resources::Root() const { return _root; }

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    std::optional<fs::path> file = LocateText(path, true);
    return file ? ReadWhole<std::string>(path, *file, &RegularFileReader::ReadText) : std::nullopt;
}

std::optional<std::string> Resources::LoadTextQuietly(std::string_view path) const {
    std::optional<fs::path> file = LocateText(path, false);
    if (!file) {
        return std::nullopt;
    }
    // Reads directly instead of through ReadWhole, which would log a failure.
    RegularFileReader::Result<std::string> result = RegularFileReader::ReadText(*file, MAX_FILE_BYTES);
    return result.Ok() ? std::optional(std::move(result.content)) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
    std::optional<fs::path> file = Locate(path);
    return file ? ReadWhole<std::vector<std::uint8_t>>(path, *file, &RegularFileReader::ReadBytes) : std::nullopt;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const { return Locate(path, true); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, bool report) const {
    if (!CheckPath(path, report)) {
        return std::nullopt;
    }
    // Joining is sound only after CheckPath: an absolute path on the right would replace the root
    // altogether.
    fs::path wanted = _root / fs::path(path);
    if (!ConfinedFolder(path, wanted.parent_path(), report)) {
        return std::nullopt;
    }
    std::optional<fs::path> found = FindWithAnyExtension(wanted);
    // The folder passed its check above, but the file in it may itself be a link leading
    // elsewhere.
    return found ? Confined(path, *found, report) : std::nullopt;
}

// A file that is merely absent is not logged, but a refused path is, since this Locate reports.
bool Resources::Exists(std::string_view path) const { return Locate(path).has_value(); }

Resources::LocatedBytes Resources::ReadLocated(std::string_view path, std::size_t maxBytes) const {
    LocatedBytes result;
    {
        std::lock_guard lock(_readAhead->mutex);
        auto ahead = _readAhead->files.find(path);
        // An entry larger than the caller's bound stays in the store, and the file is read from
        // disk under that bound instead.
        if (ahead != _readAhead->files.end() && ahead->second.bytes.size() <= maxBytes) {
            result.file = std::move(ahead->second.located);
            result.read.status = RegularFileReader::Status::Read;
            result.read.content = std::move(ahead->second.bytes);
            // The contents were moved out, so the entry has to go. A second call for the same path
            // reads from disk.
            _readAhead->files.erase(ahead);
            return result;
        }
    }
    result.file = Locate(path);
    if (result.file) {
        result.read = RegularFileReader::ReadBytes(*result.file, maxBytes);
    }
    return result;
}

// Holds the lock only around the store, not during the disk work, so a slow read does not block
// ReadLocated on other threads. Failures are silent here, as ReadLocated will look for the file
// again and meet them itself.
void Resources::ReadAhead(std::string_view path) const {
    {
        std::lock_guard lock(_readAhead->mutex);
        if (_readAhead->files.contains(path)) {
            return;
        }
    }
    std::optional<fs::path> file = Locate(path, false);
    if (!file) {
        return;
    }
    RegularFileReader::Result<std::vector<std::uint8_t>> read = RegularFileReader::ReadBytes(*file, MAX_FILE_BYTES);
    if (!read.Ok()) {
        return;
    }
    std::lock_guard lock(_readAhead->mutex);
    // Another thread may have stored the same path while this one was reading; try_emplace then
    // keeps the earlier entry.
    _readAhead->files.try_emplace(std::string(path), ReadAheadStore::File{std::move(*file), std::move(read.content)});
}

// Frees contents that were read ahead but not claimed. Paths without an entry are ignored.
void Resources::ForgetReadAhead(const std::vector<std::string>& paths) const {
    std::lock_guard lock(_readAhead->mutex);
    for (const std::string& path : paths) {
        _readAhead->files.erase(path);
    }
}

// Returns names that can be passed back to the load methods: levels/a.json listed with folder
// "levels" and extension ".json" becomes "levels/a". A missing folder gives an empty list without
// a log line.
std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> found;
    if (!CheckPath(folder, true)) {
        return found;
    }
    fs::path directory = _root / fs::path(folder);
    if (!ConfinedFolder(folder, directory, true)) {
        return found;
    }
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        // The size test drops a file called just ".json", which would leave an empty name.
        if (name.size() <= extension.size() || !name.ends_with(extension) || !IsRegularFile(entries->path())) {
            continue;
        }
        std::string path = std::string(folder) + "/" + name.substr(0, name.size() - extension.size());
        if (Confined(path, entries->path(), true)) {
            found.push_back(std::move(path));
        }
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Judges the text alone and does not touch the disk. Links are dealt with later by Confined and
// ConfinedFolder.
bool Resources::IsSafeRelativePath(std::string_view path, std::string* reason) {
    auto refuse = [reason](const char* why) {
        if (reason != nullptr) {
            *reason = why;
        }
        return false;
    };
    if (path.empty()) {
        return refuse("the path is empty");
    }
    // File functions of the system stop at a NUL, so they would open a shorter name than the one
    // checked here.
    if (path.find('\0') != std::string_view::npos) {
        return refuse("it contains a NUL character");
    }
    if (path.find('\\') != std::string_view::npos) {
        return refuse("it contains a backslash; use '/'");
    }
    if (path.front() == '/') {
        return refuse("it is absolute; paths are relative to the resource folder");
    }
    std::size_t start = 0;
    // The `<=` matters for a trailing slash: for "a/" the second round starts at 2, the size,
    // finds an empty segment and refuses it.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view segment = path.substr(start, end - start);
        if (segment == "..") {
            return refuse("it contains '..'");
        }
        if (segment.empty() || segment == ".") {
            return refuse("it contains an empty or '.' segment");
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::LocateText(std::string_view path, bool report) const {
    if (!CheckPath(path, report)) {
        return std::nullopt;
    }
    fs::path wanted = _root / fs::path(path);
    // The first regular file decides, even if Confined then refuses it. With both a.json and a.txt
    // present, "a" means a.json.
    for (std::string_view extension : KNOWN_EXTENSIONS) {
        fs::path candidate = wanted;
        // Appends rather than replaces, so "v1.2" becomes "v1.2.json" and keeps its own dot.
        candidate += extension;
        if (IsRegularFile(candidate)) {
            return Confined(path, candidate, report);
        }
    }
    return IsRegularFile(wanted) ? Confined(path, wanted, report) : std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindWithAnyExtension(const std::filesystem::path& wanted) const {
    std::string stem = wanted.filename().string();
    std::error_code error;
    fs::directory_iterator entries(wanted.parent_path(), error);
    std::optional<std::pair<std::size_t, std::string>> best;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (!MatchesStem(name, stem) || !IsRegularFile(entries->path())) {
            continue;
        }
        std::pair<std::size_t, std::string> ranked(RankOf(name, stem), name);
        // Pairs compare by rank and then by name, so hero.ogg beats hero.png whatever order the
        // folder is listed in.
        if (!best || ranked < *best) {
            best = std::move(ranked);
        }
    }
    return best ? std::optional(wanted.parent_path() / best->second) : std::nullopt;
}

std::optional<std::filesystem::path> Resources::Confined(std::string_view path, const std::filesystem::path& found,
                                                         bool report) const {
    std::error_code error;
    fs::path root = fs::canonical(_root, error);
    // Skipped after a failure, since a successful second call would clear the error from the
    // first.
    fs::path file = error ? fs::path() : fs::canonical(found, error);
    if (error) {
        if (report) {
            LogRefused(path, "cannot resolve '" + found.string() + "': " + error.message());
        }
        return std::nullopt;
    }
    if (!IsWithin(root, file)) {
        if (report) {
            LogRefused(path, "'" + found.string() + "' leads to '" + file.string() + "', outside the resource folder");
        }
        return std::nullopt;
    }
    // Returns the path as it was found, not the resolved one, which serves only for the check.
    return found;
}

// Checked before the folder is listed, so that names in a folder outside are never read.
bool Resources::ConfinedFolder(std::string_view path, const std::filesystem::path& folder, bool report) const {
    std::error_code error;
    // A missing folder is an ordinary miss and is not logged, even when `report` is set.
    if (!fs::is_directory(folder, error)) {
        return false;
    }
    fs::path root = fs::canonical(_root, error);
    fs::path resolved = error ? fs::path() : fs::canonical(folder, error);
    if (error) {
        if (report) {
            LogRefused(path, "cannot resolve '" + folder.string() + "': " + error.message());
        }
        return false;
    }
    if (!IsWithin(root, resolved)) {
        if (report) {
            LogRefused(path, "'" + folder.string() + "' leads to '" + resolved.string() + "', outside the resource folder");
        }
        return false;
    }
    return true;
}

bool Resources::CheckPath(std::string_view path, bool report) const {
    std::string reason;
    if (IsSafeRelativePath(path, &reason)) {
        return true;
    }
    if (report) {
        LogRefused(path, reason);
    }
    return false;
}
