/*
 * Turns scene and template JSON into detached trees of objects. A document is parsed, or taken
 * from a background read, and a build for that one file then works in two passes: it first creates
 * the objects and their components while queuing the component entries, then fills the queued
 * fields, so a reference can point to an object that stands later in the file. A template instance
 * makes the loader build and store that template first, which can recurse into further templates.
 * Nested loads share one object count and one set of templates in progress, which bound size and
 * stop cycles. Failures travel as LoadError and are logged at the outer entry points.
 */
#include "platform/engine/serialize/SceneFileLoader.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/AssetLoaders.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/IReferenceSource.h"
#include "platform/engine/serialize/JsonFieldReader.h"
#include "platform/engine/serialize/LoadError.h"
#include "platform/engine/serialize/SceneReadAhead.h"
#include "platform/engine/services/Resources.h"
#include "platform/json/JsonReader.h"

namespace {

using Json = nlohmann::json;

const std::set<std::string> OBJECT_KEYS = {"name", "active", "layer", "transform", "components", "children", "prefab"};
// AddComponents reads these two itself, so the strict check in FillFields has to let them pass
// although no field takes them.
const std::set<std::string> COMPONENT_RESERVED_KEYS = {"type", "enabled"};
constexpr std::size_t MAX_SCENE_FILE_BYTES = 16 * 1024 * 1024;
// BuildObject calls itself for each level of 'children', so a bound on JSON nesting also bounds
// that recursion.
constexpr int MAX_SCENE_FILE_DEPTH = 64;

JsonLimits SceneFileLimits() {
    JsonLimits limits;
    limits.maxBytes = MAX_SCENE_FILE_BYTES;
    limits.maxDepth = MAX_SCENE_FILE_DEPTH;
    return limits;
}

}  // namespace

// The objects of one file being built, and the fields still to fill once every object exists.
class SceneFileLoader::FileBuild final : public IReferenceSource {
public:
    FileBuild(SceneFileLoader& loader, std::string source) : _loader(loader), _source(std::move(source)) {}

    std::unique_ptr<SceneObject> BuildObject(const Json& node, const std::string& parentPath) {
        if (!node.is_object()) {
            Fail(parentPath, "an object must be a JSON object");
        }
        // Created before the keys are checked because the path in later messages needs the
        // object's name, which an instance may take from its template.
        std::unique_ptr<SceneObject> object = CreateObject(node, parentPath);
        std::string path = parentPath.empty() ? object->Name() : parentPath + "/" + object->Name();
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!OBJECT_KEYS.contains(it.key())) {
                Fail(path, "unknown key '" + it.key() + "'");
            }
        }
        ApplyObjectSettings(node, *object, path);
        // An instance already has components from its template, so the last argument tells
        // AddComponents to look for those before it creates new ones.
        if (const auto components = node.find("components"); components != node.end()) {
            AddComponents(*components, *object, path, node.contains("prefab"));
        }
        if (const auto children = node.find("children"); children != node.end()) {
            if (!children->is_array()) {
                Fail(path, "'children' must be an array");
            }
            for (const Json& child : *children) {
                // On an instance these children are added beside the ones copied from the
                // template; they are not matched against them by name.
                _loader._world.AddChild(BuildObject(child, path), *object);
            }
        }
        return object;
    }

    void AddRoot(SceneObject& root) { _roots.push_back(&root); }

    // Second pass, run once the roots are registered. Resolving a prefab reference here may load
    // another template, but that load has its own FileBuild, so this list does not change while it
    // is walked.
    void FillFields() {
        for (const Pending& pending : _pending) {
            JsonFieldReader reader(*pending.json, JsonFieldReader::Mode::Strict, this);
            try {
                pending.component->VisitFields(reader);
                reader.CheckAllKeysUsed(COMPONENT_RESERVED_KEYS);
            } catch (const LoadError& error) {
                Fail(pending.objectPath, std::string(pending.component->TypeName()) + ": " + error.what());
            }
        }
        // Bindings name operations of their targets, which are known once every reference is set.
        for (const Pending& pending : _pending) {
            std::vector<std::string> problems;
            pending.component->CheckBindings(problems);
            if (!problems.empty()) {
                Fail(pending.objectPath, std::string(pending.component->TypeName()) + ": " + problems.front());
            }
        }
    }

    // Finds the object first, by path in this file or as a stored template, then lets PickTarget
    // choose the object itself or one of its components. When both keys hold text, 'ref' wins.
    Object* ResolveReference(const Json& value, bool (*accepts)(Object*), std::string_view targetName) override {
        if (!value.is_object()) {
            throw LoadError("a reference must be null, {\"ref\": path} or {\"prefab\": path}");
        }
        SceneObject* target = nullptr;
        std::string described;
        if (auto ref = value.find("ref"); ref != value.end() && ref->is_string()) {
            described = ref->get<std::string>();
            target = FindByPath(described);
            if (target == nullptr) {
                throw LoadError("reference '" + described + "' names no object of this file");
            }
        } else if (auto prefab = value.find("prefab"); prefab != value.end() && prefab->is_string()) {
            described = prefab->get<std::string>();
            target = &_loader.RequireTemplate(described);
        } else {
            throw LoadError("a reference needs a text 'ref' or 'prefab'");
        }
        return PickTarget(*target, value, accepts, described, targetName);
    }

    std::shared_ptr<const void> ResolveAsset(const Json& value, std::string_view kind, std::type_index type) override {
        // The kind must be the only key. For kind "sprite", {"sprite": "a"} is accepted, while
        // {"sprite": "a", "x": 1} gives end() and is refused below.
        auto path = value.is_object() && value.size() == 1 ? value.find(std::string(kind)) : value.end();
        if (path == value.end() || !path->is_string()) {
            throw LoadError("an asset must be null or {\"" + std::string(kind) + "\": resource path}");
        }
        if (_loader._assets == nullptr) {
            throw LoadError("assets of kind '" + std::string(kind) + "' cannot be loaded here");
        }
        return _loader._assets->Load(kind, type, path->get<std::string>());
    }

