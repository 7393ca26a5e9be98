#pragma once

// The program's timers run this many times faster than the clock on the wall: 1 unless
// PROLARCH_TIME_SCALE names another factor (for end-to-end runs). Read once per process.
double TimeScale();

// A timer interval of `ms` milliseconds on the scaled clock, at least 1 ms of real time.
int ScaledInterval(int ms);
