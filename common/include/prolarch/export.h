#pragma once
// Marks what a shared library exports; everything else stays hidden.
#define PROLARCH_EXPORT __attribute__((visibility("default")))
