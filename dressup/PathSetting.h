#pragma once
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"

// Where item pictures live, for editor tooling, and the rewrite of an asset path into a
// resource-folder path.
class PathSetting final : public Component {
    COMPONENT(PathSetting, Component)

public:
    static constexpr std::string_view resFolder = "Resources/";

    std::string iconPathFind = "Resources/ItemSprites";
    std::string iconsPathsReply = "ItemIcons/";

    // Keeps what follows the first `resFol` and drops every ".png" and then every ".jpg". A path
    // without `resFol` is left as it is and answers false.
    static bool MakeImageResourcePath(std::string& path, std::string_view resFol = resFolder);

protected:
    void Reflect(FieldVisitor& fields);
};
