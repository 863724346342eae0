// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/randomsource.h"

#include <cstdint>

static std::uint32_t state = 0;

void seedRandom(unsigned seed)
{
    state = seed & 0xFFFFu;
}

int randomDraw()
{
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

int randomBelow(int n)
{
    // 32-bit signed product, wrapped rather than undefined for very large n.
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(randomDraw()) * n);
    return product / 32768;
}
