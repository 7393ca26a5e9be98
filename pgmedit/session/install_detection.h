#pragma once
#include <string>
#include <string_view>

// Where the two releases of the upload/download program are installed, as the settings store
// names them.
namespace pgmedit {

inline constexpr char kXldr3_0Key[] = "SOFTWARE\\QUORVANE\\XLDR-KX40_3.0";
inline constexpr char kPre3_0XldrKey[] = "SOFTWARE\\QUORVANE\\XLDR-KX40";
inline constexpr char kInstallPathValue[] = "InstallPath";
// The workstation's install entry, where the libraries look for the database template.
inline constexpr char kWorkstationKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CSX.exe";
inline constexpr char kWorkstationPathValue[] = "Path";

// The "InstallPath" value under `key`; empty when the key or the value is missing, the store
// cannot be read, or the value is longer than 318 characters.
std::string ReadInstallPath(std::string_view key);

// The program file of the upload/download program in an install folder.
std::string XldrProgram(const std::string& installFolder);

// True when the install folder is known and holds the program file (1 byte or more).
bool XldrInstalledIn(const std::string& installFolder);

}  // namespace pgmedit
