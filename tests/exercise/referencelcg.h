// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent model of the random source for the tests: the same
// generator written with 64-bit modular arithmetic instead of 32-bit wrap
// and shifts, so a slip in either form shows as a mismatch.
#include <cstdint>

struct ReferenceLcg {
    explicit ReferenceLcg(unsigned seed)
        : state(seed % 65536)
    {
    }

    int draw()
    {
        state = (state * 22695477 + 1) % 4294967296;
        return static_cast<int>(state / 65536 % 32768);
    }

    int below(int n) { return static_cast<int>(static_cast<long long>(draw()) * n / 32768); }

    std::uint64_t state;
};
