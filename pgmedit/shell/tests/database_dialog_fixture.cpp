#include "database_dialog_fixture.h"

#include "shell/menu.h"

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

int16_t DatabaseDialogTest::Pick(const std::string& path) {
  script_.QueueFile(path);
  const auto result = static_cast<int16_t>(OpenDialog().PickFileNodeb());
  panel_->DrawMenus();  // as after the command that runs the picker
  return result;
}
