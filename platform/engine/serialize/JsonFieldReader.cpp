/*
 * Fills an object's fields from a JSON object, one Visit per field. Visit finds the key and
 * ReadValue converts its value by the field's kind, calling itself for array elements and using a
 * nested reader for structs. A FieldError starts deep down with an empty path and gains a piece at
 * each level on its way out, ending as "items[2].color", say. Keys that were found are remembered,
 * so CheckAllKeysUsed makes sense only after the fields have been visited; Visit runs it for
 * nested structs, while the outermost object's check is left to the caller.
 */
#include "platform/engine/serialize/JsonFieldReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/engine/serialize/IReferenceSource.h"
#include "platform/json/JsonKeys.h"

namespace {

using Json = nlohmann::json;
using FieldError = JsonFieldReader::FieldError;

std::string Describe(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a fractional number";
        default: return "a number";
    }
}

[[noreturn]] void Fail(const std::string& expected, const Json& json) {
    throw FieldError("", "expected " + expected + ", found " + Describe(json));
}

long long ReadInteger(const Json& json, long long min, long long max) {
    long long number = 0;
    if (json.is_number_integer()) {
        // An unsigned number too big for long long would come out negative from the conversion
        // below and could pass the range check, so it is compared as unsigned first.
        if (json.is_number_unsigned() && json.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
            throw FieldError("", "number out of range");
        }
        number = json.get<long long>();
    } else if (json.is_number_float()) {
        double value = json.get<double>();
        // Whole numbers written as fractions are welcome: 3.0 reads as 3, while 3.5 is refused.
        if (!std::isfinite(value) || std::floor(value) != value) {
            Fail("a whole number", json);
        }
        if (value < static_cast<double>(min) || value > static_cast<double>(max)) {
            throw FieldError("", "number out of range");
        }
        number = static_cast<long long>(value);
    } else {
        Fail("a whole number", json);
    }
    if (number < min || number > max) {
        throw FieldError("", "number " + std::to_string(number) + " out of range");
    }
    return number;
}

long long ReadEnum(const Json& json, const FieldValue& value, JsonFieldReader::Mode mode) {
    auto members = value.Ops().enumMembers();
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [name, number] : members) {
            if (name == text) {
                return number;
            }
        }
        // Runs only after no exact match was found, so members that differ in case alone can still
        // be told apart by their exact spelling.
        for (const auto& [name, number] : members) {
            if (mode == JsonFieldReader::Mode::Lenient && JsonKeys::EqualsIgnoringAsciiCase(name, text)) {
                return number;
            }
        }
        throw FieldError("", "'" + text + "' names no member");
    }
    std::size_t size = value.Ops().enumSize;
    // The largest signed value of the enum's size: 2 bytes give (1 << 15) - 1 = 32767, so -32768
    // to 32767 is accepted. Eight bytes take the limit directly, since the shift would overflow.
    // One byte is read as 0 to 255 instead.
    long long limit = size >= 8 ? std::numeric_limits<long long>::max() : (1LL << (size * 8 - 1)) - 1;
    long long number = ReadInteger(json, size == 1 ? 0 : -limit - 1, size == 1 ? 255 : limit);
    // An enum that lists no members takes whatever number fits its size.
    if (!members.empty()) {
        for (const auto& member : members) {
            if (member.second == number) {
                return number;
            }
        }
        throw FieldError("", std::to_string(number) + " names no member");
    }
    return number;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#FF8000" gives 1, 128 / 255 (about 0.5) and 0, with alpha left at the 1 set before the loop; a
// fourth pair of digits overwrites that alpha.
void ReadHexColour(const std::string& text, float* channels) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw FieldError("", "colour text must be #RRGGBB or #RRGGBBAA");
    }
    channels[3] = 1.0f;
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            throw FieldError("", "colour text must be #RRGGBB or #RRGGBBAA");
        }
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
}

float ReadFloat(const Json& json) {
    if (!json.is_number()) {
        Fail("a number", json);
    }
    return json.get<float>();
}

void ReadTuple(const Json& json, const FieldValue& value) {
    int size = value.Ops().tupleSize;
    float* data = value.TupleData();
    // Four floats are taken as a colour, which allows hex text and the keys r, g, b, a; shorter
    // tuples are vectors with x, y, z.
    bool colour = size == 4;
    if (json.is_string() && colour) {
        ReadHexColour(json.get<std::string>(), data);
        return;
    }
    if (json.is_array()) {
        // A colour may leave out alpha, a vector its trailing axes.
        auto count = static_cast<int>(json.size());
        // A colour takes 3 or 4 numbers, a three-axis vector 2 or 3. Entries left out keep the
        // value the field already had, unlike hex text, which sets a missing alpha to 1.
        if (count > size || count < (colour ? 3 : 2)) {
            throw FieldError("", "expected " + std::to_string(size) + " numbers, found " + std::to_string(count));
        }
        for (int i = 0; i < count; ++i) {
            data[i] = ReadFloat(json[static_cast<std::size_t>(i)]);
        }
        return;
    }
    if (json.is_object()) {
        static constexpr const char* VECTOR_KEYS[] = {"x", "y", "z", "w"};
        static constexpr const char* COLOUR_KEYS[] = {"r", "g", "b", "a"};
        // Keys may come in any order and some may be absent, leaving those components as they
        // were. Their case must match in both modes.
        for (auto it = json.begin(); it != json.end(); ++it) {
            int index = -1;
            for (int i = 0; i < size; ++i) {
                if (it.key() == (colour ? COLOUR_KEYS[i] : VECTOR_KEYS[i])) {
                    index = i;
                }
            }
            if (index < 0) {
                throw FieldError("", "unknown component '" + it.key() + "'");
            }
            data[index] = ReadFloat(it.value());
        }
        return;
    }
    Fail(colour ? "a colour" : "a vector", json);
}

}  // namespace

