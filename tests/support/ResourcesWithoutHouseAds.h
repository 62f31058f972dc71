#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace dressup_test {

// A copy of the shipped resources under `folder` whose game promotes no app, so that no ad source
// is ever ready and flows that wait for an ad take their no-ad path. Answers the copy's root.
inline std::filesystem::path ResourcesWithoutHouseAds(const std::filesystem::path& folder) {
    std::filesystem::path root = folder / "resources";
    std::filesystem::copy(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources", root,
                          std::filesystem::copy_options::recursive);
    std::filesystem::path config = root / "AppConfig" / "com.tavira.orbel.json";
    std::ifstream in(config);
    nlohmann::json app = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    in.close();
    app["CrossPromoConfig"]["AvailableCrossPromos"] = nlohmann::json::object();
    std::ofstream(config) << app.dump(2);
    return root;
}

}  // namespace dressup_test
