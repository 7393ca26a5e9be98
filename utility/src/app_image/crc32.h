#pragma once
#include <cstddef>
#include <cstdint>

// The standard reflected CRC-32 (polynomial 0x04C11DB7, initial value and final
// exclusive-or 0xFFFFFFFF).
uint32_t Crc32(const uint8_t* data, size_t length);
