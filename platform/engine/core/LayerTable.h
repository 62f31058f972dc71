/*
 * Keeps the layer names in a fixed array where the index is the layer number and an empty string
 * marks an unnamed slot. Lookup by name scans upwards, so the lowest index wins when two layers
 * share a name.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

// The project's named layers (32, as in the engine's project settings).
class LayerTable final {
public:
    static constexpr int LAYER_COUNT = 32;

    LayerTable() {
        _names[0] = "Default";
        _names[1] = "TransparentFX";
        _names[2] = "Ignore Raycast";
        _names[4] = "Water";
        _names[5] = "UI";
    }

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const {
        for (int i = 0; i < LAYER_COUNT; ++i) {
            if (!_names[i].empty() && _names[i] == name) {
                return i;
            }
        }
        return -1;
    }
    // at() throws std::out_of_range outside 0 to 31; a negative index becomes a huge size_t and is
    // caught too.
    const std::string& LayerToName(int layer) const { return _names.at(static_cast<std::size_t>(layer)); }
    void SetName(int layer, std::string name) { _names.at(static_cast<std::size_t>(layer)) = std::move(name); }

private:
    std::array<std::string, LAYER_COUNT> _names;
};
