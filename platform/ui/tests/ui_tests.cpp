#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#include <prolarch/platform/debug_window.h>
#include <prolarch/platform/qt_printing.h>
#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/qt_ui.h>
#include <prolarch/platform/screen_place.h>
#include <prolarch/platform/scripted_ui.h>

namespace ui = prolarch::ui;

namespace {

QApplication& App() { return ui::TestApplication(); }

}  // namespace

TEST(MessageBoxAnswers, DefaultButtonCountsFromTheLeftAndFallsBackToTheFirst) {
  struct Case {
    ui::Buttons buttons;
    int16_t defaultButton;
    ui::Answer expected;
  };
  const std::vector<Case> cases = {
      {ui::Buttons::Ok, 1, ui::Answer::Ok},
      {ui::Buttons::OkCancel, 2, ui::Answer::Cancel},
      {ui::Buttons::YesNoCancel, 1, ui::Answer::Yes},
      {ui::Buttons::YesNoCancel, 3, ui::Answer::Cancel},
      {ui::Buttons::YesNo, 2, ui::Answer::No},
      {ui::Buttons::AbortRetryIgnore, 2, ui::Answer::Retry},
      {ui::Buttons::RetryCancel, 1, ui::Answer::Retry},
      {ui::Buttons::YesNo, 3, ui::Answer::Yes},   // no third button
      {ui::Buttons::OkCancel, 0, ui::Answer::Ok},
  };
  for (const Case& c : cases) {
    ui::MessageRequest request;
    request.buttons = c.buttons;
    request.defaultButton = c.defaultButton;
    EXPECT_EQ(ui::DefaultAnswer(request), c.expected)
        << "buttons " << static_cast<int>(c.buttons) << ", default " << c.defaultButton;
  }
}

TEST(CurrentServices, WithNothingInstalledEveryQuestionGetsItsDefaultAndATrace) {
  std::vector<std::string> lines;
  DEBUG_WINDOW::SetCapture([&](const std::string& line) { lines.push_back(line); });
  ui::MessageRequest question{.title = "Save Changes", .text = "Do you wish to save all changes?",
                              .buttons = ui::Buttons::YesNoCancel, .defaultButton = 2};
  EXPECT_EQ(ui::Current().Message(question), ui::Answer::No);
  EXPECT_EQ(ui::Current().Input({.prompt = "Zone?", .title = "New Zone"}), "");
  EXPECT_EQ(ui::Current().ChooseFile({.title = "Create Database"}), "");
  EXPECT_FALSE(ui::Current().StartProgram("/bin/true", {}).has_value());
  DEBUG_WINDOW::SetCapture({});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("Do you wish to save all changes?"), std::string::npos);
}

TEST(CurrentServices, ScopesNestAndPutBackWhatWasInstalled) {
  ui::ScriptedUi outer;
  ui::ScriptedUi inner;
  ui::Services* before = &ui::Current();
  {
    ui::ScopedServices outerScope(outer);
    {
      ui::ScopedServices innerScope(inner);
      EXPECT_EQ(&ui::Current(), &inner);
    }
    EXPECT_EQ(&ui::Current(), &outer);
  }
  EXPECT_EQ(&ui::Current(), before);
}

TEST(ScriptedUi, AnswersFromEachQueueInOrderThenWithDefaults) {
  ui::ScriptedUi script;
  script.QueueAnswer(ui::Answer::Cancel);
  script.QueueAnswer(ui::Answer::Yes);
  script.QueueInput("12");
  script.QueueFile("/tmp/a.mdb");
  const ui::MessageRequest question{.text = "q", .buttons = ui::Buttons::YesNoCancel};
  EXPECT_EQ(script.Message(question), ui::Answer::Cancel);
  EXPECT_EQ(script.Input({}), "12");
  EXPECT_EQ(script.Message(question), ui::Answer::Yes);
  EXPECT_EQ(script.Message(question), ui::Answer::Yes);  // queue empty: the default button
  EXPECT_EQ(script.ChooseFile({}), "/tmp/a.mdb");
  EXPECT_EQ(script.ChooseFile({}), "");
  EXPECT_EQ(script.Input({}), "");
  EXPECT_EQ(script.CallsOf(ui::Call::Kind::Message).size(), 3u);
  EXPECT_EQ(script.Calls().size(), 7u);
}

