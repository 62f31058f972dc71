#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

// Loaders of assets named by resource path in scene files ({"sprite": "Sprites/Items/hat"}), one
// per asset kind. A loader logs its own failures and answers empty; the field then holds nothing.
class AssetLoaders final {
public:
    using Loader = std::function<std::shared_ptr<const void>(const std::string& path)>;

    template <class T>
    void Register(std::function<std::shared_ptr<const T>(const std::string& path)> loader) {
        _loaders.insert_or_assign(std::string(T::ASSET_KIND),
                                  Entry{std::type_index(typeid(T)), [loader = std::move(loader)](const std::string& path) {
                                            return std::shared_ptr<const void>(loader(path));
                                        }});
    }

    bool Has(std::string_view kind) const { return _loaders.find(kind) != _loaders.end(); }
    std::set<std::string, std::less<>> Kinds() const {
        std::set<std::string, std::less<>> kinds;
        for (const auto& entry : _loaders) {
            kinds.insert(entry.first);
        }
        return kinds;
    }
    // Throws LoadError when no loader of `kind` producing `type` is registered.
    std::shared_ptr<const void> Load(std::string_view kind, std::type_index type, const std::string& path) const;

private:
    struct Entry {
        std::type_index type;
        Loader load;
    };
    std::map<std::string, Entry, std::less<>> _loaders;
};
