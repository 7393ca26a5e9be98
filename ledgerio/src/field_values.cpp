#include "field_values.h"

#include <algorithm>
#include <cstring>

namespace ledgerio {

void ReadText(const Value& value, char* field, size_t size) {
  if (size == 0) return;
  const std::string text = value.AsTextOr("");
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

std::string KeyCriteria(std::initializer_list<std::string_view> columns) {
  std::string criteria;
  for (const std::string_view column : columns) {
    if (!criteria.empty()) criteria += " AND ";
    criteria += "[";
    criteria += column;
    criteria += "] = ?";
  }
  return criteria;
}

}  // namespace ledgerio
