#include "assoc/tree_icons.h"

#include <QPainter>
#include <QPixmap>

namespace pgmedit::assoc {
namespace {

enum class Shape { Round, Square, Diamond, ZoneIn, ZoneOut, Lamp, Unknown };

struct Drawing {
  Shape shape;
  bool error;
};

Drawing DrawingOf(TreeIcon icon) {
  switch (icon) {
    case TreeIcon::Detector: return {Shape::Round, false};
    case TreeIcon::Module: return {Shape::Square, false};
    case TreeIcon::OtherModule: return {Shape::Diamond, false};
    case TreeIcon::ForwardZone: return {Shape::ZoneIn, false};
    case TreeIcon::ReverseZone: return {Shape::ZoneOut, false};
    case TreeIcon::Annunciator: return {Shape::Lamp, false};
    case TreeIcon::DetectorErrors: return {Shape::Round, true};
    case TreeIcon::ModuleErrors: return {Shape::Square, true};
    case TreeIcon::OtherModuleErrors: return {Shape::Diamond, true};
    case TreeIcon::ForwardZoneErrors: return {Shape::ZoneIn, true};
    case TreeIcon::ReverseZoneErrors: return {Shape::ZoneOut, true};
    case TreeIcon::AnnunciatorError: return {Shape::Lamp, true};
    case TreeIcon::NotInNode:
    case TreeIcon::None: break;
  }
  return {Shape::Unknown, false};
}

QPixmap Draw(TreeIcon icon) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const Drawing drawing = DrawingOf(icon);
  const QColor fill = drawing.error ? QColor(220, 30, 30) : QColor(40, 150, 60);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(fill);
  switch (drawing.shape) {
    case Shape::Round: painter.drawEllipse(QRectF(2.5, 2.5, 11, 11)); break;
    case Shape::Square: painter.drawRect(QRectF(2.5, 2.5, 11, 11)); break;
    case Shape::Diamond: painter.drawPolygon(QPolygonF({{8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}})); break;
    case Shape::ZoneIn:
    case Shape::ZoneOut: {
      // A forward zone is filled; a reverse zone is an outline.
      painter.setBrush(drawing.shape == Shape::ZoneIn ? QBrush(fill) : QBrush(Qt::white));
      painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
      QFont font = painter.font();
      font.setPixelSize(11);
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(drawing.shape == Shape::ZoneIn ? QColor(Qt::white) : fill);
      painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("Z"));
      break;
    }
    case Shape::Lamp:
      painter.setBrush(drawing.error ? fill : QColor(250, 200, 40));
      painter.drawRoundedRect(QRectF(3.5, 1.5, 9, 10), 4, 4);
      painter.setBrush(Qt::darkGray);
      painter.drawRect(QRectF(5.5, 11.5, 5, 3));
      break;
    case Shape::Unknown: {
      painter.setBrush(Qt::lightGray);
      painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      QFont font = painter.font();
      font.setPixelSize(11);
      font.setBold(true);
      painter.setFont(font);
      painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
  return pixmap;
}

}  // namespace

QIcon TreeIconImage(TreeIcon icon) {
  if (icon == TreeIcon::None) return {};
  return QIcon(Draw(icon));
}

}  // namespace pgmedit::assoc