private:
    // A component entry waiting for the second pass. Both pointers are borrowed: the JSON document
    // and the built objects must stay alive and in place until FillFields returns.
    struct Pending {
        Component* component;
        const Json* json;
        std::string objectPath;
    };

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& message) const {
        throw LoadError(_source + ": object '" + objectPath + "': " + message);
    }

    // Makes either a copy of a template or a new named object, and counts it before it exists, so
    // a load over the bound stops before the memory is used. Errors carry the parent's path, since
    // this object has none yet.
    std::unique_ptr<SceneObject> CreateObject(const Json& node, const std::string& parentPath) {
        auto name = node.find("name");
        if (name != node.end() && !name->is_string()) {
            Fail(parentPath, "'name' must be text");
        }
        if (auto prefab = node.find("prefab"); prefab != node.end()) {
            if (!prefab->is_string()) {
                Fail(parentPath, "'prefab' must be a resource path");
            }
            std::unique_ptr<SceneObject> copy;
            try {
                const std::string& templatePath = prefab->get_ref<const std::string&>();
                SceneObject& original = _loader.RequireTemplate(templatePath);
                // The first use of a template counts twice: its objects when it is built, then
                // again for the copy. A template of 5 plain objects that is not stored yet adds 5
                // + 5 = 10, and each later instance adds 5.
                _loader.CountCreated(_loader.TemplateSize(templatePath, original), "an instance of " + templatePath);
                copy = _loader._world.CloneDetached(original);
            } catch (const LoadError& error) {
                // Wraps the inner message, so a fault deep in a template reads as a chain: the
                // scene and object that asked for it, then the template and its own object.
                Fail(parentPath, error.what());
            }
            if (name != node.end()) {
                copy->SetName(name->get<std::string>());
            }
            return copy;
        }
        if (name == node.end() || name->get_ref<const std::string&>().empty()) {
            Fail(parentPath, "an object needs a 'name'");
        }
        try {
            _loader.CountCreated(1, "the object '" + name->get<std::string>() + "'");
        } catch (const LoadError& error) {
            Fail(parentPath, error.what());
        }
        return _loader._world.CreateDetached(name->get<std::string>());
    }

    // Absent keys leave the object as it is, so an instance keeps the values of its template
    // unless the node overrides them.
    void ApplyObjectSettings(const Json& node, SceneObject& object, const std::string& path) {
        if (auto active = node.find("active"); active != node.end()) {
            if (!active->is_boolean()) {
                Fail(path, "'active' must be true or false");
            }
            object.SetActive(active->get<bool>());
        }
        if (auto layer = node.find("layer"); layer != node.end()) {
            // The range is checked as long long before the value is narrowed to int. Otherwise
            // 4294967296 could narrow to 0 and pass as a valid layer. A fraction such as 3.0 is
            // not an integer here and is refused.
            if (!layer->is_number_integer() || layer->get<long long>() < 0 ||
                layer->get<long long>() >= LayerTable::LAYER_COUNT) {
                Fail(path, "'layer' must be a layer number from 0 to 31");
            }
            object.SetLayer(layer->get<int>());
        }
        if (auto transform = node.find("transform"); transform != node.end()) {
            // The transform is filled at once, not queued, and gets no reference source, because
            // it does not wait for other objects.
            JsonFieldReader reader(*transform, JsonFieldReader::Mode::Strict, nullptr);
            try {
                if (!transform->is_object()) {
                    // Thrown inside the try so that the message gets the same "Transform: " prefix
                    // and object path as a field error.
                    throw LoadError("'transform' must be an object");
                }
                object.GetTransform().VisitFields(reader);
                reader.CheckAllKeysUsed();
            } catch (const LoadError& error) {
                Fail(path, std::string("Transform: ") + error.what());
            }
        }
    }

    // Finds or creates the component for each entry and sets 'enabled' now; the remaining fields
    // wait in _pending. On an instance, two entries of one type both reach the first component of
    // that type, while on a plain object each entry creates its own.
    void AddComponents(const Json& components, SceneObject& object, const std::string& path, bool fromTemplate) {
        if (!components.is_array()) {
            Fail(path, "'components' must be an array");
        }
        for (const Json& entry : components) {
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                Fail(path, "each component needs a text 'type'");
            }
            const auto& typeName = type->get_ref<const std::string&>();
            Component* component = fromTemplate ? FindExisting(object, typeName) : nullptr;
            if (component == nullptr) {
                std::unique_ptr<Component> created = _loader._types.Create(typeName);
                if (created == nullptr) {
                    Fail(path, "unknown component type '" + typeName + "'");
                }
                component = &object.AddComponent(std::move(created));
            }
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                if (!enabled->is_boolean()) {
                    Fail(path, typeName + ": 'enabled' must be true or false");
                }
                component->SetEnabled(enabled->get<bool>());
            }
            // Keeps the address of the entry inside the document, not a copy, so the document must
            // not be changed during the build.
            _pending.push_back({component, &entry, path});
        }
    }

    // Component entries of a template instance change the instance's own component of that type.
    static Component* FindExisting(SceneObject& object, const std::string& typeName) {
        // The first component of the type wins. The object's own transform is passed over, as it
        // is set through the 'transform' key.
        for (const auto& component : object.Components()) {
            if (component->TypeName() == typeName && component.get() != &object.GetTransform()) {
                return component.get();
            }
        }
        return nullptr;
    }

    // Splits at the first slash only: "Canvas/Bar/Fill" looks for a root "Canvas" and hands
    // "Bar/Fill" to FindChild. When roots share a name, the search goes on to the next one if the
    // first lacks the child.
    SceneObject* FindByPath(const std::string& path) const {
        std::size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (SceneObject* root : _roots) {
            if (root->Name() != rootName) {
                continue;
            }
            if (slash == std::string::npos) {
                return root;
            }
            if (SceneObject* found = root->FindChild(std::string_view(path).substr(slash + 1))) {
                return found;
            }
        }
        return nullptr;
    }

    static Object* PickTarget(SceneObject& target, const Json& value, bool (*accepts)(Object*), const std::string& described,
                              std::string_view targetName) {
        std::string wanted;
        if (auto component = value.find("component"); component != value.end()) {
            if (!component->is_string()) {
                throw LoadError("'component' must be a type name");
            }
            wanted = component->get<std::string>();
        }
        // Without a 'component' the object itself is tried first, then its components in order,
        // and the first one the field accepts is taken. With {"ref": "Canvas/Bar", "component":
        // "Image"} the object is skipped and only components named "Image" are offered.
        if (wanted.empty() && accepts(&target)) {
            return &target;
        }
        for (const auto& component : target.Components()) {
            if ((wanted.empty() || component->TypeName() == wanted) && accepts(component.get())) {
                return component.get();
            }
        }
        throw LoadError("'" + described + "' has no " + (wanted.empty() ? std::string(targetName) : wanted) +
                        " that this field can hold");
    }

    SceneFileLoader& _loader;
    std::string _source;
    // Borrowed pointers to finished roots. They stay valid when the caller's vector grows, because
    // the vector moves the unique_ptrs and not the objects.
    std::vector<SceneObject*> _roots;
    std::vector<Pending> _pending;
};

