#pragma once
#include <cstdint>
#include <string_view>

// A null value name stands for the key's unnamed value, as in the registry.
inline std::string_view ValueName(const char* name) { return name == nullptr ? "" : name; }

// Sends the reason of a damaged, unreadable or unwritable settings store to the debug window
// and gives the result back unchanged.
int32_t ReportStoreFault(int32_t result);

// REG_UTIL::GetRegistryStringValue, also giving the number of bytes copied (terminator
// included) when `length` is not null.
int32_t ReadStoredText(const char* key, const char* name, char* buffer, uint32_t size, uint32_t* length);
