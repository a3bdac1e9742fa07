#include "platform/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace eng {

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr int kMaxDecimals = 15;

constexpr std::uint64_t kPow10[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// GCC and Clang both have it; __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 U128;

struct WidePowers {
    U128 of[39];
    constexpr WidePowers() : of() {
        of[0] = 1;
        for (int i = 1; i < 39; ++i) of[i] = of[i - 1] * 10;
    }
};
constexpr WidePowers kPow10Wide;

// mantissa * 10^22 still fits in 128 bits (2^53 * 10^22 < 2^127).
constexpr int kMaxScale = 22;

// A magnitude as decimal digits (characters '0' to '9'): digit[0] stands at the place
// 10^exp, the others follow downwards. No leading or trailing zero digits; count 0 is zero.
struct Decimal {
    char digit[24];
    int count = 0;
    int exp = 0;

    char At(int place) const {
        const int i = exp - place;
        return i >= 0 && i < count ? digit[i] : '0';
    }
    void TrimZeros() {
        while (count > 0 && digit[count - 1] == '0') --count;
    }
    // Takes q (non-zero), which has `digits` digits or is 10^digits after a carry.
    void SetFrom(std::uint64_t q, int digits, int exponent) {
        if (q == kPow10[digits]) {
            q = 1;
            ++exponent;
        }
        while (q % 100 == 0) q /= 100;
        if (q % 10 == 0) q /= 10;
        count = static_cast<int>(std::to_chars(digit, digit + sizeof digit, q).ptr - digit);
        exp = exponent;
    }
};

// m = mantissa * 2^exponent, the mantissa below 2^53.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

Binary Decompose(double m) {
    const auto bits = std::bit_cast<std::uint64_t>(m);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};
    return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

// Reads to_chars' scientific output "d[.ddd]e+XX".
void ReadScientific(const char* p, const char* last, Decimal& out) {
    int n = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') out.digit[n++] = *p;
    }
    ++p;
    const bool negative = *p++ == '-';
    int e = 0;
    for (; p != last; ++p) e = e * 10 + (*p - '0');
    out.count = n;
    out.exp = negative ? -e : e;
    out.TrimZeros();
}

// The whole number n cut to `sig` digits; the remainder decides, a half going up.
template <typename Int>
Decimal CutWhole(Int n, int sig) {
    constexpr int kMaxDigits = sizeof(Int) == 8 ? 20 : 39;
    int digits = 1;
    while (digits < kMaxDigits && n >= static_cast<Int>(kPow10Wide.of[digits])) ++digits;
    Decimal d;
    if (digits <= sig) {
        d.SetFrom(static_cast<std::uint64_t>(n), digits, digits - 1);
        return d;
    }
    const Int p = static_cast<Int>(kPow10Wide.of[digits - sig]);
    std::uint64_t q = static_cast<std::uint64_t>(n / p);
    const Int r = n % p;
    if (r >= p - r) ++q;
    d.SetFrom(q, sig, digits - 1);
    return d;
}

// The rare magnitudes outside the exact paths (2^127 and up, or below about 10^(sig - 23)).
// to_chars rounds them correctly; it would send an exact tie to the even digit, but none
// exists there. A tie at the place 10^s is m = t * 10^s / 2 with t odd and below 2 * 10^sig.
// For s >= 24 the odd part of m is a multiple of 5^24 > 2^53, too wide for a double; for
// s <= -22 m is a double only if 5^-s divides t, and 5^22 > 2 * 10^15 > t.
Decimal CutByPrinting(double m, int sig) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::scientific, sig - 1);
    Decimal d;
    ReadScientific(buf, r.ptr, d);
    return d;
}

// The finite magnitude m >= 0 cut to `sig` (1..15) significant digits, rounding its exact
// binary value with a tie going up. A float is cut from its exact (widened) value too.
Decimal Cut(double m, int sig) {
    if (m == 0) return Decimal{};
    const auto [mant, e2] = Decompose(m);

    if (e2 >= 0) {
        if (e2 <= 11) return CutWhole<std::uint64_t>(mant << e2, sig);
        if (e2 <= 74) return CutWhole<U128>(static_cast<U128>(mant) << e2, sig);
        return CutByPrinting(m, sig);
    }
    // At 10^sig and above the rounding place is 10 or coarser, and a fraction below 1 can
    // never decide a half of it (that half is a whole number), so the whole part suffices.
    if (m >= static_cast<double>(kPow10[sig])) return CutWhole<std::uint64_t>(mant >> -e2, sig);

    // Otherwise m * 10^k, with k chosen to leave `sig` whole digits, is exact as
    // mant * 10^k / 2^-e2 in 128 bits, remainder included.
    const int bits = 64 - std::countl_zero(mant);
    // floor(log10(2^(bits - 1 + e2))) (exact over the whole double range) is the decimal
    // exponent or one less, never more, so q has at least `sig` digits; one more step up
    // settles a q that has one digit too many.
    int e = std::min(((bits - 1 + e2) * 78913) >> 18, sig - 1);
    const int shift = -e2;  // m >= 10^-22 while k <= 22, so shift stays below 127
    for (;;) {
        const int k = sig - 1 - e;
        if (k > kMaxScale) return CutByPrinting(m, sig);
        const U128 scaled = static_cast<U128>(mant) * kPow10Wide.of[k];
        std::uint64_t q = static_cast<std::uint64_t>(scaled >> shift);
        if (q >= kPow10[sig]) {
            ++e;
            continue;
        }
        const U128 rest = scaled & ((U128{1} << shift) - 1);
        if (rest >= U128{1} << (shift - 1)) ++q;
        Decimal d;
        d.SetFrom(q, sig, e);
        return d;
    }
}