// A scene whose files are read on another thread; once they are in, the build runs in one step on
// the main thread (the frame after the read finished, so a read without threads gets a frame of
// its own).
class SceneFileLoader::BackgroundBuild final : public ISceneBuild {
public:
    // _readAhead is built from _name, so _name must stay declared before it in the class. Where
    // there are no threads, Start does the whole read inside this constructor.
    BackgroundBuild(SceneFileLoader& loader, World& world, std::string name)
        : _loader(loader),
          _world(world),
          _name(std::move(name)),
          _readAhead(loader._resources, "Scenes/" + _name,
                     loader._assets != nullptr ? loader._assets->Kinds() : std::set<std::string, std::less<>>(),
                     SceneFileLimits()) {
        _readAhead.Start();
    }

    // Polled until it returns true. The first call always returns false, even when the read is
    // already done. True means finished, not successful: after an error the roots are empty and
    // BuildScene has logged the reason.
    bool Advance() override {
        if (!_startedFrameOver) {
            _startedFrameOver = true;
            return false;
        }
        if (!_readAhead.IsDone()) {
            return false;
        }
        // Set only around the build, so that ReadDocument takes the parsed files from here. It is
        // cleared afterwards because the read-ahead belongs to this build and goes away with it,
        // while the loader lives on.
        _loader._readAhead = &_readAhead;
        _roots = _loader.BuildScene(_world, _name);
        _loader._readAhead = nullptr;
        return true;
    }

