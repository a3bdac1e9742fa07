#pragma once

#include <string>

// The exchange buttons' short form of a gold amount: below one million the grouped whole
// number ("100,000"); from one million on, the amount in the largest unit of 1e6 to 1e27
// that it reaches, with at most one decimal digit and no trailing ".0", directly followed
// by the unit's suffix: "1.3M", "450B", "3.9aa", "7.5ee". Unlike BigNumberText it rounds
// its digit, puts no blank after the suffix and drops a zero decimal.
std::string ShortAmountText(double v);