JsonFieldReader::JsonFieldReader(const Json& object, Mode mode, IReferenceSource* references)
    : _object(object), _mode(mode), _references(references) {}

// Answers null when there is no such key, and for a value that is not an object. An exact spelling
// wins; only lenient mode goes on to a looser match.
const Json* JsonFieldReader::FindKey(std::string_view name) {
    if (!_object.is_object()) {
        return nullptr;
    }
    const Json* found = nullptr;
    std::string key(name);
    if (auto exact = _object.find(key); exact != _object.end()) {
        found = &*exact;
    } else if (_mode == Mode::Lenient) {
        found = JsonKeys::FindMember(_object, name);
        if (found != nullptr) {
            // FindMember answers the value alone, so its key is recovered by comparing addresses;
            // the set then holds the spelling used in the JSON, not the field's name.
            for (auto it = _object.begin(); it != _object.end(); ++it) {
                if (&it.value() == found) {
                    key = it.key();
                }
            }
        }
    }
    if (found != nullptr) {
        _usedKeys.insert(key);
    }
    return found;
}

void JsonFieldReader::Visit(const FieldInfo& info, const FieldValue& value) {
    // Skipped before the lookup, so the key is not marked as used and a strict check refuses JSON
    // that gives such a field, unless the key is reserved.
    if (HasFlag(info.flags, FieldFlags::NotSaved)) {
        return;
    }
    const Json* json = FindKey(info.name);
    // An absent key is no error: the field keeps its present value, such as a default.
    if (json == nullptr) {
        return;
    }
    try {
        ReadValue(*json, value, _mode, _references);
    } catch (const FieldError& error) {
        throw FieldError(std::string(info.name) + error.Path(), error.Reason());
    } catch (const LoadError& error) {
        throw FieldError(std::string(info.name), error.what());
    }
}

void JsonFieldReader::CheckAllKeysUsed(const std::set<std::string>& reservedKeys) const {
    // Lenient mode lets unknown keys pass.
    if (_mode != Mode::Strict || !_object.is_object()) {
        return;
    }
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (!_usedKeys.contains(it.key()) && !reservedKeys.contains(it.key())) {
            throw FieldError(it.key(), "no such field");
        }
    }
}

void JsonFieldReader::ReadValue(const Json& json, const FieldValue& value, Mode mode, IReferenceSource* references) {
    switch (value.Kind()) {
        case FieldKind::Bool:
            if (!json.is_boolean()) {
                Fail("true or false", json);
            }
            value.As<bool>() = json.get<bool>();
            return;
        case FieldKind::Int32:
            // The range check comes first, so the narrowing cast cannot change the number.
            value.As<std::int32_t>() = static_cast<std::int32_t>(
                ReadInteger(json, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            return;
        case FieldKind::Float: value.As<float>() = ReadFloat(json); return;
        case FieldKind::Double:
            if (!json.is_number()) {
                Fail("a number", json);
            }
            value.As<double>() = json.get<double>();
            return;
        case FieldKind::String:
            if (json.is_null()) {
                value.As<std::string>().clear();
                return;
            }
            if (!json.is_string()) {
                Fail("text", json);
            }
            value.As<std::string>() = json.get<std::string>();
            return;
        case FieldKind::Enum: value.SetEnum(ReadEnum(json, value, mode)); return;
        case FieldKind::FloatTuple: ReadTuple(json, value); return;
        case FieldKind::Ref:
            // Null is handled before the source is needed, so a reference can be cleared even when
            // the reader was given none.
            if (json.is_null()) {
                value.AsRef().Reset();
                return;
            }
            if (references == nullptr) {
                throw FieldError("", "references cannot be given here");
            }
            // The source receives the field's own test of what it can hold, so it can turn down an
            // object of the wrong type.
            value.AsRef().Assign(references->ResolveReference(json, value.Ops().refAccepts, value.Ops().refTargetName));
            return;
        case FieldKind::Asset:
            if (json.is_null()) {
                value.SetAsset(nullptr);
                return;
            }
            if (references == nullptr) {
                throw FieldError("", "assets cannot be given here");
            }
            value.SetAsset(references->ResolveAsset(json, value.AssetKind(), value.AssetType()));
            return;
        case FieldKind::Struct: {
            if (!json.is_object()) {
                Fail("an object", json);
            }
            // A fresh reader has its own set of used keys, so a key known to the outer object does
            // not excuse the same key inside the struct.
            JsonFieldReader nested(json, mode, references);
            try {
                value.VisitStruct(nested);
                nested.CheckAllKeysUsed();
            } catch (const FieldError& error) {
                throw FieldError("." + error.Path(), error.Reason());
            }
            return;
        }
        case FieldKind::Array: {
            // Like null text: writers emit null for a list they never filled.
            if (json.is_null()) {
                value.ResizeArray(0);
                return;
            }
            if (!json.is_array()) {
                Fail("an array", json);
            }
            // Sized before the loop because Element(i) needs its slot to exist; an empty JSON
            // array leaves an empty list.
            value.ResizeArray(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                try {
                    ReadValue(json[i], value.Element(i), mode, references);
                } catch (const FieldError& error) {
                    throw FieldError("[" + std::to_string(i) + "]" + error.Path(), error.Reason());
                }
            }
            return;
        }
    }
}
