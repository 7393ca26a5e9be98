#include "texts.h"

#include <prolarch/xldr/transfer_log.h>

namespace texts {

std::string Text(uint32_t id) {
  const std::string own = LoadXldrText(id, TextSource::Own);
  return own.empty() ? LoadXldrText(id, TextSource::Resource) : own;
}

std::string Format(uint32_t id, int32_t first, int32_t second) {
  std::string text = Text(id);
  const int32_t values[] = {first, second};
  size_t from = 0;
  for (int32_t value : values) {
    const size_t at = text.find("%d", from);
    if (at == std::string::npos) break;
    const std::string number = std::to_string(value);
    text.replace(at, 2, number);
    from = at + number.size();
  }
  return text;
}

prolarch::ui::Answer Box(const std::string& text, prolarch::ui::Buttons buttons, prolarch::ui::Icon icon) {
  return prolarch::ui::Current().Message({.title = Text(kBoxTitle), .text = text, .buttons = buttons, .icon = icon});
}

void ErrorBox(const std::string& text) { Box(text, prolarch::ui::Buttons::Ok, prolarch::ui::Icon::Critical); }

}  // namespace texts
