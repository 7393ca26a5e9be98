#pragma once
#include <gtest/gtest.h>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/testing.h>
#include <prolarch/platform/debug_window.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "node_fixture.h"
#include "nonvol_test_image.h"

namespace fs = std::filesystem;

// Every test runs in a folder of its own with fresh copies of the template, the database
// manager as at load, the debug lines collected, and an image on the heap.
class ImageIoTest : public ::testing::Test {
public:
  using Value = prolarch::dao::Value;

  static void Execute(const std::string& path, const std::string& sql, std::initializer_list<Value> values = {}) {
    prolarch::dao::Database::Open(path).Execute(sql, values);
  }
  // The first column of every row the query gives, in order.
  static std::vector<Value> Column(const std::string& path, const std::string& sql) {
    auto db = prolarch::dao::Database::Open(path);
    auto rs = db.OpenRecordset(sql, prolarch::dao::RecordsetType::Snapshot);
    std::vector<Value> values;
    for (; !rs.Eof(); rs.MoveNext()) values.push_back(rs.Field(0));
    return values;
  }
  static Value QueryValue(const std::string& path, const std::string& sql) {
    std::vector<Value> values = Column(path, sql);
    return values.empty() ? Value() : values.front();
  }
  static int64_t RowCount(const std::string& path, const std::string& table, const std::string& where = "1") {
    return QueryValue(path, "SELECT count(*) FROM [" + table + "] WHERE " + where).AsInt64();
  }

protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "image-io-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ResetLedgerioForTesting();
    DEBUG_WINDOW::SetCapture([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    DEBUG_WINDOW::SetCapture({});
    ResetLedgerioForTesting();
    fs::remove_all(folder_);
  }

  // The node fixtures of the programming database that every test copies: ten-loop node 3 of
  // site 5 and four-loop node 2 of site 0, each whole.
  static NodeFixture TenLoopNode() { return node_fixture::FullNode(5, 3, KELVA_NODE_QX7391); }
  static NodeFixture FourLoopNode() { return node_fixture::FullNode(0, 2, KELVA_NODE_QZ1190); }
  static void CustomiseFixture(NodeFixture& tenLoop) {
    // The detector of the layout's own example: L2D5, forward, sensitivity 2, tracking, (Z1 ).
    QX7391_DEVICE_DATA& d = tenLoop.Device(2, DEVICE_DETECTOR, 5);
    d.forwardActivated = 1;
    d.sensitivity = 2;
    d.tracking = 1;
    d.verificationOrSilence = 0;
    d.dayNightOrWalktest = 0;
    d.disabled = 0;
    std::strcpy(d.cbe, "(Z1 )");
  }

  // A copy of the database that holds both node fixtures, written once per test program.
  std::string FixtureDatabase(const std::string& name) const {
    struct MasterFile {
      fs::path folder;
      fs::path path;
      MasterFile() {
        std::string pattern = (fs::temp_directory_path() / "image-io-fixture-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder = pattern;
        path = folder / "fixture.mdb";
        fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", path);
        NodeFixture tenLoop = TenLoopNode();
        CustomiseFixture(tenLoop);
        tenLoop.WriteTo(path.string());
        FourLoopNode().WriteTo(path.string());
      }
      ~MasterFile() {
        if (!folder.empty()) fs::remove_all(folder);
      }
    };
    static const MasterFile master;
    const fs::path path = folder_ / name;
    fs::copy_file(master.path, path);
    return path.string();
  }

  // A fresh copy of the template.
  std::string FreshDatabase(const std::string& name) const {
    const fs::path path = folder_ / name;
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", path);
    return path.string();
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // The image of `node` laid out for `type`, as a download or upload begins it.
  TestImage& NewImage(unsigned char node, KELVA_NODE type, const QX7391_SYSTEM_DATA& panel = {}) {
    image_ = std::make_unique<TestImage>();
    image_->InitNonvolImage(node, type);
    image_->StoreSystemInfoFromNode(&panel);
    return *image_;
  }

  fs::path folder_;
  std::vector<std::string> lines_;
  std::unique_ptr<TestImage> image_;
};
