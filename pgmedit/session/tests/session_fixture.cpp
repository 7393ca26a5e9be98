#include "session_fixture.h"

#include <prolarch/dao/files.h>

prolarch::dao::Database& SessionTest::OpenDatabase(bool withNodes, const std::string& name) {
  const std::string path = Path(name);
  if (withNodes)
    node_fixture::MakeDatabase(path);
  else
    node_fixture::MakeEmptyDatabase(path);
  session_.Databases.MainDb.Take(node_fixture::OpenAsEditor(path), path, node_fixture::TheTemplate());
  return *session_.Databases.MainDb.db;
}

void SessionTest::ReopenWithTemplate(const std::function<void(prolarch::dao::Database& templateCopy)>& change) {
  const std::string templateCopy = Path("runtime.dat");
  prolarch::dao::CopyDatabaseFile(PROLARCH_TEMPLATE, templateCopy, true);
  {
    prolarch::dao::Database copy = prolarch::dao::Database::Open(templateCopy);
    change(copy);
  }
  const std::string path = session_.Databases.MainDb.path;
  session_.Databases.MainDb.Take(node_fixture::OpenAsEditor(path, {}, templateCopy), path,
                                 prolarch::dao::DatabaseTemplate::Read(templateCopy));
}

std::vector<std::string> SessionTest::MessageTexts() const {
  std::vector<std::string> texts;
  for (const prolarch::ui::Call& call : script_.CallsOf(prolarch::ui::Call::Kind::Message))
    texts.push_back(call.message.text);
  return texts;
}
