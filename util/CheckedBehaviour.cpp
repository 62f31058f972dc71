/*
 * Links, checks and initialises a component from its reflected fields. InitCheckedBehaviour first
 * fills the AutoLink fields from components on the same object, then logs fields left empty, zero,
 * negative or null, and then runs the same steps on checked components below it and on those its
 * fields refer to. The isInitialized flag ends this recursion. Each step collects the fields anew
 * through a LevelCollector, which remembers the class level that declared each one. Problems are
 * logged and do not stop the initialisation.
 */
#include "util/CheckedBehaviour.h"

#include <set>
#include <typeindex>

#include "platform/engine/core/FloatText.h"
#include "platform/engine/core/Log.h"

namespace {

struct LevelFields {
    std::string name;
    std::vector<std::pair<std::type_index, std::string>> required;
};

struct VisitedField {
    std::size_t level;
    FieldInfo info;
    FieldValue value;
};

// Gathers every field with the class level that declares it.
class LevelCollector final : public FieldVisitor {
public:
    // Opens the level that the following RequireComponent and Visit calls belong to. It must come
    // first: without a level, back() has no element and levels.size() - 1 wraps around.
    void BeginLevel(std::string_view className) override { levels.push_back({std::string(className), {}}); }
    void RequireComponent(std::type_index type, std::string_view typeName) override {
        levels.back().required.emplace_back(type, std::string(typeName));
    }
    void Visit(const FieldInfo& info, const FieldValue& value) override { fields.push_back({levels.size() - 1, info, value}); }

    std::vector<LevelFields> levels;
    std::vector<VisitedField> fields;
};

std::string FormatNumber(double value, bool isFloat) {
    if (!isFloat) {
        // Through an integer, 3 prints as "3"; to_string on the double would give "3.000000".
        return std::to_string(static_cast<long long>(value));
    }
    // A Double is narrowed to float for the text only; CheckFields compares the full value.
    return FloatText::Shortest(static_cast<float>(value));
}

bool IsNumeric(const FieldValue& value) {
    switch (value.Kind()) {
        case FieldKind::Int32:
        case FieldKind::Float:
        case FieldKind::Double: return true;
        // An enum takes part in the zero and negative checks only when it is stored in 4 bytes.
        case FieldKind::Enum: return value.Ops().enumSize == 4;
        default: return false;
    }
}

double NumericValue(const FieldValue& value) {
    switch (value.Kind()) {
        case FieldKind::Int32: return value.As<std::int32_t>();
        case FieldKind::Float: return value.As<float>();
        case FieldKind::Double: return value.As<double>();
        // Left for Enum, because CheckFields calls this only after IsNumeric. A double holds each
        // 32-bit value exactly.
        default: return static_cast<double>(value.GetEnum());
    }
}

// For an array the target type is that of its elements. Call it only for fields that pass
// IsRefOrRefArray.
std::type_index RefTargetOf(const FieldValue& value) {
    if (value.Kind() == FieldKind::Array) {
        return value.Ops().elementOps()->refTarget();
    }
    return value.RefTarget();
}

// Types must be identical: a field declared with a base class of the required type finds no entry.
// The pointer leads into the level and lasts only as long as its list is unchanged.
const std::pair<std::type_index, std::string>* FindRequired(const LevelFields& level, std::type_index type) {
    for (const auto& entry : level.required) {
        if (entry.first == type) {
            return &entry;
        }
    }
    return nullptr;
}

// Returns a function pointer that tells whether an object fits the reference, taken from the
// element type for an array.
bool (*AcceptsOf(const FieldValue& value))(Object*) {
    return value.Kind() == FieldKind::Array ? value.Ops().elementOps()->refAccepts : value.Ops().refAccepts;
}

bool IsRefOrRefArray(const FieldValue& value) {
    return value.Kind() == FieldKind::Ref ||
           (value.Kind() == FieldKind::Array && value.Ops().elementOps()->kind == FieldKind::Ref);
}

}  // namespace

void CheckedBehaviour::Reflect(FieldVisitor& fields) {
    // A true value carried over from an earlier run would make InitCheckedBehaviour return right
    // after linking.
    fields.Field("isInitialized", isInitialized, FieldFlags::Hidden | FieldFlags::NotSaved);
}

