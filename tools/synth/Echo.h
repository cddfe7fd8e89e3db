#pragma once
// A feedback delay: each repeat comes `seconds` later, `feedback` times as loud.
#include "tools/synth/Recipe.h"

#include <vector>

namespace synth {

class Echo {
public:
    explicit Echo(const DelaySpec& settings) : spec_(settings) {}

    void apply(std::vector<float>& mono) const;  // adds the repeats in place
    double tailSeconds() const;                  // how long the repeats ring on

private:
    DelaySpec spec_;
};

}  // namespace synth
