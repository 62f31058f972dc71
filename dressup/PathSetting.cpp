/*
 * Cuts an asset path down to a resource path in place, editing the caller's string.
 */
#include "dressup/PathSetting.h"

namespace {
void EraseAll(std::string& text, std::string_view part) {
    // The search resumes at the same spot because erasing moves the rest of the text there; `part`
    // must not be empty, or it would match forever.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}
}  // namespace

void PathSetting::Reflect(FieldVisitor& fields) {
    fields.Field("iconPathFind", iconPathFind);
    fields.Field("iconsPathsReply", iconsPathsReply);
}

bool PathSetting::MakeImageResourcePath(std::string& path, std::string_view resFol) {
    std::size_t at = resFol.empty() ? std::string::npos : path.find(resFol);
    if (at == std::string::npos) {
        return false;
    }
    // "Assets/Resources/ItemIcons/hat.png" becomes "ItemIcons/hat.png" here and "ItemIcons/hat"
    // below.
    path.erase(0, at + resFol.size());
    EraseAll(path, ".png");
    EraseAll(path, ".jpg");
    return true;
}
