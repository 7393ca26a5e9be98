#include "engine/library_loader.h"

#include <dlfcn.h>

#include <filesystem>

#include "identity/program_identity.h"
#include "session/program_paths.h"

namespace pgmedit {

const char* LibraryFileName(Library library) {
  switch (library) {
    case Library::Qx7391: return "libqx7391.so";
    case Library::Utility: return "libutility.so";
  }
  return "";
}

LibraryLoader::LibraryLoader(prolarch::ui::Services& ui, std::string folder)
    : ui_(ui), folder_(folder.empty() ? ProgramFolder() : std::move(folder)) {}

LibraryLoader::~LibraryLoader() {
  for (auto& [library, loaded] : libraries_)
    if (loaded.handle) dlclose(loaded.handle);
}

LibraryLoader::Loaded& LibraryLoader::Load(Library library) {
  auto [found, first] = libraries_.try_emplace(library);
  Loaded& loaded = found->second;
  if (!first) return loaded;
  const std::string name = LibraryFileName(library);
  const std::filesystem::path beside = std::filesystem::path(folder_) / name;
  std::error_code error;
  const std::string path = std::filesystem::exists(beside, error) ? beside.string() : name;
  // Lazy binding: a function inside the library is resolved when it is first called.
  loaded.handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!loaded.handle) {
    const char* reason = dlerror();
    loaded.problem = "The library " + name + " cannot be loaded" + (reason ? std::string(": ") + reason : "") + ".";
  }
  return loaded;
}

void* LibraryLoader::Address(Library library, const char* name) {
  const auto key = std::make_pair(library, std::string(name));
  if (const auto found = entries_.find(key); found != entries_.end() && found->second) {
    problem_.clear();
    return found->second;
  }
  Loaded& loaded = Load(library);
  if (!loaded.handle) {
    Report(loaded.problem);
    return nullptr;
  }
  dlerror();
  void* address = dlsym(loaded.handle, name);
  if (!address) {
    Report("The library " + std::string(LibraryFileName(library)) + " has no entry point " + name + ".");
    return nullptr;
  }
  entries_[key] = address;
  problem_.clear();
  return address;
}

void LibraryLoader::Report(std::string problem) {
  problem_ = std::move(problem);
  // One message for each thing missing: a missing library is named once, not at every call.
  if (reported_[problem_]) return;
  reported_[problem_] = true;
  ui_.Message({.title = kProgramTitle, .text = problem_, .icon = prolarch::ui::Icon::Exclamation});
}

}  // namespace pgmedit
