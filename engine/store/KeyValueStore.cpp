/*
 * Layers typed reads and writes over the Put and Find that a concrete store supplies. Setters tag
 * a value with its kind and pack it into one of three variant types; getters mostly decide by the
 * type the variant holds, not by the tag, which is what lets neighbouring kinds read each other.
 * No state is kept here, so batching and durability rest with the store underneath.
 */
#include "engine/store/KeyValueStore.h"

#include <limits>

#include "engine/base/Log.h"

namespace engine {
namespace {

void WarnKind(const std::string& key, ValueKind saved, std::string_view wanted) {
    Log::Warning("Saved key \"" + key + "\" is saved as " + std::string(KindName(saved)) + ", read as " +
                 std::string(wanted) + "; using the default");
}

}  // namespace

std::string_view KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "int";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Float:
            return "float";
        case ValueKind::Long:
            return "long";
        case ValueKind::String:
            return "string";
        case ValueKind::Json:
            return "json";
    }
    // Reached only by a value outside the enum. KindFromName does not accept "?", so such a name
    // never turns back into a kind.
    return "?";
}

// Compares against KindName, so the spellings live in one place. A new kind must be added to this
// list as well as to the switch, or its name will not be recognised. The match is exact and
// case-sensitive.
std::optional<ValueKind> KindFromName(std::string_view name) {
    for (ValueKind k : {ValueKind::Int, ValueKind::Bool, ValueKind::Float, ValueKind::Long, ValueKind::String,
                        ValueKind::Json}) {
        if (KindName(k) == name) return k;
    }
    return std::nullopt;
}

bool KeyValueStore::SetInt(const std::string& key, int value) {
    return Put(key, {ValueKind::Int, static_cast<int64_t>(value)});
}
bool KeyValueStore::SetBool(const std::string& key, bool value) {
    return Put(key, {ValueKind::Bool, static_cast<int64_t>(value ? 1 : 0)});
}
bool KeyValueStore::SetFloat(const std::string& key, float value) {
    // Every float fits a double exactly, so GetFloat gets back the value that was saved.
    return Put(key, {ValueKind::Float, static_cast<double>(value)});
}
bool KeyValueStore::SetInt64(const std::string& key, int64_t value) {
    return Put(key, {ValueKind::Long, value});
}
bool KeyValueStore::SetString(const std::string& key, std::string value) {
    return Put(key, {ValueKind::String, std::move(value)});
}
bool KeyValueStore::SetJson(const std::string& key, const Json& value) {
    return Put(key, {ValueKind::Json, value.dump()});
}

// Whole numbers move freely between int, long and bool so that a value saved
// by one typed setter can be read by the neighbouring getter; anything else is
// a different kind and answers the fallback.
int KeyValueStore::GetInt(const std::string& key, int fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    if (auto* i = std::get_if<int64_t>(&v->value)) {
        // Checked on the 64-bit value before narrowing: 3000000000 saved through SetInt64 is above
        // 2147483647, so it answers the fallback instead of a mangled number.
        if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
            Log::Warning("Saved key \"" + key + "\" holds " + std::to_string(*i) +
                         ", too large for an int; using the default");
            return fallback;
        }
        return static_cast<int>(*i);
    }
    WarnKind(key, v->kind, "int");
    return fallback;
}

bool KeyValueStore::GetBool(const std::string& key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // Any nonzero whole number reads as true, so an int saved as 5 is true.
    if (auto* i = std::get_if<int64_t>(&v->value)) return *i != 0;
    WarnKind(key, v->kind, "bool");
    return fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    if (auto* d = std::get_if<double>(&v->value)) return static_cast<float>(*d);
    // The one getter that looks at the tag: an Int is converted, while Long and Bool, though also
    // held as int64_t, get the warning and the fallback. Ints beyond 2^24 may round, as 16777217
    // becomes 16777216.
    if (v->kind == ValueKind::Int) return static_cast<float>(std::get<int64_t>(v->value));
    WarnKind(key, v->kind, "float");
    return fallback;
}

int64_t KeyValueStore::GetInt64(const std::string& key, int64_t fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // Int, Bool and Long all fit here, so no range check is needed.
    if (auto* i = std::get_if<int64_t>(&v->value)) return *i;
    WarnKind(key, v->kind, "long");
    return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    // A Json entry is held as text too, so it comes back as its raw JSON without a warning.
    if (auto* s = std::get_if<std::string>(&v->value)) return *s;
    WarnKind(key, v->kind, "string");
    return fallback;
}

std::optional<Json> KeyValueStore::GetJson(const std::string& key) {
    auto v = Find(key);
    if (!v) return std::nullopt;
    // Tests for text, not for the Json tag, so a plain string that holds JSON can be read this way
    // as well.
    auto* s = std::get_if<std::string>(&v->value);
    if (!s) {
        WarnKind(key, v->kind, "json");
        return std::nullopt;
    }
    // The final false makes bad text yield a discarded value instead of an exception; the nullptr
    // means no parser callback.
    Json parsed = Json::parse(*s, nullptr, false);
    if (parsed.is_discarded()) {
        Log::Error("Saved key \"" + key + "\" does not hold valid JSON");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace engine
