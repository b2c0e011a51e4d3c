// Readable C++ type names for log lines ("BoardController", not a mangled name).
#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without namespaces, e.g. "Slot" for Project::Game::Slot.
std::string ShortTypeName(const std::type_info& type);
// The demangled, fully qualified name.
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
