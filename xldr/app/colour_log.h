#pragma once
#include <string>
#include <vector>

#include <QListWidget>

#include <prolarch/linkbus/linkbus_mgr.h>
#include <prolarch/xldr/message_log.h>

// The message log: one line per entry, the newest on top, each drawn in the colour of its code.
// The link writes its traffic lines here too; they carry no code.
class COLOUR_LOG_LIST final : public QListWidget, public LINKBUS_LOG_LIST, public LogLineSink {
public:
  explicit COLOUR_LOG_LIST(QWidget* parent = nullptr);

  void InsertAtTop(const std::string& line, LogColour colour) override;
  void InsertAtTop(const std::string& line) override;

  // The lines from the top (newest) down.
  std::vector<std::string> Lines() const;
  // The code a line was written with; -1 for a traffic line.
  int32_t ColourCode(int row) const;

private:
  void AddLine(const std::string& line, int32_t colourCode);
};
