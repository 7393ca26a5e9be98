#pragma once
#include <QPixmap>

// The 13 x 13 pictures of the main window's 18 toolbar buttons, by button index.
inline constexpr int kToolbarPictureSize = 13;
QPixmap ToolbarPicture(int index);
