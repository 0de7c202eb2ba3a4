// Number texts of the wallet.
#pragma once

#include <string>

namespace wallet {

// A float in the general 7-significant-digit form: fixed notation for exponents -4..6, else
// scientific with a signed two-digit exponent ("1.234568E+07"); trailing zeros dropped.
std::string FormatG7(float value);

// A number given as "d.ddddddE±x" text rewritten in plain positional notation with the same
// significant digits ("1E-11" -> "0.00000000001").
std::string ToPositional(float value);

}  // namespace wallet
