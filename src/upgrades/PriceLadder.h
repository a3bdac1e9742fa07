#pragma once

#include <cstdint>

// The gold upgrades' price rule: a level costs the current price, after which the price
// grows by the current step and the step by a fixed increment. Sums are stepped level by
// level in this order, never taken from a closed formula: once the values pass what a
// double holds exactly, the order of the additions decides the low bits.
struct PriceLadder {
    double price;  // the last price of the run
    double step;   // the step that follows it
    double sum;    // every price of the run added up

    // The next n levels (n >= 1) from a stored price and step.
    static PriceLadder Run(double price, double step, double increment, std::int64_t n) {
        PriceLadder r{price, step, price};
        for (std::int64_t i = 1; i < n; ++i) {
            r.price = r.price + r.step;
            r.step = r.step + increment;
            r.sum = r.sum + r.price;
        }
        return r;
    }
};
