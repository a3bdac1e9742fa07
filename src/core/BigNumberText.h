#pragma once

#include <string>

// The one text form for amounts that grow over many orders of magnitude (gold, rewards,
// prices): below one million the grouped whole number ("999,999"); from one million up to
// (not including) 10^36 the whole number of units cut toward zero, "." and the next decimal
// digit cut off as well, then the unit's suffix with one blank: "1.9M ", "999.9gg ".
// Everything else (negative, zero, 10^36 and up, NaN, infinities) is the grouped whole number.
//
// The whole part is always 1 to 999 and the digit 0 to 9, and the digit never carries into
// the whole part: 1.96 million is "1.9M ", never "2.0M ".
std::string BigNumberText(double v);

// The thing-HP counter: the meter as a grouped whole number (never scaled), "/", then the
// maximum in its short form: "999,999", "3M", "1B 500M", "3B", "2T 500B", "4T". All of it is
// single precision, as the meter and the maximum are floats. A NaN maximum leaves the
// counter as it was, so `previous` comes back unchanged.
std::string ThingHpCounterText(float meter, float maxHp, const std::string& previous);
