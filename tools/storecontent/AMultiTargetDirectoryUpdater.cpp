/*
 * Refreshes the destination folder with the content of one store. UpdateContentForTarget checks
 * and creates folders, clears what earlier runs copied, and then copies the chosen store's folder
 * in. The order matters because CopyDirectory refuses to overwrite, so the clearing step has to
 * make room first. A destination file that differs from every store's version is moved aside, not
 * deleted. Paths travel as project-relative text with '/' separators, and Full turns them into
 * real ones at the file system calls.
 */
#include "tools/storecontent/AMultiTargetDirectoryUpdater.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "tools/storecontent/IContentLog.h"
#include "tools/storecontent/StoreContentError.h"

namespace fs = std::filesystem;

namespace {

// Looks at the entry itself, so a link with a missing target still counts as present; following
// the link would report nothing there.
bool IsListedEntry(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool IsFileOrLink(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    return fs::is_regular_file(status) || fs::is_symlink(status);
}

// A link to a folder is not a real directory, which keeps the recursive walks from leaving the
// tree or running in a circle.
bool IsRealDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// A link equals only another link with the same target path, whatever the targets contain. For
// files the sizes are compared first, so files of different length are never read.
bool SameContent(const fs::path& a, const fs::path& b) {
    std::error_code error;
    bool aLink = fs::is_symlink(fs::symlink_status(a, error));
    bool bLink = fs::is_symlink(fs::symlink_status(b, error));
    if (aLink || bLink) {
        return aLink && bLink && fs::read_symlink(a, error) == fs::read_symlink(b, error);
    }
    return fs::file_size(a, error) == fs::file_size(b, error) && ReadBytes(a) == ReadBytes(b);
}

// Entries of one folder in name order, so runs list the same way on every machine.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return a.path().filename() < b.path().filename();
    });
    return entries;
}

}  // namespace

AMultiTargetDirectoryUpdater::AMultiTargetDirectoryUpdater(fs::path projectDir, IContentLog& log)
    : _projectDir(std::move(projectDir)), _log(log) {}

// The path must be relative: joining with an absolute one would discard the project folder.
fs::path AMultiTargetDirectoryUpdater::Full(const std::string& projectPath) const { return _projectDir / projectPath; }

// CheckOnValid runs before the clearing, so when it throws, neither the clearing nor the copy
// takes place.
void AMultiTargetDirectoryUpdater::UpdateContentForTarget(StoreId storeId) {
    std::string source = GetSourceDir(std::string(EnumName(storeId)));
    CheckOnValid(storeId);
    ClearTargetFilesFromDestination();
    CopyDirectory(source, DirDst(), true);
}

// Creates the destination and the store folders, runs the fill step of each rule, and then the
// check before build only for the chosen store's rules. Throws if that store had no folder when
// the call began.
void AMultiTargetDirectoryUpdater::CheckOnValid(StoreId storeId) {
    std::string source = GetSourceDir(std::string(EnumName(storeId)));
    // Judged before the folders are made: a store that had none fails this run, and the empty
    // folder made for it lets the next run pass.
    bool sourceExisted = !EnumName(storeId).empty() && IsRealDirectory(Full(source));
    CreateDirectoryAndPath(DirDst());
    CheckAndCreateTargetDirectories();
    CheckAndFillTargetDirectories();
    if (!sourceExisted) {
        throw StoreContentError("You are not have a dir '" + source + "'! Please create it and put service files if it needs!");
    }
    for (const CheckRule& rule : CheckRules()) {
        if (rule.storeId == storeId) {
            rule.CheckBeforeBuild(Full(source).string(), _log);
        }
    }
}

// Lists the allowed roots in the message: folders a, b and c read as 'a', 'b' or 'c'.
std::string AMultiTargetDirectoryUpdater::StrangePathMessage(const std::string& path) const {
    std::string roots;
    std::vector<std::string> folders = ProjectFolders();
    for (std::size_t i = 0; i < folders.size(); ++i) {
        roots += (i == 0 ? "'" : i + 1 == folders.size() ? " or '" : ", '") + folders[i] + "'";
    }
    return "Yu try to create dir with strange path '" + path + "'! Must have one sub dir and begins from " + roots + "!";
}

