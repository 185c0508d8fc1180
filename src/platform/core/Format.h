#pragma once
// Composite format strings as the game writes its labels and log lines: "{0}", "{1:d2}",
// "{0:F1}", "{0:N0}", "{0:0.0}", "{0,5}", with "{{" and "}}" for literal braces.
//
// Numbers follow the invariant culture: "." decimal point, "," thousands; rounding of a
// fractional value to fewer digits goes half away from zero, on the exact value of the number.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct FormatArg {
    enum class Kind { Int, Float, Double, String };
    Kind kind = Kind::String;
    int64_t i = 0;
    double d = 0;
    std::string s;

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) : kind(Kind::Int), i(static_cast<int64_t>(v)) {}
    FormatArg(float v) : kind(Kind::Float), d(v) {}  // printed with float precision ("0.1", not "0.100000001")
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(bool v) : s(v ? "True" : "False") {}
    FormatArg(char c) : s(1, c) {}
    FormatArg(const char* v) : s(v ? v : "") {}
    FormatArg(std::string_view v) : s(v) {}
    FormatArg(const std::string& v) : s(v) {}
};

// Fills the pattern's holes with the arguments. A pattern that is malformed (unbalanced brace,
// missing argument, unknown format) is logged and returned unchanged.
std::string FormatPattern(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A>
std::string FormatPattern(std::string_view pattern, const A&... args) {
    return FormatPattern(pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

// Formats one value with a numeric format such as "D2", "F1", "N0", "X", "0.0" or "#,##0"
// (empty = general). Returns false, leaving out untouched, when the format does not apply.
bool FormatValue(const FormatArg& value, std::string_view format, std::string& out);