TEST(ScriptedUi, RecordsRequestsAsMadeAndShowsEachCallBeforeAnsweringIt) {
  ui::ScriptedUi script;
  std::vector<ui::Call::Kind> seen;
  script.onCall = [&](const ui::Call& call) { seen.push_back(call.kind); };
  script.ShowHelpTopic("/h/pgmedit.html", 4);
  const auto task = script.StartProgram("/opt/x/xldr", {});
  ASSERT_TRUE(task.has_value());
  EXPECT_TRUE(script.ActivateTask(*task));
  script.programStartsSucceed = false;
  EXPECT_FALSE(script.StartProgram("/opt/x/xldr", {"a"}).has_value());

  ASSERT_EQ(script.Calls().size(), 4u);
  EXPECT_EQ(seen, (std::vector<ui::Call::Kind>{ui::Call::Kind::HelpTopic, ui::Call::Kind::StartProgram,
                                               ui::Call::Kind::ActivateTask, ui::Call::Kind::StartProgram}));
  EXPECT_EQ(script.Calls()[0].helpContext, 4);
  EXPECT_EQ(script.Calls()[1].program, "/opt/x/xldr");
  EXPECT_TRUE(script.Calls()[1].arguments.empty());
  EXPECT_EQ(script.Calls()[2].task, *task);
  EXPECT_EQ(script.Calls()[3].arguments, std::vector<std::string>{"a"});
}

TEST(QtFileFilters, PairsBecomeQtFiltersAndALoneDescriptionIsDropped) {
  EXPECT_EQ(ui::QtFileFilters("QX7391 Files|*.mdb"), QStringList{"QX7391 Files (*.mdb)"});
  EXPECT_EQ(ui::QtFileFilters("QX7391  Files (.mdb)|*.mdb|All|*"),
            (QStringList{"QX7391  Files (.mdb) (*.mdb)", "All (*)"}));
  EXPECT_EQ(ui::QtFileFilters("Orphan"), QStringList{});
  EXPECT_EQ(ui::QtFileFilters(""), QStringList{});
}

TEST(QtFileFilters, ASaveDialogAddsTheFiltersExtensionToANameWithoutOne) {
  const struct {
    const char* filter;
    const char* suffix;
  } cases[] = {{"QX7391  Files (.mdb) (*.mdb)", "mdb"}, {"PDF (*.pdf)", "pdf"}, {"Text (*.txt *.prn)", "txt"},
               {"All (*)", ""}, {"All (*.*)", ""}, {"Backups (*.b?k)", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(ui::DefaultSuffixOf(QString::fromLatin1(c.filter)).toStdString(), c.suffix) << c.filter;
}

TEST(QtUi, EachLineBreakOfAMessageIsOneLineBreak) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"a\r\nb", "a\nb"}, {"a\n\rb", "a\nb"}, {"a\n\r\n\rb", "a\n\nb"}, {"a\r\n\r\nb", "a\n\nb"},
               {"a\rb\nc", "a\nb\nc"}, {"a\n\nb", "a\n\nb"}, {"end\r\n", "end\n"}};
  for (const auto& c : cases) EXPECT_EQ(ui::MessageText(c.text).toStdString(), c.shown) << c.text;
}

TEST(QtUi, StartsAProgramDetachedAndReportsOneThatCannotStart) {
  App();
  ui::QtUi qt;
  const auto task = qt.StartProgram("/bin/true", {});
  ASSERT_TRUE(task.has_value());
  EXPECT_GT(*task, 0);
  EXPECT_FALSE(qt.StartProgram("/nonexistent/folder/xldr", {}).has_value());
  EXPECT_FALSE(qt.ActivateTask(0));
}

TEST(QtUi, HelpTopicOpensThePageAtTheContextAnchor) {
  App();
  const auto file = std::filesystem::temp_directory_path() / "ui_tests_help.html";
  std::ofstream(file) << "<html><body><a name=\"context-4\"></a><h1>Main window</h1></body></html>";
  ui::QtUi qt;
  qt.ShowHelpTopic(file.string(), 4);
  QTextBrowser* viewer = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "HelpViewer") viewer = qobject_cast<QTextBrowser*>(widget);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->source().fragment(), "context-4");
  EXPECT_EQ(viewer->source().toLocalFile().toStdString(), file.string());
  std::filesystem::remove(file);
}

