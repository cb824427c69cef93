// Exact comparison with the largest finite extended number, (2^64 - 1) x 2^16320, whose
// 4933 decimal digits are worked out once, on first use, with a small base-10^9 integer.

#include "ExtendedRange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex::detail {
namespace {

constexpr std::uint64_t kLimbBase = 1'000'000'000;

std::string LargestExtendedDigits() {
    // Little-endian limbs of base 10^9, starting from the significand 2^64 - 1.
    std::vector<std::uint64_t> limbs;
    for (std::uint64_t rest = UINT64_MAX; rest != 0; rest /= kLimbBase)
        limbs.push_back(rest % kLimbBase);

    // Doubling 29 bits at a time keeps limb x 2^29 + carry inside 64 bits.
    int remainingShift = 16383 - 63;
    while (remainingShift > 0) {
        const int shift = remainingShift < 29 ? remainingShift : 29;
        remainingShift -= shift;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = (limb << shift) + carry;
            limb = product % kLimbBase;
            carry = product / kLimbBase;
        }
        while (carry != 0) {
            limbs.push_back(carry % kLimbBase);
            carry /= kLimbBase;
        }
    }

    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits.append(9 - part.size(), '0');
        digits += part;
    }
    return digits;
}

const std::string& LargestExtended() {
    static const std::string digits = LargestExtendedDigits();
    return digits;
}

} // namespace

bool ExceedsExtendedMax(std::string_view digits, long long exponent10) {
    const std::string& limit = LargestExtended();
    // Number of digits before the decimal point; a different count decides at once.
    const long long integerDigits = static_cast<long long>(digits.size()) + exponent10;
    const auto limitDigits = static_cast<long long>(limit.size());
    if (integerDigits != limitDigits)
        return integerDigits > limitDigits;

    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    const std::string_view limitView(limit);
    const std::size_t common = digits.size() < limit.size() ? digits.size() : limit.size();
    const int order = digits.substr(0, common).compare(limitView.substr(0, common));
    if (order != 0)
        return order > 0;
    // Equal so far: any further digit of the value is non-zero, since its zeros are stripped.
    return digits.size() > limit.size();
}

} // namespace quorvex::detail