    std::optional<std::vector<std::unique_ptr<SceneObject>>> TakeRoots() override { return std::move(_roots); }

private:
    SceneFileLoader& _loader;
    World& _world;
    std::string _name;
    SceneReadAhead _readAhead;
    bool _startedFrameOver = false;
    std::optional<std::vector<std::unique_ptr<SceneObject>>> _roots;
};

// Marks one load: the outermost scope starts the count of objects afresh.
class SceneFileLoader::LoadScope final {
public:
    explicit LoadScope(SceneFileLoader& loader) : _loader(loader) {
        // ParseScene opens a scope and BuildSceneDocument another, as does each template built on
        // the way. Only the step from 0 to 1 resets the count, so inner loads keep adding to the
        // outer total.
        if (_loader._loadDepth++ == 0) {
            _loader._createdInLoad = 0;
        }
    }
    // A copy would lower the depth in its destructor without ever having raised it.
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
    ~LoadScope() { --_loader._loadDepth; }

private:
    SceneFileLoader& _loader;
};

SceneFileLoader::SceneFileLoader(World& world, const Resources& resources, const ComponentTypeRegistry& types)
    : _world(world), _resources(resources), _types(types) {}

std::size_t SceneFileLoader::TemplateSize(const std::string& path, const SceneObject& root) {
    // The size is remembered by path after the first count, so this relies on a stored template
    // keeping the same number of objects.
    auto [entry, added] = _templateSizes.try_emplace(path, 0);
    if (added) {
        // Walks the tree with its own stack instead of recursion. A root with two children, one of
        // which has a child, counts 4.
        std::vector<const SceneObject*> pending = {&root};
        while (!pending.empty()) {
            const SceneObject* object = pending.back();
            pending.pop_back();
            ++entry->second;
            for (const auto& child : object->Children()) {
                pending.push_back(child.get());
            }
        }
    }
    return entry->second;
}

void SceneFileLoader::CountCreated(std::size_t count, const std::string& what) {
    // Compares with what is left rather than adding first, so a huge count cannot overflow. With
    // 19990 created, 10 are left: 10 passes and 11 throws. The min keeps the unsigned subtraction
    // from wrapping below zero.
    if (count > MAX_OBJECTS_PER_LOAD - std::min(_createdInLoad, MAX_OBJECTS_PER_LOAD)) {
        throw LoadError(what + " would take the load over " + std::to_string(MAX_OBJECTS_PER_LOAD) + " objects");
    }
    _createdInLoad += count;
}

Json SceneFileLoader::ParseJson(std::string_view text, const std::string& source) const {
    JsonParseResult parsed = JsonReader::Parse(text, source, SceneFileLimits());
    if (!parsed.Ok()) {
        throw LoadError(parsed.error);
    }
    return std::move(*parsed.value);
}

