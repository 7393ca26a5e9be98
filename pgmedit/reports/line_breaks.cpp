#include "line_breaks.h"

#include <vector>

namespace pgmedit::reports {

namespace {

bool IsDigitAt(const QString& word, qsizetype at) { return at < word.size() && word[at].isDigit(); }

bool IsLetterAt(const QString& word, qsizetype at, char letter) {
  return at < word.size() && word[at].toUpper() == QLatin1Char(letter);
}

// The end of the digits from `at`, or nothing when there are none.
qsizetype DigitsEnd(const QString& word, qsizetype at) {
  const qsizetype start = at;
  while (IsDigitAt(word, at)) ++at;
  return at > start ? at : -1;
}

// The end of the point address that starts at `at` (Z12, L3D7, L3M7, N5L3D7), or -1.
qsizetype AddressEnd(const QString& word, qsizetype at) {
  if (IsLetterAt(word, at, 'Z')) return DigitsEnd(word, at + 1);
  if (IsLetterAt(word, at, 'N')) {
    const qsizetype node = DigitsEnd(word, at + 1);
    return node < 0 ? -1 : AddressEnd(word, node);
  }
  if (!IsLetterAt(word, at, 'L')) return -1;
  const qsizetype loop = DigitsEnd(word, at + 1);
  if (loop < 0 || !(IsLetterAt(word, loop, 'D') || IsLetterAt(word, loop, 'M'))) return -1;
  return DigitsEnd(word, loop + 1);
}

// Where a word may break, by position: before the character at that index.
std::vector<bool> BreakPoints(const QString& word) {
  std::vector<bool> allowed(static_cast<size_t>(word.size()) + 1, false);
  std::vector<bool> addressEnds(allowed.size(), false);
  for (qsizetype at = 0; at < word.size();) {
    const qsizetype end = AddressEnd(word, at);
    if (end < 0) {
      ++at;
      continue;
    }
    if (addressEnds[static_cast<size_t>(at)]) allowed[static_cast<size_t>(at)] = true;
    addressEnds[static_cast<size_t>(end)] = true;
    at = end;
  }
  for (qsizetype at = 1; at < word.size(); ++at)
    if (word[at] == QLatin1Char('(') || word[at - 1] == QLatin1Char(')')) allowed[static_cast<size_t>(at)] = true;
  return allowed;
}

// The length of the start of `word` that goes on a line: all of it when it fits, else the longest
// start that fits and ends at a break point, else the longest that fits; at least one character.
qsizetype FittingStart(const QString& word, double width, const std::function<double(const QString&)>& measure) {
  if (word.size() <= 1) return word.size();
  qsizetype fits = 1;
  while (fits < word.size() && measure(word.left(fits + 1)) <= width) ++fits;
  if (fits == word.size()) return fits;
  const std::vector<bool> allowed = BreakPoints(word);
  for (qsizetype at = fits; at > 0; --at)
    if (allowed[static_cast<size_t>(at)]) return at;
  return fits;
}

QString Printable(QString text) {
  for (QChar& c : text)
    if (c != QLatin1Char('\n') && (c.category() == QChar::Other_Control || c.isSpace())) c = QLatin1Char(' ');
  return text;
}

}  // namespace

QStringList BreakLines(const QString& text, double width, const std::function<double(const QString&)>& measure) {
  QStringList lines;
  for (const QString& paragraph : Printable(text).split(QLatin1Char('\n'))) {
    QString line;
    for (QString word : paragraph.split(QLatin1Char(' '))) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (measure(candidate) <= width) {
        line = candidate;
        continue;
      }
      if (!line.isEmpty()) lines << line;
      for (qsizetype length = FittingStart(word, width, measure); length < word.size();
           length = FittingStart(word, width, measure)) {
        lines << word.left(length);
        word = word.mid(length);
      }
      line = word;
    }
    lines << line;
  }
  return lines;
}

}  // namespace pgmedit::reports