void CheckedBehaviour::Awake() {
    // Only this component's own Awake skips the initialisation; InitCheckedBehaviour can still be
    // reached from another component's walk over children or links.
    if (CanBeAddedInRuntime()) {
        Log::Info(std::string(TypeName()) + " can be added in runtime, so it skips its initialisation");
    } else {
        InitCheckedBehaviour();
    }
    // Runs last, so in the usual case OnAwake finds the required components linked.
    OnAwake();
}

void CheckedBehaviour::InitCheckedBehaviour() {
    // Comes before the flag test, so a repeated call links the components again. It also precedes
    // CheckFields, which would otherwise report arrays not yet filled.
    LinkRequiredComponents();
    if (isInitialized) {
        return;
    }
    // Set before the walks below. If A refers to B and B to A, the call that comes back to A links
    // and returns instead of recursing without end.
    isInitialized = true;
    CheckFields();
    InitialiseChildren();
    InitialiseLinkedObjects();
}

std::string CheckedBehaviour::PrintScriptLocation() const {
    return std::string(TypeName()) + " on object " + GetSceneObject().Name();
}

std::vector<Component*> CheckedBehaviour::FindComponents(bool (*accepts)(Object*)) const {
    std::vector<Component*> found;
    for (const auto& component : GetSceneObject().Components()) {
        // Destroyed components may still be in the list and must not be linked. The pointers
        // returned are not owned.
        if (!component->IsDestroyed() && accepts(component.get())) {
            found.push_back(component.get());
        }
    }
    return found;
}

void CheckedBehaviour::ReportMissing(std::string_view typeName) const {
    Log::Error("Component " + std::string(typeName) + " is required by " + PrintScriptLocation() +
               " but the component is missing");
}

Component* CheckedBehaviour::GetRequiredComponent(bool (*accepts)(Object*), std::string_view typeName) const {
    std::vector<Component*> found = FindComponents(accepts);
    if (found.empty()) {
        ReportMissing(typeName);
        return nullptr;
    }
    // With several matches, the first in the object's component order wins.
    return found.front();
}

std::vector<Component*> CheckedBehaviour::GetRequiredComponents(bool (*accepts)(Object*), std::string_view typeName) const {
    std::vector<Component*> found = FindComponents(accepts);
    if (found.empty()) {
        // An empty result is logged here and still returned, so the array field is resized to 0.
        ReportMissing(typeName);
    }
    return found;
}

void CheckedBehaviour::LinkRequiredComponents() {
    LevelCollector collected;
    VisitFields(collected);
    // From the concrete class down to the first checked level; a private field is seen only by
    // the level that declares it.
    for (std::size_t level = collected.levels.size(); level-- > 0;) {
        // The index counts down from the last level, the concrete class: three levels are visited
        // as 2, 1, 0.
        const LevelFields& current = collected.levels[level];
        if (current.required.empty()) {
            continue;
        }
        for (const VisitedField& field : collected.fields) {
            // A requirement at level 2 can fill a non-private field of level 1, but a private
            // field of level 1 needs its requirement at level 1. Fields of more derived levels are
            // not considered.
            bool visible = field.level == level || (field.level < level && !HasFlag(field.info.flags, FieldFlags::Private));
            if (!visible || !HasFlag(field.info.flags, FieldFlags::AutoLink) || !IsRefOrRefArray(field.value)) {
                continue;
            }
            const auto* required = FindRequired(current, RefTargetOf(field.value));
            if (required == nullptr) {
                continue;
            }
            if (field.value.Kind() == FieldKind::Array) {
                std::vector<Component*> components = GetRequiredComponents(AcceptsOf(field.value), required->second);
                // Resized first so that each index exists; the array ends up with exactly the
                // components found.
                field.value.ResizeArray(components.size());
                for (std::size_t i = 0; i < components.size(); ++i) {
                    field.value.Element(i).AsRef().Assign(components[i]);
                }
            } else {
                // A missing component assigns null, which replaces any link the field held.
                field.value.AsRef().Assign(GetRequiredComponent(AcceptsOf(field.value), required->second));
            }
        }
    }
}

