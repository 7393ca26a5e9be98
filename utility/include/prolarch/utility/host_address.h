#pragma once
#include <cstdint>

#include <prolarch/export.h>

extern "C" {
// 1 when the dotted IPv4 address is "127.0.0.1" or one of this host's interface addresses,
// else 0 (a malformed or null text included).
PROLARCH_EXPORT int32_t IsIpAddressLocal(const char* address);
}