// Creates the path level by level below the project folder. It needs at least two parts, the first
// of them from ProjectFolders, so a mistyped path doesn't start a new folder in the project root.
void AMultiTargetDirectoryUpdater::CreateDirectoryAndPath(const std::string& directoryPath) {
    std::vector<std::string> parts;
    std::stringstream stream(directoryPath);
    for (std::string part; std::getline(stream, part, '/');) {
        parts.push_back(part);
    }
    std::vector<std::string> folders = ProjectFolders();
    if (parts.size() < 2 || std::find(folders.begin(), folders.end(), parts[0]) == folders.end()) {
        throw StoreContentError(StrangePathMessage(directoryPath));
    }
    fs::path prefix = _projectDir;
    for (const std::string& part : parts) {
        if (part.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        // Refused because ".." would lead back out of the root that the first part was checked
        // against.
        if (part == "." || part == "..") {
            throw StoreContentError(StrangePathMessage(directoryPath));
        }
        prefix /= part;
        // A folder that already exists is no error here, so the walk passes through existing
        // levels.
        fs::create_directory(prefix);
    }
}

// The enum is the list of stores: a new member gets its source folder on the next run. Members
// called default or none, in any letter case, have no folder.
std::vector<std::string> AMultiTargetDirectoryUpdater::GetPlatformNames() {
    std::vector<std::string> names;
    for (const auto& [name, value] : EnumMembers<StoreId>()) {
        std::string lower(name);
        // The unsigned char parameter matters, as std::tolower is undefined for negative char
        // values.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower != "default" && lower != "none") {
            names.emplace_back(name);
        }
    }
    return names;
}

std::string AMultiTargetDirectoryUpdater::GetSourceDir(const std::string& platformName) const {
    return DirSrcPlatformRoot() + "/" + platformName;
}

void AMultiTargetDirectoryUpdater::CheckAndCreateTargetDirectories() {
    for (const std::string& name : GetPlatformNames()) {
        if (!IsRealDirectory(Full(GetSourceDir(name)))) {
            CreateDirectoryAndPath(GetSourceDir(name));
        }
    }
}

// Runs the rules of all stores, not just the chosen one. The callback lets a rule ask whether a
// file is merely a copy of some store's file at the same relative path.
void AMultiTargetDirectoryUpdater::CheckAndFillTargetDirectories() {
    for (const CheckRule& rule : CheckRules()) {
        auto isOtherStoresCopy = [this](const fs::path& file, const std::string& name) { return IsSomeStoresCopy(file, name); };
        rule.CheckAndFill(Full(GetSourceDir(std::string(EnumName(rule.storeId)))).string(), Full(DirDst()).string(), _log,
                          isOtherStoresCopy);
    }
}