TEST(QtUi, AMissingHelpFileIsReportedThroughTheInstalledServices) {
  App();
  ui::ScriptedUi script;
  ui::ScopedServices scope(script);
  ui::QtUi qt;
  qt.ShowHelpContents("/nonexistent/pgmedit.html");
  const auto messages = script.CallsOf(ui::Call::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].message.text.find("/nonexistent/pgmedit.html"), std::string::npos);
}

namespace {

// Three pages, each painting its number.
class ThreePages final : public ui::PageSource {
public:
  int32_t PageCount() const override { return 3; }
  ui::PageFormat Format() const override { return {ui::Paper::A4, true}; }
  void PaintPage(int32_t index, QPainter& painter) const override {
    painter.drawText(QPointF(72, 72), QStringLiteral("Sheet %1").arg(index + 1));
  }
};

template <typename T>
T* FindTopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return qobject_cast<T*>(widget);
  return nullptr;
}

}  // namespace

TEST(Printing, WithoutAUserThePreviewClosesAndThePrintDialogIsCancelled) {
  std::vector<std::string> lines;
  DEBUG_WINDOW::SetCapture([&](const std::string& line) { lines.push_back(line); });
  const ThreePages pages;
  EXPECT_EQ(ui::Current().Preview({.title = "Device List", .pages = &pages}), ui::PreviewAction::Close);
  EXPECT_FALSE(ui::Current().ChoosePrinter({.title = "Print", .pageCount = 3}).has_value());
  DEBUG_WINDOW::SetCapture({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Device List"), std::string::npos);

  ui::ScriptedUi script;
  script.QueuePreviewAction(ui::PreviewAction::Print);
  script.QueuePrintChoice(ui::PrintChoice{.printerName = "Office", .fromPage = 2, .toPage = 3});
  int32_t pagesSeen = 0;
  script.onCall = [&](const ui::Call& call) {
    if (call.pages) pagesSeen = call.pages->PageCount();
  };
  EXPECT_EQ(script.Preview({.title = "Device List", .pages = &pages}), ui::PreviewAction::Print);
  EXPECT_EQ(script.ChoosePrinter({.title = "Print", .pageCount = 3})->toPage, 3);
  EXPECT_EQ(script.Preview({.title = "Device List", .pages = &pages}), ui::PreviewAction::Close);
  EXPECT_FALSE(script.ChoosePrinter({.title = "Print", .pageCount = 3}).has_value());
  EXPECT_EQ(pagesSeen, 3);
  ASSERT_EQ(script.Calls().size(), 4u);
  EXPECT_EQ(script.Calls()[0].document.title, "Device List");
  EXPECT_EQ(script.Calls()[0].document.pageCount, 3);
  EXPECT_EQ(script.Calls()[0].pages, nullptr);  // kept only while the call is answered
  EXPECT_EQ(script.Calls()[1].kind, ui::Call::Kind::ChoosePrinter);
}

TEST(Printing, ThePreviewPagesThroughThePagesAndEndsWithTheUsersChoice) {
  App();
  const ThreePages pages;
  ui::QtUi qt;
  QStringList seen;
  QTimer::singleShot(0, [&] {
    auto* preview = FindTopLevel<QDialog>("ReportPreview");
    ASSERT_NE(preview, nullptr);
    auto* number = preview->findChild<QLabel*>("PageNumber");
    const auto trigger = [&](const char* name) { preview->findChild<QAction*>(name)->trigger(); };
    seen << preview->windowTitle() << number->text();
    trigger("NextPage");
    seen << number->text();
    trigger("LastPage");
    trigger("NextPage");  // past the last page: stays there
    seen << number->text();
    trigger("FirstPage");
    seen << number->text();
    trigger("SaveAsPdf");
  });
  EXPECT_EQ(qt.Preview({.title = "Device List", .pages = &pages}), ui::PreviewAction::SaveAsPdf);
  EXPECT_EQ(seen, (QStringList{"Device List", "Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 1 of 3"}));
}

// A window that wants more than the screen holds is cut down to it, frame and all, and one that
// would reach beyond an edge is moved in; where it fits it stands centred over its parent.
TEST(Printing, AWindowOverTheMainWindowOpensWhollyOnTheScreen) {
  const QRect screen(0, 0, 1024, 768);
  const QMargins openbox(1, 21, 1, 1);
  const struct {
    const char* what;
    QSize wanted;
    QRect over, available;
    QMargins frame;
    QPoint topLeft;
    QSize size;
  } cases[] = {
      {"the preview at 1024x768", {900, 760}, screen, screen, openbox, {60, 0}, {900, 746}},
      {"wider than the screen", {1100, 500}, screen, screen, openbox, {0, 122}, {1022, 500}},
      {"a large screen", {900, 760}, {0, 0, 1920, 1200}, {0, 0, 1920, 1200}, openbox, {508, 208}, {900, 760}},
      {"over a parent at the edge", {400, 300}, {900, 600, 300, 200}, screen, openbox, {622, 446}, {400, 300}},
      {"a work area below a panel", {900, 760}, screen, {0, 30, 1024, 738}, {}, {61, 30}, {900, 738}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ui::ScreenPlace place = ui::PlaceOnScreen(c.wanted, c.over, c.available, c.frame);
    EXPECT_EQ(place.frameTopLeft, c.topLeft);
    EXPECT_EQ(place.size, c.size);
    EXPECT_TRUE(c.available.contains(QRect(place.frameTopLeft, place.size.grownBy(c.frame))));
  }
}

TEST(Printing, ThePreviewOpensInsideTheScreen) {
  App();
  const ThreePages pages;
  ui::QtUi qt;
  QRect opened;
  QRect screen;
  QTimer::singleShot(0, [&] {
    auto* preview = FindTopLevel<QDialog>("ReportPreview");
    ASSERT_NE(preview, nullptr);
    opened = preview->frameGeometry();
    screen = preview->screen()->availableGeometry();
    preview->findChild<QAction*>("Close")->trigger();
  });
  qt.Preview({.title = "Device Errors", .pages = &pages});
  ASSERT_FALSE(screen.isEmpty());
  EXPECT_LT(screen.width(), 900) << "the test's screen is narrower than the preview's own size";
  EXPECT_TRUE(screen.contains(opened)) << opened.x() << "," << opened.y() << " " << opened.width() << "x"
                                       << opened.height();
}

// The main window maximized under a window manager has a frame without borders (openbox: a 19 px
// title bar alone), which the preview's own frame is not (1, 20, 1 and 5 px): placed by the
// parent's frame, the preview reached 6 px below a 768 px screen. Once framed it is placed again
// with its own frame; a frame inside the screen stays where it is.
TEST(Printing, AWindowWhoseFrameTurnsOutLargerIsPlacedAgainInside) {
  const QRect screen(0, 0, 1024, 768);
  const QSize wanted(900, 760);
  const ui::ScreenPlace first = ui::PlaceOnScreen(wanted, screen, screen, QMargins(0, 19, 0, 0));
  const QMargins dialogFrame(1, 20, 1, 5);
  const QRect inner(first.frameTopLeft + QPoint(dialogFrame.left(), dialogFrame.top()), first.size);
  const QRect frame = inner.marginsAdded(dialogFrame);
  ASSERT_EQ(frame.bottom() + 1 - screen.height(), 6);

  const std::optional<ui::ScreenPlace> again = ui::PlaceFramed(wanted, screen, screen, frame, inner);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size, QSize(900, 743));
  EXPECT_TRUE(screen.contains(QRect(again->frameTopLeft, again->size.grownBy(dialogFrame))));
  const QRect placedInner(again->frameTopLeft + QPoint(dialogFrame.left(), dialogFrame.top()), again->size);
  EXPECT_FALSE(ui::PlaceFramed(wanted, screen, screen, placedInner.marginsAdded(dialogFrame), placedInner));
}

TEST(Printing, PagesPrintedIntoAFileAreTheChosenOnesOnTheSourcesPaper) {
  App();
  const ThreePages pages;
  const auto file = std::filesystem::temp_directory_path() / "ui_tests_print.pdf";
  std::filesystem::remove(file);
  ASSERT_TRUE(ui::Print(pages, {.outputFile = file.string(), .fromPage = 2, .toPage = 3}, "three"));
  QFile pdf(QString::fromStdString(file.string()));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 2) << "two pages";
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842.000000 595.000000]")) << "A4 landscape";
  EXPECT_FALSE(ui::Print(pages, {.outputFile = file.string(), .fromPage = 4}, "three"));
  EXPECT_FALSE(ui::WritePdf(pages, (file / "below.pdf").string()));
  std::filesystem::remove(file);
}
