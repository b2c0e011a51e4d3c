// Culture-independent conversion of remote configuration texts into typed values.
// The remote service hands every value over as text; a text that does not fit
// the field's type is refused rather than guessed at.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kel::Analytic::RemoteConfig {

// Raised by CastVale when a text does not convert.
class CastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Non-throwing forms, for callers that want a safe default instead of an error.
// int: white space, optional sign, decimal digits, white space; 32-bit signed.
std::optional<int> TryParseInt(std::string_view text);
// bool: "true" or "false" in any letter case, optionally surrounded by white space.
std::optional<bool> TryParseBool(std::string_view text);
// float: optional sign, digits with "," as a digit-group separator, optional point
// and fraction, optional exponent. Results that are not finite are refused.
std::optional<float> TryParseFloat(std::string_view text);

template <class T>
T CastVale(const std::string& value);

template <>
int CastVale<int>(const std::string& value);
template <>
bool CastVale<bool>(const std::string& value);
template <>
float CastVale<float>(const std::string& value);

}  // namespace Kel::Analytic::RemoteConfig
