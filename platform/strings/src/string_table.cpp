#include <prolarch/platform/resources.h>

#include <algorithm>
#include <cstring>

#include "string_texts.h"

namespace {
const char* FindText(uint32_t id) {
  const auto texts = AllStringTexts();
  const auto it = std::lower_bound(texts.begin(), texts.end(), id,
                                   [](const StringText& t, uint32_t v) { return t.id < v; });
  return (it != texts.end() && it->id == id) ? it->text : nullptr;
}
}  // namespace

int32_t LVQ_RESOURCES::LoadLVQString(uint32_t id, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  const char* text = FindText(id);
  if (text == nullptr) text = "";
  const size_t room = static_cast<size_t>(size) - 1;
  const size_t length = std::min(std::strlen(text), room);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return static_cast<int32_t>(length);
}

std::string LVQ_RESOURCES::Text(uint32_t id) {
  const char* text = FindText(id);
  return text ? std::string(text) : std::string();
}
