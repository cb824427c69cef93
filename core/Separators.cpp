// The process-wide decimal and thousands separators read by every number text conversion.

#include "NumberText.h"

#include <utility>

namespace quorvex {
namespace {

std::string& decimalSeparator() {
    static std::string separator = ".";
    return separator;
}

std::string& thousandsSeparator() {
    static std::string separator = ",";
    return separator;
}

} // namespace

void SetSeparators(std::string decimal, std::string thousands) {
    decimalSeparator() = std::move(decimal);
    thousandsSeparator() = std::move(thousands);
}

const std::string& DecimalSeparator() {
    return decimalSeparator();
}
const std::string& ThousandsSeparator() {
    return thousandsSeparator();
}

} // namespace quorvex
