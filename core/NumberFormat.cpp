// FormatFixed, FormatNumber, FormatGeneral: double -> field text.
//
// Each call derives the value's decimal form (DecimalForm.h) and lays it out with the current
// separators into a stack buffer: plain with a fixed number of decimals, or the general layout
// (plain decimals, or the exponent form for very large and very small magnitudes).

#include "DecimalForm.h"
#include "NumberText.h"

#include <cmath>
#include <cstring>

namespace quorvex {
namespace {

using detail::TDecimalForm;

constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
constexpr int kMaxDecimals = 18;
constexpr int kGeneralPrecision = 15;

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Appends to a stack buffer, long enough for every layout with one-character separators (at
// most 18 integer digits, five group separators, 18 decimals, a sign and a decimal separator);
// longer separator strings move the text to the heap instead of overrunning the buffer.
class TText {
  public:
    void Put(char c) { Put(&c, 1); }
    void Put(const char* text, std::size_t size) {
        if (length_ + size > sizeof buffer_) {
            if (spill_.empty())
                spill_.assign(buffer_, length_);
            spill_.append(text, size);
        } else {
            std::memcpy(buffer_ + length_, text, size);
        }
        length_ += size;
    }
    void Put(const std::string& text) { Put(text.data(), text.size()); }
    void PutZeros(int count) {
        for (; count > 0; --count)
            Put('0');
    }
    std::string Str() const { return spill_.empty() ? std::string(buffer_, length_) : spill_; }

  private:
    char buffer_[96];
    std::size_t length_ = 0;
    std::string spill_;
};

std::string NonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Mantissa digit, separator and the rest, then "E" and E - 1 without "+" or leading zeros.
void PutExponentForm(TText& out, const TDecimalForm& form) {
    if (form.negative)
        out.Put('-');
    out.Put(form.digits[0]);
    if (form.count > 1) {
        out.Put(DecimalSeparator());
        out.Put(form.digits + 1, form.count - 1);
    }
    out.Put('E');
    int power = form.exponent - 1;
    if (power < 0) {
        out.Put('-');
        power = -power;
    }
    char reversed[8];
    int length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + power % 10);
        power /= 10;
    } while (power != 0);
    while (length > 0)
        out.Put(reversed[--length]);
}

std::string GeneralLayout(double value, int precision) {
    const TDecimalForm form = detail::GeneralDecimalForm(value, precision);
    if (form.count == 0)
        return "0";
    TText out;
    if (form.exponent > precision || form.exponent < -3) {
        PutExponentForm(out, form);
        return out.Str();
    }
    if (form.negative)
        out.Put('-');
    if (form.exponent >= 1) {
        const int used = form.count < form.exponent ? form.count : form.exponent;
        out.Put(form.digits, used);
        out.PutZeros(form.exponent - used);
        if (form.count > form.exponent) {
            out.Put(DecimalSeparator());
            out.Put(form.digits + form.exponent, form.count - form.exponent);
        }
    } else {
        out.Put('0');
        out.Put(DecimalSeparator());
        out.PutZeros(-form.exponent);
        out.Put(form.digits, form.count);
    }
    return out.Str();
}

std::string FixedLayout(double value, int precision, int decimals, bool grouped) {
    if (!std::isfinite(value))
        return NonFinite(value);
    precision = Clamp(precision, kMinPrecision, kMaxPrecision);
    decimals = Clamp(decimals, 0, kMaxDecimals);
    const TDecimalForm form = detail::FixedDecimalForm(value, precision, decimals);
    TText out;
    if (form.exponent > precision) {
        // Too many integer digits for the precision: the general layout, which takes its
        // exponent form for this rounded value.
        PutExponentForm(out, form);
        return out.Str();
    }
    if (form.negative)
        out.Put('-');

    int next = 0; // the next unused digit of the digit string
    if (form.exponent <= 0) {
        out.Put('0');
    } else {
        const std::string& thousands = ThousandsSeparator();
        for (int position = 0; position < form.exponent; ++position) {
            if (grouped && position > 0 && (form.exponent - position) % 3 == 0)
                out.Put(thousands);
            out.Put(next < form.count ? form.digits[next++] : '0');
        }
    }
    if (decimals > 0) {
        out.Put(DecimalSeparator());
        int written = 0;
        if (form.exponent < 0) {
            written = -form.exponent < decimals ? -form.exponent : decimals;
            out.PutZeros(written);
        }
        for (; written < decimals && next < form.count; ++written)
            out.Put(form.digits[next++]);
        out.PutZeros(decimals - written);
    }
    return out.Str();
}

} // namespace

std::string FormatFixed(double value, int precision, int decimals) {
    return FixedLayout(value, precision, decimals, false);
}

std::string FormatNumber(double value, int precision, int decimals) {
    return FixedLayout(value, precision, decimals, true);
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return GeneralLayout(value, kGeneralPrecision);
}

} // namespace quorvex