// Cuts a path down to the part that starts at a project folder, at the leftmost match. With a
// folder Data, "C:\game\Data\x.txt" becomes "C:/game/Data/x.txt", the match is at index 7, and the
// result is "Data/x.txt". A miss is npos, the largest value, so min prefers any real match.
std::string AMultiTargetDirectoryUpdater::ProtectPath(const std::string& unsafePath) const {
    std::string path = unsafePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::size_t cut = std::string::npos;
    for (const std::string& folder : ProjectFolders()) {
        cut = std::min(cut, path.find("/" + folder + "/"));
    }
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Either output may be null if it isn't wanted. A level's folders are added before the walk goes
// down into them, so a parent always stands ahead of its children; the clearing step relies on
// that order.
void AMultiTargetDirectoryUpdater::GetAllNamesRecursively(const std::string& findDirPath, std::vector<std::string>* fileNames,
                                                          std::vector<std::string>* directoryNames) const {
    std::vector<std::string> subDirectories;
    for (const fs::directory_entry& entry : SortedEntries(Full(findDirPath))) {
        // Only the separators are normalised: cutting at a content folder's name would misread a
        // store's own sub-folder that happens to share it.
        std::string path = findDirPath + "/" + entry.path().filename().string();
        std::replace(path.begin(), path.end(), '\\', '/');
        if (IsRealDirectory(entry.path())) {
            subDirectories.push_back(path);
        } else if (fileNames != nullptr) {
            fileNames->push_back(path);
        }
    }
    if (directoryNames != nullptr) {
        directoryNames->insert(directoryNames->end(), subDirectories.begin(), subDirectories.end());
    }
    for (const std::string& subDirectory : subDirectories) {
        GetAllNamesRecursively(subDirectory, fileNames, directoryNames);
    }
}

bool AMultiTargetDirectoryUpdater::IsGarbage(const std::string& fileName) const {
    return std::any_of(garbadageFileNamesTemplates.begin(), garbadageFileNamesTemplates.end(),
                       [&fileName](const std::string& fragment) { return fileName.ends_with(fragment); });
}

// Asks every store, because the destination may still hold the files of whichever store was copied
// last.
bool AMultiTargetDirectoryUpdater::IsSomeStoresCopy(const fs::path& file, const std::string& relativePath) const {
    for (const std::string& name : GetPlatformNames()) {
        fs::path copy = Full(GetSourceDir(name) + "/" + relativePath);
        if (IsFileOrLink(copy) && SameContent(file, copy)) {
            return true;
        }
    }
    return false;
}

// Saves an edit made in the destination from being lost in the clearing. A name already taken gets
// a number: "a.txt", then "a.txt.1", then "a.txt.2".
void AMultiTargetDirectoryUpdater::KeepAside(const fs::path& file, const std::string& relativePath) {
    std::string kept = DirSrcPlatformRoot() + "/" + KEPT_ASIDE_FOLDER + "/" + relativePath;
    std::string target = kept;
    for (int copy = 1; IsListedEntry(Full(target)); ++copy) {
        target = kept + "." + std::to_string(copy);
    }
    fs::create_directories(Full(target).parent_path());
    fs::rename(file, Full(target));
    _log.Warning("file '" + DirDst() + "/" + relativePath + "' was changed since it was copied; it is kept as '" + target + "'");
}

// Works in three passes: store files, garbage files, empty folders. The first touches only paths
// that some store has, so other files stay unless their name counts as garbage.
void AMultiTargetDirectoryUpdater::ClearTargetFilesFromDestination() {
    // A set, because several stores may have the same path and the file is gone after it is
    // handled once.
    std::set<std::string> storeFiles;
    for (const std::string& name : GetPlatformNames()) {
        std::string source = GetSourceDir(name);
        if (!IsRealDirectory(Full(source))) {
            continue;
        }
        std::vector<std::string> files;
        GetAllNamesRecursively(source, &files, nullptr);
        for (const std::string& file : files) {
            // Strips the folder and its slash: with source "Root/A", "Root/A/img/x.png" gives
            // "img/x.png".
            storeFiles.insert(file.substr(source.size() + 1));
        }
    }
    for (const std::string& relativePath : storeFiles) {
        fs::path file = Full(DirDst() + "/" + relativePath);
        if (!IsFileOrLink(file)) {
            continue;
        }
        if (IsSomeStoresCopy(file, relativePath)) {
            fs::remove(file);
        } else {
            KeepAside(file, relativePath);
        }
    }
    std::vector<std::string> files;
    std::vector<std::string> directories;
    GetAllNamesRecursively(DirDst(), &files, &directories);
    for (const std::string& file : files) {
        if (IsGarbage(fs::path(file).filename().string())) {
            fs::remove(Full(file));
        }
    }
    // Reversed, children come before their parents, so a folder that held only empty folders is
    // itself empty when its turn comes.
    std::reverse(directories.begin(), directories.end());
    for (const std::string& directory : directories) {
        if (fs::is_empty(Full(directory))) {
            fs::remove(Full(directory));
        }
    }
}

void AMultiTargetDirectoryUpdater::CopyDirectory(const std::string& sourceDir, const std::string& destinationDir,
                                                 bool recursive) {
    fs::path source = Full(sourceDir);
    if (!IsRealDirectory(source)) {
        throw DirectoryNotFoundError("Source directory not found: " + fs::absolute(source).string());
    }
    fs::path destination = Full(destinationDir);
    fs::create_directories(destination);
    std::vector<std::string> subDirectories;
    for (const fs::directory_entry& entry : SortedEntries(source)) {
        std::string name = entry.path().filename().string();
        fs::path target = destination / name;
        if (IsRealDirectory(entry.path())) {
            subDirectories.push_back(name);
            continue;
        }
        // A target still there after the clearing, such as a folder of the same name that wasn't
        // empty, stops the run instead of being replaced.
        if (IsListedEntry(target)) {
            throw StoreContentError("Cannot copy '" + sourceDir + "/" + name + "': '" + destinationDir + "/" + name +
                                    "' already exists");
        }
        // Links are copied as links, so SameContent can recognise the copy by its target on a
        // later run.
        if (fs::is_symlink(entry.symlink_status())) {
            fs::copy_symlink(entry.path(), target);
        } else {
            fs::copy_file(entry.path(), target);
        }
    }
    if (!recursive) {
        return;
    }
    for (const std::string& name : subDirectories) {
        CopyDirectory(sourceDir + "/" + name, destinationDir + "/" + name, true);
    }
}
