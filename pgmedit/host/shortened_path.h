#pragma once
#include <QString>

class QFontMetrics;
class QPushButton;

// A file named by its path in a place too narrow for the path: the file name stays whole and the
// folder is shortened in its middle, so that two files of one folder are told apart; the whole
// path shows on hover.
namespace pgmedit {

// `path` within `width` pixels of `metrics`: whole when it fits, else its folder shortened in the
// middle ("/home/te…ding_a/north.mdb"); of a file name too wide on its own, the end shows.
QString ShortenedPath(const QString& path, const QFontMetrics& metrics, int width);

// The button names the file at `path` (shortened to the button's width) with the whole path as
// its tooltip; an empty path leaves it blank.
void ShowPath(QPushButton& button, const QString& path);

}  // namespace pgmedit
