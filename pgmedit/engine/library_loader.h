#pragma once
#include <map>
#include <string>
#include <utility>

#include <prolarch/platform/ui.h>

// The editor links none of the suite's libraries: it loads the panel model and utility libraries
// by name at the first call of one of their entry points, and binds each entry point by name at its
// first use. Every window calls the libraries through this loader. A library or entry point that
// is missing gives the user one message naming it, and the call is not made.
namespace pgmedit {

enum class Library {
  Qx7391,   // libqx7391.so
  Utility,  // libutility.so
};

// The file name the library is loaded by.
const char* LibraryFileName(Library library);

class LibraryLoader {
public:
  // Looks for the libraries in `folder` (the program's own folder by default); a library not
  // there is looked up by the system's search for shared libraries. What is missing is told
  // through `ui`.
  explicit LibraryLoader(prolarch::ui::Services& ui, std::string folder = {});
  ~LibraryLoader();
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;

  // The entry point `name` of `library`, typed by its declaration in the library's header:
  //   auto* check = loader.Entry<decltype(CheckForwardCBE)>(Library::Qx7391, "CheckForwardCBE");
  // Null when the library or the entry is missing, after telling the user once.
  template <typename Function>
  Function* Entry(Library library, const char* name) {
    return reinterpret_cast<Function*>(Address(library, name));
  }

  // The address of an entry point, or null (the user has been told).
  void* Address(Library library, const char* name);
  // Why the last entry point asked for is missing; empty after one that was found.
  const std::string& Problem() const { return problem_; }

private:
  struct Loaded {
    void* handle = nullptr;
    std::string problem;  // why the library could not be loaded
  };
  Loaded& Load(Library library);
  void Report(std::string problem);

  prolarch::ui::Services& ui_;
  std::string folder_;
  std::map<Library, Loaded> libraries_;
  std::map<std::pair<Library, std::string>, void*> entries_;
  std::map<std::string, bool> reported_;
  std::string problem_;
};

}  // namespace pgmedit
