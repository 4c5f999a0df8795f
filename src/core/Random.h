#pragma once
// The one random source. Every draw of the rules goes through these helpers, each
// with the exact meaning the rules give it; tests seed it or force the next draws.
#include <cstdint>
#include <deque>

namespace vn::rnd {

void Seed(uint64_t seed);
uint64_t CurrentSeed();
// Uniform in [0, 1).
double R();
// The single-precision draw of the rules (r compared against 0.3, 0.1, ...).
float RSingle();
// Whole-number part of r × n: 0..n-1, equally likely.
int Int(int n);
// r × n rounded to the nearest whole number, halves to even: 0..n, the ends half as likely.
int Round(int n);
// Queue values that the next draws return instead of random ones (tests).
void Force(std::initializer_list<double> values);
void ClearForced();

// Round half to even, as the rules' rounding does.
int64_t RoundHalfEven(double v);

}  // namespace vn::rnd
