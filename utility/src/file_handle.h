#pragma once
#include <cstdio>
#include <memory>

// A file that closes itself on every way out.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;
