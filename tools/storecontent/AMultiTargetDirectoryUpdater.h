#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/StoreId.h"
#include "tools/storecontent/CheckRule.h"

class IContentLog;

// The build step that swaps store-specific files: every store has a source folder named after its
// StoreId member under one root; before a build for one store, every store's files are removed
// from the shared destination and the chosen store's are copied in. Paths are relative to the
// project folder and begin with one of its content folders (ProjectFolders).
class AMultiTargetDirectoryUpdater {
public:
    AMultiTargetDirectoryUpdater(std::filesystem::path projectDir, IContentLog& log);
    virtual ~AMultiTargetDirectoryUpdater() = default;

    virtual std::string DirDst() const = 0;
    virtual std::string DirSrcPlatformRoot() const = 0;
    virtual std::vector<CheckRule> CheckRules() const = 0;
    // The folders a path may begin with; an engine project has only "Assets".
    virtual std::vector<std::string> ProjectFolders() const { return {"Assets"}; }

    // Throws StoreContentError (or DirectoryNotFoundError) with the step's message on failure;
    // what was moved or deleted before stays so.
    void UpdateContentForTarget(StoreId storeId);

    void CheckOnValid(StoreId storeId);
    void ClearTargetFilesFromDestination();
    void CopyDirectory(const std::string& sourceDir, const std::string& destinationDir, bool recursive);
    void CreateDirectoryAndPath(const std::string& directoryPath);
    void CheckAndCreateTargetDirectories();
    void CheckAndFillTargetDirectories();
    static std::vector<std::string> GetPlatformNames();
    std::string GetSourceDir(const std::string& platformName) const;
    // Files and sub-folders under a folder, in pre-order: its files, its folders, then each
    // folder's contents. Links are listed as files and never followed.
    void GetAllNamesRecursively(const std::string& findDirPath, std::vector<std::string>* fileNames,
                                std::vector<std::string>* directoryNames) const;
    std::string ProtectPath(const std::string& unsafePath) const;
    // A file name the engine or the desktop leaves beside content: a whole name or a suffix.
    bool IsGarbage(const std::string& fileName) const;

    // Where changed destination files are kept instead of deleted, under the source root.
    static constexpr const char* KEPT_ASIDE_FOLDER = "KeptAside";
    std::vector<std::string> garbadageFileNamesTemplates = {".DS_Store", ".meta"};

private:
    std::filesystem::path Full(const std::string& projectPath) const;
    std::string StrangePathMessage(const std::string& path) const;
    // True when the destination file is byte for byte one store's copy of that path.
    bool IsSomeStoresCopy(const std::filesystem::path& file, const std::string& relativePath) const;
    void KeepAside(const std::filesystem::path& file, const std::string& relativePath);

    std::filesystem::path _projectDir;
    IContentLog& _log;
};
