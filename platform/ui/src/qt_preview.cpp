#include "qt_preview.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <prolarch/platform/qt_printing.h>
#include <prolarch/platform/screen_place.h>

namespace prolarch::ui {

PreviewDialog::PreviewDialog(const PreviewRequest& request, QWidget* parent)
    : QDialog(parent), printer_(QPrinter::HighResolution) {
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(QString::fromStdString(request.title));
  OpenOnScreen(*this, parent, QSize(900, 760));
  printer_.setFullPage(true);
  printer_.setPageLayout(PageLayoutOf(request.pages->Format()));

  auto* tools = new QToolBar(this);
  pages_ = new QPrintPreviewWidget(&printer_, this);
  pages_->setObjectName(QStringLiteral("Pages"));
  pages_->setViewMode(QPrintPreviewWidget::SinglePageView);
  pages_->setZoomMode(QPrintPreviewWidget::FitInView);
  const PageSource* source = request.pages;
  connect(pages_, &QPrintPreviewWidget::paintRequested, this, [source](QPrinter* printer) { PaintPages(*source, *printer); });
  connect(pages_, &QPrintPreviewWidget::previewChanged, this, [this] { ShowPageNumber(); });

  const auto add = [&](const char* name, const QString& text, auto slot) {
    QAction* action = tools->addAction(text, this, slot);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  add("FirstPage", tr("First"), [this] { pages_->setCurrentPage(1); ShowPageNumber(); });
  add("PreviousPage", tr("Previous"), [this] { pages_->setCurrentPage(pages_->currentPage() - 1); ShowPageNumber(); });
  pageNumber_ = new QLabel(this);
  pageNumber_->setObjectName(QStringLiteral("PageNumber"));
  pageNumber_->setContentsMargins(8, 0, 8, 0);
  tools->addWidget(pageNumber_);
  add("NextPage", tr("Next"), [this] { pages_->setCurrentPage(pages_->currentPage() + 1); ShowPageNumber(); });
  add("LastPage", tr("Last"), [this] { pages_->setCurrentPage(pages_->pageCount()); ShowPageNumber(); });
  tools->addSeparator();
  add("ZoomIn", tr("Zoom In"), [this] { pages_->zoomIn(); });
  add("ZoomOut", tr("Zoom Out"), [this] { pages_->zoomOut(); });
  add("FitPage", tr("Whole Page"), [this] { pages_->setZoomMode(QPrintPreviewWidget::FitInView); });
  tools->addSeparator();
  add("Print", tr("Print..."), [this] { Finish(PreviewAction::Print); });
  add("SaveAsPdf", tr("Save as PDF..."), [this] { Finish(PreviewAction::SaveAsPdf); });
  add("Close", tr("Close"), [this] { Finish(PreviewAction::Close); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tools);
  layout->addWidget(pages_);
}

void PreviewDialog::Finish(PreviewAction action) {
  action_ = action;
  accept();
}

void PreviewDialog::ShowPageNumber() {
  pageNumber_->setText(tr("Page %1 of %2").arg(pages_->currentPage()).arg(pages_->pageCount()));
}

}  // namespace prolarch::ui
