/*
 * Turns numbers and text into strings by format codes and fills the numbered holes of a pattern
 * with them. FormatPattern splits each hole into index, alignment and format, then passes the
 * argument to FormatValue, which picks the general form, a standard letter format or a custom
 * layout. Apart from hexadecimal and plain integers in the general form, finite numbers become a
 * Decimal first, so rounding and percent shifts work on decimal digits instead of binary
 * fractions. A format that does not fit comes back as false, which FormatPattern turns into a log
 * line and the unchanged pattern. No state is kept between calls.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/core/Log.h"

namespace {

// A number as decimal digits: value = 0.d1 d2 d3 ... * 10^point, i.e. `point` digits sit
// before the decimal point (negative: leading zeros after the point).
struct Decimal {
    // Kept apart from the digits, so a zero can still carry it (from -0.0, or after rounding);
    // code that prints the sign tests IsZero() as well.
    bool negative = false;
    std::string digits;  // no leading zeros; empty means zero
    int point = 0;

    bool IsZero() const { return digits.empty(); }
    char DigitAt(int pos) const {  // the digit at index pos of `digits`, zeros beyond both ends
        return pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    }
    // Restores the form the other methods rely on: no zeros at either end, and point 0 for zero.
    // Dropping a leading zero moves the point left to keep the value, so "015" with point 1
    // becomes "15" with point 0; dropped trailing zeros need no adjustment because DigitAt
    // supplies them again.
    void Trim() {
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) point = 0;
    }
    // Keeps `decimals` digits after the point, halves rounding away from zero.
    void RoundTo(int decimals) {
        // Number of leading digits that survive. It can be negative when the value starts well
        // after the last kept place: 0.004 is "4" with point -2, so one decimal gives keep -1 and
        // the result is zero.
        const int keep = point + decimals;
        if (keep >= static_cast<int>(digits.size())) return;
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        // With keep 0 the first digit alone decides: 0.05 to one decimal is "5" with point -1,
        // which leaves no digits and then carries into a new '1', giving 0.1.
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // The carry ran past the first digit, so the number grows by one place: 9.96 to
                // one decimal goes from "99" to "00", then "100" with point 2, which Trim reduces
                // to "1" with point 2, that is 10.
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        Trim();
    }
    std::string IntegerDigits() const {  // "" when the integer part is zero
        if (point <= 0 || digits.empty()) return {};
        std::string s;
        // Runs to point, not to the end of digits, so trimmed zeros come back: 1200 is held as
        // "12" with point 4 and reads as "1200".
        for (int i = 0; i < point; ++i) s += DigitAt(i);
        return s;
    }
    char FractionDigit(int k) const { return DigitAt(point + k); }
    // Counts the zeros right after the point too: 0.05 is "5" with point -1, so the length is 2.
    int FractionLength() const { return std::max(0, static_cast<int>(digits.size()) - point); }
};

Decimal FromInt(int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic keeps the lowest int64_t valid, whose magnitude does not fit
    // in the signed type.
    uint64_t u = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    d.digits = std::to_string(u);
    d.point = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// Shortest digits that read back as the same float/double: 0.15 formats as 0.15, not 0.1499...
Decimal FromFloating(double v, bool asFloat) {
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    // The float overload has to be chosen for float arguments: the shortest text for the same
    // value widened to double would show the extra digits of the conversion. The sign was taken
    // above, so fabs keeps a '-' out of the digits.
    auto res = asFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(v)), std::chars_format::scientific)
                       : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string_view text(buf, res.ptr - buf);  // "d.dddde+XX"
    const size_t e = text.find('e');
    for (char ch : text.substr(0, e))
        if (ch != '.') d.digits += ch;
    // Scientific text has one digit before the point while Decimal has none, hence the + 1: 0.15
    // arrives as "1.5e-01" and becomes "15" with point 0.
    d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    d.Trim();
    return d;
}

// Places a comma wherever the number of digits still to come is a multiple of three: "1234567"
// gets them before index 1 and 4, giving "1,234,567". Expects bare digits, without sign or
// fraction.
std::string Group(const std::string& intDigits) {
    std::string out;
    const int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intDigits[i];
    }
    return out;
}

// Fixed notation with exactly `decimals` digits after the point, optionally grouped.
std::string Fixed(Decimal d, int decimals, bool grouped) {
    d.RoundTo(decimals);
    std::string intPart = d.IntegerDigits();
    if (intPart.empty()) intPart = "0";
    // Tested after rounding, so -0.001 with two decimals prints "0.00" and not "-0.00".
    std::string out = d.IsZero() || !d.negative ? "" : "-";
    out += grouped ? Group(intPart) : intPart;
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += d.FractionDigit(k);
    }
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// The general format: plain digits, switching to "1E+15" style for very large or small values.
std::string General(const FormatArg& v) {
    if (v.kind == FormatArg::Kind::Int) return std::to_string(v.i);
    if (!std::isfinite(v.d)) return NonFinite(v.d);
    Decimal d = FromFloating(v.d, v.kind == FormatArg::Kind::Float);
    if (d.IsZero()) return "0";
    // Decimal has its first digit after the point, so the scientific exponent is one less than
    // point: 123 has point 3 and exponent 2.
    const int exponent = d.point - 1;
    const int limit = v.kind == FormatArg::Kind::Float ? 7 : 15;
    std::string out = d.negative ? "-" : "";
    // A double of 1E+15 or a float of 1E+07 is the first to switch. On the small side 0.00001
    // (exponent -5) still prints plainly, and 0.000001 becomes "1E-06".
    if (exponent >= limit || exponent < -5) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    std::string intPart = d.IntegerDigits();
    out += intPart.empty() ? "0" : intPart;
    if (d.FractionLength() > 0) {
        out += '.';
        for (int k = 0; k < d.FractionLength(); ++k) out += d.FractionDigit(k);
    }
    return out;
}

Decimal ToDecimal(const FormatArg& v) {
    return v.kind == FormatArg::Kind::Int ? FromInt(v.i) : FromFloating(v.d, v.kind == FormatArg::Kind::Float);
}

std::optional<int64_t> AsInteger(const FormatArg& v) {
    // Checked before the cast because converting a double outside the int64_t range is undefined;
    // 9.2e18 lies just below the upper limit of about 9.22e18.
    if (v.kind == FormatArg::Kind::Int) return v.i;
    // A whole-valued float passes as an integer; anything else does not.
    if (std::isfinite(v.d) && v.d == std::trunc(v.d) && std::fabs(v.d) < 9.2e18) return static_cast<int64_t>(v.d);
    return std::nullopt;
}

// Custom numeric formats built from '0', '#', '.', ',', '%' and literal text ("0.0", "#,##0", "00:00").
bool Custom(const FormatArg& v, std::string_view fmtText, std::string& out) {
    struct Token { char kind; std::string literal; };  // kind: '0', '#', '.', ',', '%', 'L'
    std::vector<Token> tokens;
    for (size_t i = 0; i < fmtText.size(); ++i) {
        const char ch = fmtText[i];
        if (ch == ';') return false;  // sections are not supported
        // Looking at the next character lets an 'e' in ordinary words through as literal text, as
        // in "0 left".
        if ((ch == 'E' || ch == 'e') && i + 1 < fmtText.size() &&
            (fmtText[i + 1] == '+' || fmtText[i + 1] == '-' || fmtText[i + 1] == '0'))
            return false;  // scientific custom formats are not supported
        if (ch == '0' || ch == '#' || ch == '.' || ch == ',' || ch == '%') {
            tokens.push_back({ch, {}});
        } else if (ch == '\\') {
            if (++i >= fmtText.size()) return false;
            tokens.push_back({'L', std::string(1, fmtText[i])});
        } else if (ch == '\'' || ch == '"') {
            const size_t end = fmtText.find(ch, i + 1);
            if (end == std::string_view::npos) return false;
            // Quoted text becomes one literal token, so a '0', '#' or '%' inside it neither takes
            // a digit nor scales the value.
            tokens.push_back({'L', std::string(fmtText.substr(i + 1, end - i - 1))});
            i = end;
        } else {
            tokens.push_back({'L', std::string(1, ch)});
        }
    }
    // Layout of the placeholders.
    int intPlaceholders = 0, minInt = 0, maxDec = 0, minDec = 0;
    bool seenPoint = false, seenIntZero = false, grouped = false, percent = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const char k = tokens[i].kind;
        if (k == '%') percent = true;
        if (k == '.' && !seenPoint) { seenPoint = true; continue; }
        if (k != '0' && k != '#') {
            // A comma turns on grouping only between two integer placeholders. The inner search
            // stops at the point, so placeholders of the fraction do not count.
            if (k == ',' && !seenPoint && intPlaceholders > 0) {
                for (size_t j = i + 1; j < tokens.size() && tokens[j].kind != '.'; ++j)
                    if (tokens[j].kind == '0' || tokens[j].kind == '#') { grouped = true; break; }
            }
            continue;
        }
        if (!seenPoint) {
            ++intPlaceholders;
            if (k == '0') seenIntZero = true;
            // From the first '0' on, each later integer placeholder demands a digit, even a '#':
            // "#,##0" needs one digit, "0##" needs three.
            if (seenIntZero) ++minInt;
        } else {
            ++maxDec;
            // The last '0' after the point sets the minimum, so "0.0#" prints one or two decimals
            // and "0.#0" exactly two.
            if (k == '0') minDec = maxDec;
        }
    }
    if (intPlaceholders == 0 && maxDec == 0) {
        // Only literal text: .NET prints the text itself.
        out.clear();
        for (const auto& t : tokens) out += t.kind == 'L' ? t.literal : std::string(1, t.kind);
        return true;
    }
    if (v.kind != FormatArg::Kind::Int && !std::isfinite(v.d)) {
        out = NonFinite(v.d);
        return true;
    }
    Decimal d = ToDecimal(v);
    // Moving the point two places multiplies by 100 exactly. It must precede RoundTo, since maxDec
    // counts the decimals of the percentage, not of the fraction.
    if (percent && !d.IsZero()) d.point += 2;
    d.RoundTo(maxDec);
    std::string intDigits = d.IntegerDigits();
    while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
    // Padding comes first so that the added zeros are grouped too: 7 in "0,000" becomes "0007" and
    // then "0,007".
    if (grouped) intDigits = Group(intDigits);
    // Prints as many decimals as the rounded value has, held between minDec and maxDec: 1.5 in
    // "0.0##" gives "1.5", and 2 gives "2.0".
    int fracLen = std::max(minDec, std::min(maxDec, d.FractionLength()));

    std::string s = d.IsZero() || !d.negative ? "" : "-";
    int intIndex = 0;  // placeholders of the integer part seen so far
    // Digits beyond the available placeholders; negative when there are fewer digits than
    // placeholders. It lines both up at their right ends.
    const int excess = static_cast<int>(intDigits.size()) - intPlaceholders;
    bool afterPoint = false;
    int fracIndex = 0;
    for (const auto& t : tokens) {
        switch (t.kind) {
            case 'L': s += t.literal; break;
            case '%': s += '%'; break;
            case ',': break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    // The point disappears along with an empty fraction, so 3 in "0.##" prints
                    // "3".
                    if (fracLen > 0) s += '.';
                }
                break;
            default:  // '0' or '#'
                if (!afterPoint) {
                    if (grouped) {
                        // The first integer placeholder prints the whole grouped number and the
                        // others nothing, so literal text placed between them ends up after the
                        // number.
                        if (intIndex++ == 0) s += intDigits;
                        break;
                    }
                    // The first placeholder also takes the surplus digits: 12345 in "00:00" has
                    // excess 1, so it prints "1" and then "2", and the result is "123:45".
                    if (intIndex == 0 && excess > 0) s += intDigits.substr(0, excess);
                    const int pos = intIndex + excess;
                    // With a negative excess the leftmost '#' placeholders fall before the first
                    // digit and print nothing: 7 in "###0" has excess -3, and only the last
                    // position reaches index 0.
                    if (pos >= 0 && pos < static_cast<int>(intDigits.size())) s += intDigits[pos];
                    ++intIndex;
                } else {
                    if (fracIndex < fracLen) s += d.FractionDigit(fracIndex);
                    ++fracIndex;
                }
        }
    }
    out = s;
    return true;
}

// Empty text succeeds and leaves n as the caller set it, which lets FormatValue tell "F" (count
// -1, so two decimals) from "F0" (none).
bool ParseCount(std::string_view text, int& n) {
    if (text.empty()) return true;
    if (text.size() > 2) return false;
    n = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
    }
    return true;
}

}  // namespace

// Returns false when the format is unknown, malformed or needs a whole number the value is not;
// out is then left as it was.
bool FormatValue(const FormatArg& v, std::string_view format, std::string& out) {
    if (v.kind == FormatArg::Kind::String) {  // text ignores numeric formats
        out = v.s;
        return true;
    }
    if (format.empty() || format == "G" || format == "g" || format == "R" || format == "r") {
        out = General(v);
        return true;
    }
    const char letter = format[0];
    int count = -1;
    const bool oneLetter = ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
                           ParseCount(format.substr(1), count);
    // A letter followed by something other than a count is treated as a custom layout, where that
    // letter is literal text.
    if (!oneLetter) return Custom(v, format, out);
    // A letter with up to two digits is a standard format; the unknown ones are errors.
    if (std::string_view("DdFfNnXxPp").find(letter) == std::string_view::npos) return false;

    const bool finite = v.kind == FormatArg::Kind::Int || std::isfinite(v.d);
    switch (letter) {
        case 'D': case 'd': {
            const auto n = AsInteger(v);
            if (!n) return false;
            // Zero has no integer digits, so the minimum of one in the padding loop is what prints
            // "0". The count excludes the sign: -5 with "D3" gives "-005".
            std::string digits = FromInt(*n).IntegerDigits();
            while (static_cast<int>(digits.size()) < std::max(count, 1)) digits.insert(digits.begin(), '0');
            out = (*n < 0 ? "-" : "") + digits;
            return true;
        }
        case 'X': case 'x': {
            const auto n = AsInteger(v);
            if (!n) return false;
            char buf[32];
            // The cast shows a negative number as its 64-bit two's complement, so -1 prints as
            // sixteen F digits.
            std::snprintf(buf, sizeof buf, letter == 'X' ? "%0*llX" : "%0*llx", std::max(count, 1),
                          static_cast<unsigned long long>(*n));
            out = buf;
            return true;
        }
        case 'F': case 'f':
            out = finite ? Fixed(ToDecimal(v), count < 0 ? 2 : count, false) : NonFinite(v.d);
            return true;
        case 'N': case 'n':
            out = finite ? Fixed(ToDecimal(v), count < 0 ? 2 : count, true) : NonFinite(v.d);
            return true;
        default: {  // 'P': a fraction shown as a percentage, "12.50 %"
            if (!finite) {
                out = NonFinite(v.d);
                return true;
            }
            Decimal d = ToDecimal(v);
            // 0.125 is "125" with point 0; point 2 makes it 12.5, which Fixed prints as "12.50" by
            // default.
            if (!d.IsZero()) d.point += 2;
            out = Fixed(d, count < 0 ? 2 : count, true) + " %";
            return true;
        }
    }
}

std::string FormatPattern(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    // The caller returns this result at once, so text already built in out is dropped and the
    // pattern comes back whole, braces included.
    const auto fail = [&](std::string_view why) {
        Log::Errorf("VESK| FormatPattern: {} in \"{}\"", why, pattern);
        return std::string(pattern);
    };
    const size_t n = pattern.size();
    for (size_t i = 0; i < n; ++i) {
        const char ch = pattern[i];
        if (ch == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail("unmatched '}'");
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // A hole: {index[,alignment][:format]}
        const size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) return fail("unmatched '{'");
        std::string_view hole = pattern.substr(i + 1, close - i - 1);
        if (hole.find('{') != std::string_view::npos) return fail("'{' inside a hole");
        std::string_view format;
        // The colon must be split off before the comma is looked for; otherwise the comma in
        // "{0:#,##0}" would be read as the start of an alignment.
        if (const size_t colon = hole.find(':'); colon != std::string_view::npos) {
            format = hole.substr(colon + 1);
            hole = hole.substr(0, colon);
        }
        std::string_view alignText;
        if (const size_t comma = hole.find(','); comma != std::string_view::npos) {
            alignText = hole.substr(comma + 1);
            hole = hole.substr(0, comma);
        }
        while (!hole.empty() && hole.back() == ' ') hole.remove_suffix(1);
        size_t index = 0;
        // The length limit keeps the index at 999999 or less, so the sum below cannot overflow
        // before it is compared with the argument count.
        if (hole.empty() || hole.size() > 6) return fail("bad argument index");
        for (char d : hole) {
            if (d < '0' || d > '9') return fail("bad argument index");
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) return fail("missing argument");
        int width = 0;
        bool left = false;
        if (!alignText.empty()) {
            while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
            while (!alignText.empty() && alignText.back() == ' ') alignText.remove_suffix(1);
            // A minus sign pads on the right: "{0,-5}" with 42 gives "42" and three spaces,
            // "{0,5}" puts the spaces first.
            if (!alignText.empty() && alignText.front() == '-') {
                left = true;
                alignText.remove_prefix(1);
            }
            if (alignText.empty() || alignText.size() > 4) return fail("bad alignment");
            for (char d : alignText) {
                if (d < '0' || d > '9') return fail("bad alignment");
                width = width * 10 + (d - '0');
            }
        }
        std::string value;
        if (!FormatValue(*(args.begin() + index), format, value)) return fail("format does not fit the value");
        // The width is a minimum: longer values are kept whole. It is compared with size(), which
        // counts bytes, so a multi-byte UTF-8 character takes up more than one.
        if (static_cast<int>(value.size()) < width) {
            const std::string pad(static_cast<size_t>(width) - value.size(), ' ');
            value = left ? value + pad : pad + value;
        }
        out += value;
        // Continues from the closing brace, which the loop's ++i then skips; left in place it
        // would be reported as unmatched.
        i = close;
    }
    return out;
}
