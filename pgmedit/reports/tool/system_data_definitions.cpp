// Writes the System Data report's definitions into a folder (the build's template folder):
//   system-data-definitions FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>

#include "reports/system_data_definition.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: system-data-definitions FOLDER\n";
    return 2;
  }
  for (const pgmedit::reports::SystemDataTemplate& report : pgmedit::reports::SystemDataTemplates()) {
    const std::filesystem::path file = std::filesystem::path(argv[1]) / report.file;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << pgmedit::reports::SystemDataDefinition(report);
    if (!out.flush()) {
      std::cerr << "system-data-definitions: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
