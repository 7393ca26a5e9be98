#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// A CBE equation in the panel's binary form: one fixed record per point.
inline constexpr size_t CBE_RECORD_SIZE = 14;
using CbeRecord = std::span<uint8_t, CBE_RECORD_SIZE>;
using ConstCbeRecord = std::span<const uint8_t, CBE_RECORD_SIZE>;
