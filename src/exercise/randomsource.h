// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one random source, shared by every caller in the process:
// a 32-bit linear congruential generator (state * 22695477 + 1) that yields
// 15-bit numbers. Seeding once and then drawing gives a fixed sequence, so a
// seeded run is reproducible.

// Sets the state to the low 16 bits of seed.
void seedRandom(unsigned seed);

// Advances the state and returns its bits 16..30, a number in 0..32767.
int randomDraw();

// One draw scaled to 0..n-1 (r * n / 32768, truncated); 0 for n = 0.
// Meant for n in the signed 16-bit range.
int randomBelow(int n);
