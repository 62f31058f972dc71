/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// Readable C++ type names for error messages.
inline std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    // The returned buffer comes from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(info.name());
}
