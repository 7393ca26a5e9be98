#include <prolarch/utility/entry_points.h>
#include <prolarch/utility/utility.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "file_handle.h"

uint8_t UTILITY::CalculateChecksum(const uint8_t* data, uint16_t length) {
  uint8_t sum = 0;
  if (data != nullptr)
    for (uint16_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + data[i]);
  return static_cast<uint8_t>(-sum);
}

bool UTILITY::WriteByteArrayToFile(const char* path, const uint8_t* data, uint32_t length, uint16_t bytesPerLine) {
  if (path == nullptr || (data == nullptr && length > 0)) return false;
  FileHandle file(std::fopen(path, "w"));
  if (!file) return false;
  bool written = true;
  for (uint32_t i = 0; i < length && written; ++i) {
    written = std::fprintf(file.get(), "%02X ", data[i]) > 0;
    if (written && bytesPerLine != 0 && (i + 1) % bytesPerLine == 0) written = std::fputc('\n', file.get()) != EOF;
  }
  return std::fclose(file.release()) == 0 && written;
}

void UTILITY::ConvertAnsiStringToUnicode(const char* source, char* destination, uint16_t size) {
  if (destination == nullptr || size == 0) return;
  std::memset(destination, 0, size);
  if (source != nullptr) std::memcpy(destination, source, std::min<size_t>(std::strlen(source), size - 1u));
}

void UTILITY::ConvertUnicodeStringToAnsi(const char* source, char* destination, uint16_t size) {
  ConvertAnsiStringToUnicode(source, destination, size);
}

extern "C" char* EndianConvert(char* a, char* b, uint32_t length, uint32_t elementSize, int32_t direction) {
  char* destination = direction == 0 ? a : b;
  const char* source = direction == 0 ? b : a;
  if (destination == nullptr || source == nullptr) return destination;
  // Read from a copy, so overlapping buffers come out right.
  const std::vector<char> from(source, source + length);
  std::copy(from.begin(), from.end(), destination);
  if (elementSize > 1)
    for (uint32_t start = 0; length - start >= elementSize; start += elementSize)
      std::reverse(destination + start, destination + start + elementSize);
  return destination;
}
