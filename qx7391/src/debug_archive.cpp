// The debug archive: the whole image in one file, named by node, direction and time, in a
// folder of the program's: the per-user data folder, since the program folder is not the
// user's to write in.
#include <prolarch/qx7391/nonvol_image.h>

#include <prolarch/user_data_folder.h>

#include "local_time.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

SYSTEMTIME SystemLocalTime() { return qx7391::SystemTimeOf(qx7391::LocalTimeNow()); }

uint32_t SystemTickCount() {
  auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

NONVOL_IMAGE_QX7391::LocalTimeSource localTimeSource = SystemLocalTime;
NONVOL_IMAGE_QX7391::TickSource tickSource = SystemTickCount;

std::string KindText(uint32_t kind) {
  switch (kind) {
    case 2: case 4: case 6: return "DN";
    case 16: case 32: case 48: return "UP";
    default: return std::to_string(kind);
  }
}

// Both program folders, the upload/download program's and the workstation's, are the one
// per-user data folder here.
std::string ArchiveFolder(int32_t /*installFolder*/, int32_t compare, unsigned char node) {
  std::string folder = prolarch::UserDataFolder() + "/Debug Archives/";
  if (compare != 0) folder += "ImageCompareNode" + std::to_string(node) + "/";
  return folder;
}

bool WriteWhole(const std::string& path, const uint8_t* bytes, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size;
  written = std::fclose(file) == 0 && written;
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace

void NONVOL_IMAGE_QX7391::SetArchiveClock(LocalTimeSource localTime, TickSource tickCount) {
  localTimeSource = localTime != nullptr ? localTime : SystemLocalTime;
  tickSource = tickCount != nullptr ? tickCount : SystemTickCount;
}

bool NONVOL_IMAGE_QX7391::GetDebugArchiveFolderPath(int32_t installFolder, int32_t compare, char* folder,
                                                    uint32_t size) const {
  if (folder == nullptr || size == 0) return false;
  std::string path = ArchiveFolder(installFolder, compare, node_);
  if (path.size() >= size) {
    folder[0] = '\0';
    return false;
  }
  std::memcpy(folder, path.c_str(), path.size() + 1);
  return true;
}

const char* NONVOL_IMAGE_QX7391::SaveXldrImageBufferToDebugArchive(int32_t installFolder, uint32_t kind,
                                                                   int32_t compare) {
  archivePath_[0] = '\0';
  std::string folder = ArchiveFolder(installFolder, compare, node_);
  std::error_code ignored;  // an existing folder is no error; a missing one fails the write
  std::filesystem::create_directories(folder, ignored);

  SYSTEMTIME now = localTimeSource();
  char name[96];
  std::snprintf(name, sizeof name, "N%03d_%s_%02d%02d_%02d%02d%02d_%08X.Bin", node_, KindText(kind).c_str(),
                now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, tickSource());
  std::string path = folder + name;
  if (path.size() >= sizeof archivePath_ || !WriteWhole(path, image_.data(), image_.size())) return nullptr;
  std::memcpy(archivePath_, path.c_str(), path.size() + 1);
  return archivePath_;
}
