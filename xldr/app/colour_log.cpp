#include "colour_log.h"

#include "log_lines.h"

namespace {
constexpr int kCodeRole = Qt::UserRole;
}

COLOUR_LOG_LIST::COLOUR_LOG_LIST(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("Log"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void COLOUR_LOG_LIST::AddLine(const std::string& line, int32_t colourCode) {
  auto* item = new QListWidgetItem(QString::fromStdString(line));
  item->setData(kCodeRole, colourCode);
  const log_lines::RGB colour = log_lines::ColourOf(colourCode);
  item->setForeground(QColor(colour.red, colour.green, colour.blue));
  insertItem(0, item);
}

void COLOUR_LOG_LIST::InsertAtTop(const std::string& line, LogColour colour) {
  AddLine(line, static_cast<int32_t>(colour));
  // Shown at once: a long step may follow before the event loop draws again.
  repaint();
}

void COLOUR_LOG_LIST::InsertAtTop(const std::string& line) { AddLine(line, -1); }

std::vector<std::string> COLOUR_LOG_LIST::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count()));
  for (int row = 0; row < count(); ++row) lines.push_back(item(row)->text().toStdString());
  return lines;
}

int32_t COLOUR_LOG_LIST::ColourCode(int row) const { return item(row)->data(kCodeRole).toInt(); }
