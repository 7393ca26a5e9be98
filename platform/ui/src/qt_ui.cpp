#include <prolarch/platform/qt_ui.h>

#include <signal.h>
#include <sys/types.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <utility>

#include "qt_file_dialog.h"
#include "qt_preview.h"

namespace prolarch::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::StandardButton StandardButtonOf(Answer answer) {
  switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon QtIconOf(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QStringList QtFileFilters(const std::string& filter) {
  const QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QStringLiteral(")");
  return filters;
}

QString DefaultSuffixOf(const QString& qtFilter) {
  const qsizetype open = qtFilter.lastIndexOf(QLatin1Char('('));
  const QString patterns = open < 0 ? qtFilter : qtFilter.mid(open + 1).chopped(qtFilter.endsWith(QLatin1Char(')')) ? 1 : 0);
  const QString first = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
  if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3) return {};
  const QString suffix = first.mid(2);
  return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

QString MessageText(const std::string& text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      lines += c;
      continue;
    }
    lines += '\n';
    if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
  }
  return QString::fromStdString(lines);
}

QtUi::QtUi(std::string programTitle) : programTitle_(std::move(programTitle)) {}

QtUi::~QtUi() { delete help_; }

Answer QtUi::Message(const MessageRequest& request) {
  const std::string& title = request.title.empty() ? programTitle_ : request.title;
  QMessageBox box(QtIconOf(request.icon), Q(title), MessageText(request.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  const std::vector<Answer> answers = AnswersOf(request.buttons);
  for (size_t index = 0; index < answers.size(); ++index) {
    QPushButton* button = box.addButton(StandardButtonOf(answers[index]));
    if (index >= request.buttonTexts.size()) continue;
    button->setText(Q(request.buttonTexts[index]));
    // The standard button's picture (a tick for Yes, a cross for No) would say something else.
    button->setIcon(QIcon());
  }
  box.setDefaultButton(StandardButtonOf(DefaultAnswer(request)));
  if (request.keepInFront) {
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  const int clicked = box.exec();
  for (Answer answer : answers)
    if (clicked == StandardButtonOf(answer)) return answer;
  // Closed without a button (only possible where the box offers an escape): the escape answer.
  for (Answer answer : answers)
    if (answer == Answer::Cancel) return answer;
  return answers.front();
}

std::string QtUi::Input(const InputRequest& request) {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), Q(request.title), Q(request.prompt),
                                             QLineEdit::Normal, Q(request.defaultText), &ok);
  return ok ? text.toStdString() : std::string();
}

std::string QtUi::ChooseFile(const FileRequest& request) {
  TypedNameFileDialog dialog(QApplication::activeWindow(), Q(request.title));
  const QStringList filters = QtFileFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  if (request.kind == FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.promptToCreate ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // A name typed without an extension takes the chosen filter's.
    dialog.setDefaultSuffix(DefaultSuffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(DefaultSuffixOf(filter)); });
  }
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return {};
    const std::string chosen = dialog.Chosen().toStdString();
    const bool create = request.kind == FileDialogKind::Open && !QFileInfo::exists(Q(chosen));
    if (!create || Current().Message({.title = dialog.windowTitle().toStdString(),
                                      .text = chosen + "\nThis file does not exist.\nCreate the file?",
                                      .buttons = Buttons::YesNo,
                                      .icon = Icon::Exclamation}) == Answer::Yes) {
      return chosen;
    }
  }
}

void QtUi::ShowHelpContents(const std::string& helpFile) { ShowHelp(helpFile, QString()); }

void QtUi::ShowHelpTopic(const std::string& helpFile, int32_t context) {
  ShowHelp(helpFile, QStringLiteral("context-%1").arg(context));
}

void QtUi::ShowHelp(const std::string& helpFile, const QString& anchor) {
  if (!QFileInfo(Q(helpFile)).isFile()) {
    Current().Message({.title = "Help", .text = "The help file " + helpFile + " cannot be opened.", .icon = Icon::Exclamation});
    return;
  }
  if (!help_) {
    help_ = new QTextBrowser;
    help_->setObjectName(QStringLiteral("HelpViewer"));
    help_->setWindowTitle(QStringLiteral("Help"));
    help_->resize(640, 480);
    // An open help window does not keep the program running once its main window has closed.
    help_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  QUrl url = QUrl::fromLocalFile(Q(helpFile));
  if (!anchor.isEmpty()) url.setFragment(anchor);
  help_->setSource(url);
  if (!anchor.isEmpty()) help_->scrollToAnchor(anchor);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

std::optional<int64_t> QtUi::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList qtArguments;
  for (const std::string& argument : arguments) qtArguments << Q(argument);
  qint64 pid = 0;
  if (!QProcess::startDetached(Q(program), qtArguments, QString(), &pid)) return std::nullopt;
  return pid;
}

bool QtUi::ActivateTask(int64_t task) {
  // The window manager gives the first window of a newly started program the focus; one program
  // cannot portably raise another's window, so this only tells whether the task still runs.
  return task > 0 && ::kill(static_cast<pid_t>(task), 0) == 0;
}

PreviewAction QtUi::Preview(const PreviewRequest& request) {
  if (!request.pages) return PreviewAction::Close;
  PreviewDialog dialog(request, QApplication::activeWindow());
  dialog.exec();
  return dialog.Action();
}

std::optional<PrintChoice> QtUi::ChoosePrinter(const PrintRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setWindowTitle(Q(request.title));
  dialog.setMinMax(1, request.pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrintChoice choice;
  if (printer.outputFormat() == QPrinter::PdfFormat)
    choice.outputFile = printer.outputFileName().toStdString();
  else
    choice.printerName = printer.printerName().toStdString();
  if (printer.printRange() == QPrinter::PageRange) {
    choice.fromPage = printer.fromPage();
    choice.toPage = printer.toPage();
  }
  choice.copies = printer.copyCount();
  return choice;
}

}  // namespace prolarch::ui
