#include "shell/program_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace pgmedit {

std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string DataFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/prolarch")).toStdString();
}

std::string HelpFilePath() { return DataFolder() + "/pgmedit.html"; }

}  // namespace pgmedit