// Keeps the places down to 10^place, rounding half up on the digit below (the digits are
// exact decimals by now, so a 5 there is at least a half).
void RoundToPlace(Decimal& d, int place) {
    const int keep = d.exp - place + 1;
    if (keep >= d.count) return;
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digit[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digit[i] == '9') --i;
        if (i < 0) {
            // Every kept digit was a 9 (or none was kept): the carry opens a new place.
            d.digit[0] = '1';
            d.count = 1;
            d.exp += 1;
            return;
        }
        ++d.digit[i];
        d.count = i + 1;
    }
    d.TrimZeros();
}

// Room for the longest text: DBL_MAX in full with separators (309 digits, 102 commas, sign).
class Writer {
public:
    void Put(char c) { buf_[n_++] = c; }
    void Put(std::string_view s) {
        std::copy(s.begin(), s.end(), buf_ + n_);
        n_ += static_cast<int>(s.size());
    }
    void Put(const char* s, int n) {
        std::copy(s, s + n, buf_ + n_);
        n_ += n;
    }
    void Zeros(int n) {
        std::fill(buf_ + n_, buf_ + n_ + n, '0');
        n_ += n;
    }
    void Digit(int d) { Put(static_cast<char>('0' + d)); }
    std::string Str() const { return std::string(buf_, static_cast<std::size_t>(n_)); }

private:
    char buf_[448];
    int n_ = 0;
};

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// Whole places from the highest down to 10^0, then `decimals` places; `grouped` puts ","
// between groups of three whole places.
std::string WritePlaces(const Decimal& d, bool negative, int decimals, bool grouped) {
    Writer w;
    if (negative && d.count > 0) w.Put('-');
    if (d.count == 0 || d.exp < 0) {
        w.Put('0');
    } else {
        for (int place = d.exp; place >= 0; --place) {
            w.Put(d.At(place));
            if (grouped && place > 0 && place % 3 == 0) w.Put(',');
        }
    }
    if (decimals > 0) {
        w.Put('.');
        for (int place = -1; place >= -decimals; --place) w.Put(d.At(place));
    }
    return w.Str();
}

std::string FormatFixed(double v, int decimals, int sig, bool grouped) {
    if (!std::isfinite(v)) return NonFinite(v);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    Decimal d = Cut(std::fabs(v), sig);
    RoundToPlace(d, -decimals);
    return WritePlaces(d, std::signbit(v), decimals, grouped);
}

std::string_view TrimBlanks(std::string_view t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// An unsigned decimal "ddd[.ddd][e[+-]ddd]" with at least one mantissa digit.
struct DecimalSyntax {
    std::string_view whole;     // digits before the point
    std::string_view fraction;  // digits after it
    std::int64_t exponent = 0;  // held at +-10^9, far past anything that fits a double
};

constexpr std::int64_t kExponentCap = 1000000000;

bool Scan(std::string_view s, DecimalSyntax& out) {
    std::size_t i = 0;
    while (i < s.size() && IsDigit(s[i])) ++i;
    out.whole = s.substr(0, i);
    if (i < s.size() && s[i] == '.') {
        const std::size_t begin = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        out.fraction = s.substr(begin, i - begin);
    }
    if (out.whole.empty() && out.fraction.empty()) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size() || !IsDigit(s[i])) return false;
        std::int64_t e = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            e = std::min(e * 10 + (s[i] - '0'), kExponentCap);
        out.exponent = negative ? -e : e;
    }
    return i == s.size();
}

// The place of the first non-zero digit (10^k gives k); nullopt when every digit is zero.
std::optional<std::int64_t> LeadingPlace(const DecimalSyntax& syn) {
    for (std::size_t i = 0; i < syn.whole.size(); ++i) {
        if (syn.whole[i] != '0') {
            return static_cast<std::int64_t>(syn.whole.size() - i - 1) + syn.exponent;
        }
    }
    for (std::size_t i = 0; i < syn.fraction.size(); ++i) {
        if (syn.fraction[i] != '0') return -static_cast<std::int64_t>(i + 1) + syn.exponent;
    }
    return std::nullopt;
}

// Strips blanks and the sign; false when nothing is left.
bool SplitSign(std::string_view& text, bool& negative) {
    text = TrimBlanks(text);
    negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

}  // namespace

