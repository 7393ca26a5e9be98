#include "session_fixture.h"

prolarch::dao::Database& SessionTest::OpenDatabase(bool withNodes, const std::string& name) {
  const std::string path = Path(name);
  if (withNodes)
    node_fixture::MakeDatabase(path);
  else
    node_fixture::MakeEmptyDatabase(path);
  session_.Databases.MainDb.Take(prolarch::dao::Database::Open(path), path);
  return *session_.Databases.MainDb.db;
}

std::vector<std::string> SessionTest::MessageTexts() const {
  std::vector<std::string> texts;
  for (const prolarch::ui::Call& call : script_.CallsOf(prolarch::ui::Call::Kind::Message))
    texts.push_back(call.message.text);
  return texts;
}
