#pragma once
#include <cstdio>
#include <string>

// Reads a text file line by line, refusing lines longer than a limit.
class LineReader {
public:
  enum Result { Line, EndOfFile, TooLong, ReadError };

  LineReader(FILE* file, size_t maxLength) : file_(file), maxLength_(maxLength) {}
  // The next line without its line end ("\n" or "\r\n").
  Result Next(std::string& line);

private:
  FILE* file_;
  size_t maxLength_;
};