namespace {

// The general form at `digits` significant digits: fixed-point while the rounded
// magnitude is in [0.0001, 10^digits), otherwise exponent form with at least two exponent
// digits.
std::string GeneralForm(double v, int digits) {
    if (!std::isfinite(v)) return NonFinite(v);
    Decimal d = Cut(std::fabs(v), digits);
    if (d.count == 0) return "0";
    // The largest doubles round up past the largest double, and that text would read back
    // as Infinity: they are written as the largest 15-digit text that stays finite.
    constexpr std::string_view kLargestFinite = "179769313486231";
    const std::string_view shown(d.digit, static_cast<std::size_t>(d.count));
    if (digits == kDoubleDigits && d.exp == 308 && shown > kLargestFinite) {
        std::copy(kLargestFinite.begin(), kLargestFinite.end(), d.digit);
        d.count = static_cast<int>(kLargestFinite.size());
    }
    Writer w;
    if (v < 0) w.Put('-');
    if (d.exp >= -4 && d.exp < digits) {
        const int whole = d.exp + 1;  // digits left of the point
        if (whole <= 0) {
            w.Put("0.");
            w.Zeros(-whole);
            w.Put(d.digit, d.count);
        } else if (whole >= d.count) {
            w.Put(d.digit, d.count);
            w.Zeros(whole - d.count);
        } else {
            w.Put(d.digit, whole);
            w.Put('.');
            w.Put(d.digit + whole, d.count - whole);
        }
        return w.Str();
    }
    w.Put(d.digit[0]);
    if (d.count > 1) {
        w.Put('.');
        w.Put(d.digit + 1, d.count - 1);
    }
    w.Put(d.exp < 0 ? "E-" : "E+");
    const int e = std::abs(d.exp);
    if (e >= 100) w.Digit(e / 100);
    w.Digit(e / 10 % 10);
    w.Digit(e % 10);
    return w.Str();
}

}  // namespace

std::string NumberText::FromDouble(double v) { return GeneralForm(v, kDoubleDigits); }

std::string NumberText::General(float v) { return GeneralForm(v, kFloatDigits); }

std::string NumberText::FromInt64(std::int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<double> NumberText::ToDouble(std::string_view text) {
    bool negative = false;
    if (!SplitSign(text, negative)) return std::nullopt;
    if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsIgnoringCase(text, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    DecimalSyntax syn;
    if (!Scan(text, syn)) return std::nullopt;
    double value = 0;
    const char* last = text.data() + text.size();
    const auto r = std::from_chars(text.data(), last, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Only a non-zero mantissa gets here; its place tells overflow from underflow.
        value = LeadingPlace(syn).value_or(0) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc() || r.ptr != last) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> NumberText::ToInt64(std::string_view text) {
    bool negative = false;
    if (!SplitSign(text, negative)) return std::nullopt;
    DecimalSyntax syn;
    if (!Scan(text, syn)) return std::nullopt;

    // The mantissa's digits with the point moved by the exponent: digits left of the point
    // make the value, any non-zero digit right of it is a fraction.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    const std::int64_t digits = static_cast<std::int64_t>(syn.whole.size() + syn.fraction.size());
    const std::int64_t point = static_cast<std::int64_t>(syn.whole.size()) + syn.exponent;
    std::uint64_t magnitude = 0;
    for (std::int64_t i = 0; i < digits; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const char c = at < syn.whole.size() ? syn.whole[at] : syn.fraction[at - syn.whole.size()];
        const unsigned d = static_cast<unsigned>(c - '0');
        if (i >= point) {
            if (d != 0) return std::nullopt;
            continue;
        }
        if (magnitude > (limit - d) / 10) return std::nullopt;
        magnitude = magnitude * 10 + d;
    }
    for (std::int64_t i = digits; i < point && magnitude != 0; ++i) {
        if (magnitude > limit / 10) return std::nullopt;
        magnitude *= 10;
    }
    if (!negative) return static_cast<std::int64_t>(magnitude);
    if (magnitude == limit) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
}

std::string NumberText::Grouped(double v) { return FormatFixed(v, 0, kDoubleDigits, true); }

std::string NumberText::Grouped(float v) { return FormatFixed(v, 0, kFloatDigits, true); }

std::string NumberText::Grouped(std::int64_t v) {
    // The magnitude as unsigned, so the lowest value has one too.
    const std::uint64_t magnitude =
        v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    Decimal d;
    d.count =
        static_cast<int>(std::to_chars(d.digit, d.digit + sizeof d.digit, magnitude).ptr - d.digit);
    d.exp = d.count - 1;
    d.TrimZeros();
    return WritePlaces(d, v < 0, 0, true);
}

std::string NumberText::Fixed(double v, int decimals) {
    return FormatFixed(v, decimals, kDoubleDigits, false);
}

std::string NumberText::Fixed(float v, int decimals) {
    return FormatFixed(v, decimals, kFloatDigits, false);
}

std::string NumberText::Shortest(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string NumberText::Shortest(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace eng