void CheckedBehaviour::CheckFields() {
    LevelCollector collected;
    VisitFields(collected);
    // Levels up to and including TYPE_NAME are exempt. If it is level 1, checking starts at level
    // 2; if no level has that name, it starts at 0.
    std::size_t firstChecked = 0;
    for (std::size_t level = 0; level < collected.levels.size(); ++level) {
        if (collected.levels[level].name == TYPE_NAME) {
            firstChecked = level + 1;
        }
    }
    std::string location = PrintScriptLocation();
    for (const VisitedField& field : collected.fields) {
        FieldFlags flags = field.info.flags;
        if (field.level < firstChecked || HasFlag(flags, FieldFlags::Private) || HasFlag(flags, FieldFlags::Hidden) ||
            HasFlag(flags, FieldFlags::NotSaved)) {
            continue;
        }
        std::string name(field.info.name);
        const FieldValue& value = field.value;
        if (value.Kind() == FieldKind::Array) {
            if (value.ArraySize() == 0 && !HasFlag(flags, FieldFlags::CanBeEmpty)) {
                Log::Error(name + " array empty in " + location + ". Make sure you have filled the array in Inspector");
            }
            // Separate from the size check above: CanBeEmpty excuses an array without elements,
            // not null elements in a filled one.
            if (value.Ops().elementOps()->kind == FieldKind::Ref && !HasFlag(flags, FieldFlags::CanHaveNullElements)) {
                for (std::size_t i = 0; i < value.ArraySize(); ++i) {
                    if (value.Element(i).AsRef().IsEmpty()) {
                        Log::Error("A null element found in array " + name + " in " + location +
                                   ". Make sure you set up the links to all array elemens in Inspector");
                        // One message per array is enough, however many elements are null.
                        break;
                    }
                }
            }
        } else if (IsNumeric(value)) {
            double number = NumericValue(value);
            bool isFloat = value.Kind() == FieldKind::Float || value.Kind() == FieldKind::Double;
            std::string start = name + " is " + FormatNumber(number, isFloat) + " in " + location;
            // An enum whose value is 0 is reported too, unless it has CanBeZero. The two flags are
            // independent: -2 with only CanBeZero is still logged as negative.
            if (number == 0.0 && !HasFlag(flags, FieldFlags::CanBeZero)) {
                Log::Error(start + ". It can't be 0. You should set it to something != 0 in the Inspector");
            } else if (number < 0.0 && !HasFlag(flags, FieldFlags::CanBeNegative)) {
                Log::Error(start + ". It can't be < 0. You should set it to something >= 0 in the Inspector");
            }
        } else if (value.Kind() == FieldKind::String) {
            // Only a string of length zero counts as empty; spaces pass.
            if (value.As<std::string>().empty() && !HasFlag(flags, FieldFlags::CanBeEmpty)) {
                Log::Error(name + " is empty in " + location + ". You should set some text for it in the Inspector");
            }
        }
    }
}

void CheckedBehaviour::InitialiseChildren() {
    // Components already initialised return early through their flag, this one included if the
    // walk yields it.
    for (CheckedBehaviour* checked : GetSceneObject().GetComponentsInChildren<CheckedBehaviour>(true)) {
        checked->InitCheckedBehaviour();
    }
}

void CheckedBehaviour::InitialiseLinkedObjects() {
    LevelCollector collected;
    VisitFields(collected);
    // Unlike CheckFields, this leaves out no level and no flag, so private and hidden references
    // are followed too.
    for (const VisitedField& field : collected.fields) {
        const FieldValue& value = field.value;
        if (value.Kind() == FieldKind::Ref) {
            // The cast gives null for an unset reference and for an object that is not a
            // CheckedBehaviour; both are skipped.
            if (auto* linked = dynamic_cast<CheckedBehaviour*>(value.AsRef().GetObject())) {
                linked->InitCheckedBehaviour();
            }
        } else if (IsRefOrRefArray(value)) {
            // Only arrays of references get here, since single ones were handled above.
            for (std::size_t i = 0; i < value.ArraySize(); ++i) {
                if (auto* linked = dynamic_cast<CheckedBehaviour*>(value.Element(i).AsRef().GetObject())) {
                    linked->InitCheckedBehaviour();
                }
            }
        }
    }
}
