#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Every number the game turns into text, or reads back from text, goes through here. The
// forms never depend on the C locale and never on printf's rounding: printf rounds a tie to
// even on the binary value, while the game's forms round halves away from zero on the
// decimal digits. All functions are pure and allocate nothing beyond the returned string.
//
// Non-finite values print as "NaN", "Infinity" and "-Infinity" in every form, and a value
// that rounds to zero never keeps its minus sign ("0", "0.00", never "-0").
class NumberText {
public:
    // --- The text-stored number: how doubles and 64-bit integers sit in the preference store.

    // At most 15 significant digits (a tie rounds away from zero), trailing zeros dropped,
    // "." as decimal point. Fixed-point while the rounded magnitude is in [0.0001, 1E+15),
    // otherwise exponent form: "1E+15", "1.5E+19", "5E-05", "4.94065645841247E-324".
    static std::string FromDouble(double v);
    // Decimal digits with "-" before a negative value.
    static std::string FromInt64(std::int64_t v);

    // Reads what FromDouble writes plus the usual decimal forms: surrounding spaces and tabs,
    // an optional "+" or "-", digits with an optional "." (".5" and "5." too), an optional
    // exponent ("e" or "E", signed or not), and "NaN" / "Infinity" in any letter case.
    // Refuses everything else (empty text, hex, separators, trailing garbage).
    // A value beyond the double range reads as +-Infinity, one below the smallest
    // subnormal as a zero of the text's sign: both are what the writer would make of them.
    static std::optional<double> ToDouble(std::string_view text);
    // Optional sign and digits, surrounded by blanks. A decimal or exponent form that denotes
    // an exact integer ("100.0", "2E+18", "-9.223372036854775808E+18") is read too, exactly
    // and without going through a double, because older writers may have stored levels so.
    // Fractions, NaN, Infinity and values outside the 64-bit range read as nullopt.
    static std::optional<std::int64_t> ToInt64(std::string_view text);

    // --- On-screen forms.

    // A float's general form: as FromDouble, at 7 significant digits, fixed-point while
    // the rounded magnitude is in [0.0001, 1E+07): "110", "1.1", "2E+19", "1.234568E+07".
    static std::string General(float v);

    // "{0:#,###0}": the value cut to 15 (float: 7) significant digits with ties away from
    // zero, further digits printing as zeros; then the nearest whole number, halves away
    // from zero; "," between groups of three digits.
    static std::string Grouped(double v);
    static std::string Grouped(float v);
    // The same of a 64-bit integer: every digit exact, as a whole number needs no cut.
    static std::string Grouped(std::int64_t v);
    // The fixed formats "0", "0.0", "0.00" (decimals is clamped to 0..15): the same cut to
    // 15 (float: 7) significant digits, then rounded half away from zero to `decimals`
    // places; no group separators.
    static std::string Fixed(double v, int decimals);
    static std::string Fixed(float v, int decimals);

    // --- Exact forms.

    // The shortest text that reads back to exactly the same value (std::to_chars shortest,
    // so "-0", "1e+15", "0.1"); non-finite values give the texts above, which JSON has no
    // number for, so a JSON writer has to decide how to put them.
    static std::string Shortest(double v);
    static std::string Shortest(float v);
};

}  // namespace eng
