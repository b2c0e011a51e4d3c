/*
 * Converts configuration texts to int, bool or float without consulting the locale. Each TryParse
 * function trims the text, checks it to its last character and returns nothing if any part does
 * not fit. The CastVale specializations wrap these functions and turn an empty result into a
 * CastError that quotes the text.
 */
#include "game/services/model/CastVale.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kel::Analytic::RemoteConfig {
namespace {

// The white space the remote texts may carry around a value: tab, line feed,
// vertical tab, form feed, carriage return and blank.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    // The result is a view into the caller's text, so it must not outlive that text.
    return text.substr(begin, end - begin);
}

}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Refuses an empty text, one of white space only, and a lone sign.
    if (i == s.size()) return std::nullopt;
    int64_t magnitude = 0;
    // 2147483648, one more than the largest int, because the negative range reaches one further
    // than the positive.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        // Checking after each digit keeps the 64-bit sum from overflowing however long the text
        // is.
        if (magnitude > kLimit) return std::nullopt;
    }
    // The limit itself is valid only with a minus sign: "-2147483648" converts, "2147483648" does
    // not.
    if (!negative && magnitude == kLimit) return std::nullopt;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<bool> TryParseBool(std::string_view text) {
    std::string_view s = Trim(text);
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            // Only the first text is lowered, so the second must be passed in lower case. The cast
            // is needed because tolower is undefined for negative char values.
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase(s, "true")) return true;
    if (equalsIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

std::optional<float> TryParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    // A cleaned copy for from_chars, which accepts neither a leading plus sign nor group commas:
    // "+1,234.5" becomes "1234.5".
    std::string clean;
    clean.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') clean.push_back('-');
        ++i;
    }
    int integerDigits = 0;
    int fractionDigits = 0;
    bool nonZeroDigit = false;
    // A comma groups digits and is simply dropped, but only after a digit and
    // before the point: "1,5" reads as 15, ",5" and "1.2,3" are refused.
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            clean.push_back(s[i]);
            nonZeroDigit |= s[i] != '0';
            ++integerDigits;
        } else if (s[i] == ',' && integerDigits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean.push_back('.');
        ++i;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            nonZeroDigit |= s[i] != '0';
            ++fractionDigits;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "-" do
    // not.
    if (integerDigits + fractionDigits == 0) return std::nullopt;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean.push_back('e');
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            clean.push_back(s[i]);
            ++i;
        }
        size_t expStart = i;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            // Stops accumulating once 100000 is reached, so a long run of digits cannot overflow.
            // The exact size does not matter, as only the sign is used later.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (i == expStart) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    // Read in double precision first: a value past the float range then shows
    // up as not finite instead of as a parse error.
    double wide = 0.0;
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), wide);
    if (end != clean.data() + clean.size()) return std::nullopt;
    // The exponent's sign tells the two cases apart: "1e400" is refused, while "1e-400" becomes
    // zero and keeps its minus sign if it had one.
    if (ec == std::errc::result_out_of_range) {
        // Beyond even double's range: tiny values read as zero, huge ones are refused.
        if (nonZeroDigit && exponent >= 0) return std::nullopt;
        return clean.front() == '-' ? -0.f : 0.f;
    }
    if (ec != std::errc()) return std::nullopt;
    // Catches values that fit a double but not a float, such as "1e39".
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return std::nullopt;
    float value = static_cast<float>(wide);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

template <>
int CastVale<int>(const std::string& value) {
    // The text is quoted in the error as received, before trimming, so stray white space shows.
    if (auto v = TryParseInt(value)) return *v;
    throw CastError("\"" + value + "\" is not an int");
}

template <>
bool CastVale<bool>(const std::string& value) {
    if (auto v = TryParseBool(value)) return *v;
    throw CastError("\"" + value + "\" is not a bool");
}

template <>
float CastVale<float>(const std::string& value) {
    if (auto v = TryParseFloat(value)) return *v;
    throw CastError("\"" + value + "\" is not a float");
}

}  // namespace Kel::Analytic::RemoteConfig
