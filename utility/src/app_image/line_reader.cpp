#include "line_reader.h"

LineReader::Result LineReader::Next(std::string& line) {
  line.clear();
  int c = std::getc(file_);
  if (c == EOF) return std::ferror(file_) ? ReadError : EndOfFile;
  for (; c != EOF && c != '\n'; c = std::getc(file_)) {
    // One character of room for the "\r" of a "\r\n" line end.
    if (line.size() > maxLength_) return TooLong;
    line += static_cast<char>(c);
  }
  if (std::ferror(file_)) return ReadError;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > maxLength_ ? TooLong : Line;
}
