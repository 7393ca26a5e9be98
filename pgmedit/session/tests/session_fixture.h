#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/platform/scripted_ui.h>

#include "node_fixture.h"
#include "recording_host.h"
#include "session/session.h"

// The base of a rules test: a fresh session, a scripted user whose every question is recorded, a
// recording window host and a folder of the test's own for databases made from the template.
class SessionTest : public ::testing::Test {
protected:
  // A copy of the template named `name` in the test's folder, with the fixture nodes (site 1
  // nodes 1 and 2, site 2 node 1; see node_fixture.h) or without nodes, held as the session's
  // open database.
  prolarch::dao::Database& OpenDatabase(bool withNodes = true, const std::string& name = "nodes.mdb");
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // The texts of the message boxes shown so far.
  std::vector<std::string> MessageTexts() const;
  // Opens the session's database again with the saved queries of a copy of the template that
  // `change` changed, as a template of another build would hold them.
  void ReopenWithTemplate(const std::function<void(prolarch::dao::Database& templateCopy)>& change);

  node_fixture::TemporaryFolder folder_;
  prolarch::ui::ScriptedUi script_;
  prolarch::ui::ScopedServices scope_{script_};
  RecordingHost host_;
  pgmedit::Session session_;
};
