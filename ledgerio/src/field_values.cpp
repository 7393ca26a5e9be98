#include "field_values.h"

#include <prolarch/platform/debug_line.h>

#include <algorithm>
#include <cstring>

namespace ledgerio {

void ReadText(const Value& value, char* field, size_t size) {
  if (size == 0) return;
  const prolarch::panel_text::PanelBytes text = prolarch::panel_text::FromDatabaseText(value.AsTextOr(""));
  if (text.replaced != 0)
    prolarch::DebugLine("Text \"%s\": %zu character(s) the panel cannot show are sent as \"?\".", text.bytes.c_str(),
              text.replaced);
  const size_t length = std::min(text.bytes.size(), size - 1);
  std::memcpy(field, text.bytes.data(), length);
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
