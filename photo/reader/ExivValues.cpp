// Exiv2::Value -> its type's numbers (rationals as stored) or its cleaned text -> TagValue.

#include "ExivValues.h"

#include "Katalog.h"

#include <cstdint>
#include <string_view>

namespace quorvex::photo {

namespace {

// Exif strings are short; a longer one is cut so that a hostile file cannot fill the record.
constexpr std::size_t kLongestText = 256;
// Numeric values with more parts than this are not the single numbers read here. Texts are
// bounded by kLongestText once their padding is gone: some cameras pad Make and Model to 92 bytes.
constexpr long kMostComponents = 64;

std::int64_t IntegerComponent(const Exiv2::Value& value, long index) {
#if EXIV2_TEST_VERSION(0, 28, 0)
    return value.toInt64(static_cast<std::size_t>(index));
#else
    return value.toLong(index);
#endif
}

} // namespace

// At most kLongestText bytes, trimmed again, since the cut may end in a blank.
std::string CleanText(const std::string& text) {
    std::string_view s(text);
    s = s.substr(0, s.find('\0'));
    const auto trim = [&s] { s = TrimBlankLike(s); };
    trim();
    s = s.substr(0, kLongestText);
    trim();
    return std::string(s);
}

TagValue ToTagValue(const Exiv2::Value& value) {
    TagValue result;
    const long count = static_cast<long>(value.count());
    const Exiv2::TypeId type = value.typeId();
    if (type == Exiv2::asciiString || type == Exiv2::string || type == Exiv2::xmpText) {
        result.kind = TagValue::Kind::Text;
        result.text = CleanText(value.toString());
        return result;
    }
    if (count > kMostComponents) {
        result.text = "(" + std::to_string(count) + " values)";
        return result;
    }
    result.text = value.toString();
    const auto number = [&](double numerator, double denominator) {
        result.numbers.push_back({numerator, denominator});
    };
    switch (type) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
        result.isUnsigned = true;
        [[fallthrough]];
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
        result.kind = TagValue::Kind::Number;
        for (long i = 0; i < count; ++i)
            number(static_cast<double>(IntegerComponent(value, i)), 1);
        break;
    case Exiv2::unsignedRational:
        // Read as stored: through the signed conversions 0xFFFFFFFF would become -1.
        if (const auto* rationals = dynamic_cast<const Exiv2::URationalValue*>(&value)) {
            result.kind = TagValue::Kind::Number;
            result.isUnsigned = true;
            for (const Exiv2::URational& r : rationals->value_)
                number(r.first, r.second);
        }
        break;
    case Exiv2::signedRational:
        if (const auto* rationals = dynamic_cast<const Exiv2::RationalValue*>(&value)) {
            result.kind = TagValue::Kind::Number;
            for (const Exiv2::Rational& r : rationals->value_)
                number(r.first, r.second);
        }
        break;
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble:
        result.kind = TagValue::Kind::Number;
        for (long i = 0; i < count; ++i)
            number(value.toFloat(i), 1);
        break;
    default:
        break;
    }
    return result;
}

} // namespace quorvex::photo
