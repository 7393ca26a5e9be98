#include "shell/toolbar_pictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

// The sixteen colours the pictures are drawn in.
const QColor kBlack(0, 0, 0), kMaroon(128, 0, 0), kGreen(0, 128, 0), kOlive(128, 128, 0), kNavy(0, 0, 128),
    kPurple(128, 0, 128), kTeal(0, 128, 128), kGray(128, 128, 128), kRed(255, 0, 0), kYellow(255, 255, 0),
    kBlue(0, 0, 255), kWhite(255, 255, 255);

void Page(QPainter& p, int x, int y, int w, int h) {
  p.setPen(kBlack);
  p.setBrush(kWhite);
  p.drawRect(x, y, w - 1, h - 1);
}

void Lines(QPainter& p, int x, int y, int w, int count) {
  p.setPen(kGray);
  for (int i = 0; i < count; ++i) p.drawLine(x, y + 2 * i, x + w - 1, y + 2 * i);
}

void Arrow(QPainter& p, const QColor& colour, bool up, int x) {
  // A vertical arrow three pixels wide with a five-pixel head, in the column starting at x.
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  if (up) {
    p.drawPolygon(QPolygon({QPoint(x + 2, 1), QPoint(x + 5, 5), QPoint(x - 1, 5)}));
    p.drawRect(x + 1, 5, 3, 7);
  } else {
    p.drawRect(x + 1, 1, 3, 7);
    p.drawPolygon(QPolygon({QPoint(x - 1, 7), QPoint(x + 5, 7), QPoint(x + 2, 11)}));
  }
}

void Horizontal(QPainter& p, const QColor& colour, bool right) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  if (right) {
    p.drawRect(4, 8, 5, 3);
    p.drawPolygon(QPolygon({QPoint(9, 6), QPoint(12, 9), QPoint(9, 12)}));
  } else {
    p.drawRect(4, 8, 5, 3);
    p.drawPolygon(QPolygon({QPoint(4, 6), QPoint(1, 9), QPoint(4, 12)}));
  }
}

void Node(QPainter& p, int x, int y, const QColor& fill) {
  p.setPen(kBlack);
  p.setBrush(fill);
  p.drawRect(x, y, 6, 6);
}

void Pencil(QPainter& p) {
  p.setPen(QPen(kOlive, 3));
  p.drawLine(10, 2, 4, 8);
  p.setPen(QPen(kBlack, 1));
  p.drawLine(3, 9, 1, 11);
  p.drawPoint(2, 9);
}

void Draw(QPainter& p, int index) {
  switch (index) {
    case 0:  // Open Database: an open folder
      p.setPen(kOlive);
      p.setBrush(kYellow);
      p.drawRect(0, 3, 10, 8);
      p.drawRect(0, 2, 4, 1);
      p.setBrush(kOlive);
      p.drawPolygon(QPolygon({QPoint(2, 6), QPoint(12, 6), QPoint(10, 11), QPoint(0, 11)}));
      break;
    case 1:  // New Database: a blank page with a turned corner
      Page(p, 2, 0, 9, 13);
      p.setPen(kBlack);
      p.drawLine(7, 0, 10, 3);
      p.setPen(kGray);
      p.drawLine(7, 1, 7, 3);
      p.drawLine(7, 3, 9, 3);
      break;
    case 2:  // Run XLDR 3.1: up and down
      Arrow(p, kGreen, true, 1);
      Arrow(p, kRed, false, 7);
      break;
    case 3:  // Run XLDR 2.77: up and down, in the older release's colours
      Arrow(p, kTeal, true, 1);
      Arrow(p, kPurple, false, 7);
      break;
    case 4:  // Edit Node
      Node(p, 5, 5, kTeal);
      Pencil(p);
      break;
    case 5:  // Copy Node
      Node(p, 1, 1, kTeal);
      Node(p, 6, 6, kTeal);
      break;
    case 6:  // New Node: a node and a plus
      Node(p, 0, 5, kTeal);
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawRect(9, 1, 2, 6);
      p.drawRect(7, 3, 6, 2);
      break;
    case 7:  // Compare Node: two nodes side by side
      Node(p, 0, 3, kTeal);
      Node(p, 6, 3, kWhite);
      p.setPen(kBlack);
      p.drawLine(2, 11, 10, 11);
      break;
    case 8:  // Delete Node: a red cross
      p.setPen(QPen(kRed, 2));
      p.drawLine(2, 2, 10, 10);
      p.drawLine(10, 2, 2, 10);
      break;
    case 9:  // Copy Device: two pages
      Page(p, 0, 0, 7, 9);
      Page(p, 5, 4, 7, 9);
      Lines(p, 7, 6, 3, 3);
      break;
    case 10:  // Paste Device: a clipboard with a page
      p.setPen(kMaroon);
      p.setBrush(kOlive);
      p.drawRect(1, 1, 9, 11);
      Page(p, 5, 4, 7, 9);
      p.setPen(kBlack);
      p.drawLine(4, 0, 7, 0);
      break;
    case 11:  // View Errors: a warning triangle
      p.setPen(kBlack);
      p.setBrush(kYellow);
      p.drawPolygon(QPolygon({QPoint(6, 0), QPoint(12, 12), QPoint(0, 12)}));
      p.drawLine(6, 4, 6, 8);
      p.drawPoint(6, 10);
      break;
    case 12:  // Edit Point: a device and a pencil
      p.setPen(kBlack);
      p.setBrush(kRed);
      p.drawEllipse(5, 5, 6, 6);
      Pencil(p);
      break;
    case 13:  // Find Forward Associations: from a point onwards
      p.setPen(kBlack);
      p.setBrush(kRed);
      p.drawEllipse(0, 1, 5, 5);
      Horizontal(p, kNavy, true);
      break;
    case 14:  // Find Reverse Associations: back to a point
      p.setPen(kBlack);
      p.setBrush(kRed);
      p.drawEllipse(8, 1, 5, 5);
      Horizontal(p, kNavy, false);
      break;
    case 15:  // Program Check: a tick
      p.setPen(QPen(kGreen, 2));
      p.drawLine(1, 7, 4, 10);
      p.drawLine(4, 10, 11, 2);
      break;
    case 16:  // Report Designer: a printed page
      Page(p, 1, 0, 11, 13);
      Lines(p, 3, 2, 7, 5);
      break;
    case 17:  // Copy Loop: a loop with its arrow
      p.setPen(QPen(kBlue, 2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(2, 2, 9, 9, 90 * 16, 270 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawPolygon(QPolygon({QPoint(6, 0), QPoint(10, 3), QPoint(6, 6)}));
      break;
    default:
      break;
  }
}

}  // namespace

QPixmap ToolbarPicture(int index) {
  QPixmap picture(kToolbarPictureSize, kToolbarPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  Draw(painter, index);
  return picture;
}
