#include "file_choice.h"

#include <filesystem>

std::string ChooseFile(const prolarch::ui::FileRequest& request, const std::string& defaultExtension) {
  std::string path = prolarch::ui::Current().ChooseFile(request);
  std::error_code error;
  if (!path.empty() && !std::filesystem::path(path).has_extension() && !std::filesystem::exists(path, error))
    path += "." + defaultExtension;
  return path;
}