std::optional<Json> SceneFileLoader::ReadDocument(const std::string& path) {
    if (_readAhead != nullptr) {
        // Nothing here only means the file was not read ahead or was already taken, so the normal
        // read below decides whether it exists. A parse error found in the background is thrown
        // now, as a direct read would do.
        if (std::optional<JsonParseResult> parsed = _readAhead->TakeDocument(path)) {
            if (!parsed->Ok()) {
                throw LoadError(parsed->error);
            }
            return std::move(*parsed->value);
        }
    }
    std::optional<std::string> text = _resources.LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    return ParseJson(*text, path);
}

std::vector<std::unique_ptr<SceneObject>> SceneFileLoader::ParseScene(std::string_view text, const std::string& source) {
    LoadScope scope(*this);
    return BuildSceneDocument(ParseJson(text, source), source);
}

// The document is borrowed by the build's queue and must outlive this call. If anything throws,
// the roots built so far are destroyed with the local vector.
std::vector<std::unique_ptr<SceneObject>> SceneFileLoader::BuildSceneDocument(const Json& document, const std::string& source) {
    LoadScope scope(*this);
    auto roots = document.is_object() ? document.find("roots") : document.end();
    if (roots == document.end() || !roots->is_array()) {
        throw LoadError(source + ": a scene file is an object with a 'roots' array");
    }
    FileBuild build(*this, source);
    std::vector<std::unique_ptr<SceneObject>> built;
    for (const Json& node : *roots) {
        built.push_back(build.BuildObject(node, ""));
        build.AddRoot(*built.back());
    }
    // Must follow the loop: a field in the first root may name an object under the last one, and
    // FindByPath sees only registered roots.
    build.FillFields();
    return built;
}

std::unique_ptr<SceneObject> SceneFileLoader::ParseTemplate(std::string_view text, const std::string& source) {
    LoadScope scope(*this);
    return BuildTemplateDocument(ParseJson(text, source), source);
}

std::unique_ptr<SceneObject> SceneFileLoader::BuildTemplateDocument(const Json& document, const std::string& source) {
    LoadScope scope(*this);
    FileBuild build(*this, source);
    std::unique_ptr<SceneObject> root = build.BuildObject(document, "");
    build.AddRoot(*root);
    build.FillFields();
    return root;
}

std::optional<std::vector<std::unique_ptr<SceneObject>>> SceneFileLoader::BuildScene(World& world, const std::string& name) {
    (void)world;
    // The objects are made in the world given to the constructor; the argument is not used.
    std::string path = "Scenes/" + name;
    try {
        std::optional<Json> document = ReadDocument(path);
        if (!document) {
            Log::Error("Scene '" + name + "': no file " + path + " in the resource folder");
            return std::nullopt;
        }
        return BuildSceneDocument(*document, path);
    } catch (const LoadError& error) {
        Log::Error(error.what());
        return std::nullopt;
    }
}

std::unique_ptr<ISceneBuild> SceneFileLoader::BeginSceneBuild(World& world, const std::string& name) {
    // The build keeps a reference to this loader, so the loader must outlive it.
    return std::make_unique<BackgroundBuild>(*this, world, name);
}

SceneObject* SceneFileLoader::LoadTemplate(const std::string& path) {
    try {
        return &RequireTemplate(path);
    } catch (const LoadError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

// Returns the stored template or builds and stores it. The check for a stored one comes first, so
// the cycle and depth limits apply only to templates that still have to be built.
SceneObject& SceneFileLoader::RequireTemplate(const std::string& path) {
    if (SceneObject* loaded = _world.FindTemplate(path)) {
        return *loaded;
    }
    // A template is stored only after its fields are filled, so if A uses B and B uses A, the
    // second request for A finds it here. A field that refers to its own template's path ends the
    // same way.
    if (_templatesInProgress.contains(path)) {
        throw LoadError(path + ": the template contains itself");
    }
    // With 32 templates in progress, a 33rd nested one is refused.
    if (_templatesInProgress.size() >= static_cast<std::size_t>(MAX_TEMPLATE_DEPTH)) {
        throw LoadError(path + ": templates nest deeper than " + std::to_string(MAX_TEMPLATE_DEPTH) + " levels here");
    }
    std::optional<Json> document = ReadDocument(path);
    if (!document) {
        throw LoadError("no template " + path + " in the resource folder");
    }
    _templatesInProgress.insert(path);
    try {
        std::unique_ptr<SceneObject> root = BuildTemplateDocument(*document, path);
        _templatesInProgress.erase(path);
        return _world.StoreTemplate(path, std::move(root));
    } catch (...) {
        // Without this, a later attempt to load the same path would be reported as a template
        // containing itself.
        _templatesInProgress.erase(path);
        throw;
    }
}
