#include "database_dialog_fixture.h"

#include "session/template_file.h"
#include "shell/main_window_flow.h"

#include "node_fixture.h"

void DatabaseDialogTest::SetUp() {
  PanelTest::SetUp();
  Start();
}

void DatabaseDialogTest::TearDown() {
  CloseDialog();
  PanelTest::TearDown();
}

std::string DatabaseDialogTest::Path(const char* name) const {
  return folder_.filePath(QString::fromLatin1(name)).toStdString();
}

std::vector<prolarch::ui::Call> DatabaseDialogTest::Messages() const {
  return script_.CallsOf(prolarch::ui::Call::Kind::Message);
}

std::vector<std::string> DatabaseDialogTest::MessageTexts() const {
  std::vector<std::string> texts;
  for (const prolarch::ui::Call& call : Messages()) texts.push_back(call.message.text);
  return texts;
}

pgmedit::OpenResult DatabaseDialogTest::Pick(const std::string& path) {
  pgmedit::MainWindowFlow flow([this](const std::string& text) { panel_->SetNote(text); });
  return pgmedit::DatabaseFileRules(session_.Databases, session_.Options, script_).OpenForEditing(path, flow);
}

void DatabaseDialogTest::OpenFixtureDatabase() {
  node_fixture::MakeDatabase(Path("nodes.mdb"));
  script_.QueueFile(Path("nodes.mdb"));
  panel_->Menu_Main_OpenDB_Click();
  ASSERT_TRUE(session_.Databases.MainDb.IsOpen());
}
