#pragma once
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <prolarch/user_data.h>

using Bytes = std::vector<uint8_t>;

// "40 41 3x00" -> 40 41 00 00 00: a word NxHH stands for N bytes HH.
inline Bytes BytesOf(const std::string& hex) {
  Bytes bytes;
  std::istringstream in(hex);
  std::string word;
  while (in >> word) {
    const size_t times = word.find('x');
    size_t count = 1;
    if (times != std::string::npos) {
      count = std::stoul(word.substr(0, times));
      word = word.substr(times + 1);
    }
    bytes.insert(bytes.end(), count, static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
  }
  return bytes;
}

inline std::string HexOf(const Bytes& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02X", bytes[i]);
    text += (i ? " " : "") + std::string(byte);
  }
  return text;
}

// The frame a message encodes into a buffer as large as the link's; empty when it refuses.
inline Bytes FrameOf(const USER_DATA& message) {
  uint8_t buffer[259] = {};
  unsigned int length = 0;
  if (!message.Encode(buffer, sizeof buffer, &length)) return {};
  return Bytes(buffer, buffer + length);
}
