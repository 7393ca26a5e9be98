// The program as main() puts it together, against the panel simulator on a pseudo-terminal: a
// download of a node into the panel, then an upload of it back into a new database, both
// started with the dialog's own controls.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/ledgerio/system_tables.h>
#include <prolarch/platform/registry.h>
#include <prolarch/qx7391_device_data.h>
#include <prolarch/qx7391_system_data.h>

#include "app_fixture.h"
#include "colour_log.h"
#include "texts.h"
#include "time_scale.h"
#include "xldr_program.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kNode = 5;
constexpr int kDevices = 3;

// The panel simulator on a pseudo-terminal of its own, at the program's time scale.
class PANEL {
public:
  PANEL(const fs::path& folder, const std::string& name, const QStringList& extra) {
    QStringList arguments{"--node", QString::number(kNode), "--loops", "1", "--time-scale", QString::number(1 / TimeScale()),
                          // The simulator's 15 ms frame gap stays 15 ms of real time.
                          "--gap-ms", QString::number(15 * TimeScale()),
                          // Frames take their time on the line: the link tells answers apart by it.
                          "--wire-time", "--save",
                          QString::fromStdString((folder / (name + ".bin")).string()), "--log",
                          QString::fromStdString((folder / (name + ".log")).string())};
    process_.start(QStringLiteral(PANELSIM_PROGRAM), arguments + extra);
    if (!process_.waitForStarted(30000)) return;
    while (!process_.canReadLine() && process_.waitForReadyRead(30000)) {
    }
    device_ = QString::fromUtf8(process_.readLine()).trimmed().toStdString();
  }
  ~PANEL() {
    process_.terminate();
    if (!process_.waitForFinished(30000)) process_.kill();
  }
  const std::string& Device() const { return device_; }
  // Ends the simulator, which saves its memory.
  void Stop() {
    process_.terminate();
    process_.waitForFinished(30000);
  }

private:
  QProcess process_;
  std::string device_;
};

class EndToEndTest : public AppTest {
protected:
  XLDR_MAIN_DIALOG& Program() {
    if (!program_) {
      program_ = std::make_unique<XLDR_PROGRAM>();
      program_->Dialog().show();
    }
    return program_->Dialog();
  }

  // Presses the button, answers the dialogs as the script says, and waits until the transfer
  // has run and ended; true when the log then holds `doneText`.
  bool Transfer(const char* button, const std::function<void(QWidget&)>& selectNode, uint32_t doneText) {
    OnNextModal(selectNode, [&] { Child<QPushButton>(Program(), button).click(); });
    if (!WaitUntil([&] { return Program().LinkMode() == XLDR_MAIN_DIALOG::kTransfer; }, 30000)) return false;
    if (!WaitUntil([&] { return Program().LinkMode() == XLDR_MAIN_DIALOG::kIdle; }, 240000)) return false;
    for (const std::string& line : Program().Log().Lines())
      if (line.ends_with(texts::Text(doneText))) return true;
    return false;
  }

  std::string LogText() {
    std::string text;
    for (const std::string& line : Program().Log().Lines()) text += line + "\n";
    return text;
  }

  std::unique_ptr<XLDR_PROGRAM> program_;
};

QX7391_DEVICE_DATA Detector(int32_t address) {
  QX7391_DEVICE_DATA device;
  device.pointType = DEVICE_DETECTOR;
  device.networkId = 1;
  device.node = kNode;
  device.addr1 = 1;
  device.addr2 = address;
  device.typeId = 5;
  std::snprintf(device.label, sizeof device.label, "E2E DETECTOR %d", address);
  std::strcpy(device.cbe, "()");
  return device;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(EndToEndTest, DownloadIntoThePanelThenUploadIntoANewDatabase) {
  const std::string source = NewDatabase("source.mdb");
  QX7391_SYSTEM_DATA system;
  system.networkId = 1;
  system.node = kNode;
  system.loopStyle[1] = 4;
  ASSERT_EQ(WriteSystemInfoToDatabase(system, source.c_str()), LEDGERIO_MGR_SUCCESS);
  QX7391_DEVICE_DATA devices[kDevices];
  for (int i = 0; i < kDevices; ++i) devices[i] = Detector(i + 1);
  ASSERT_EQ(WriteDeviceToDatabase(devices, kDevices, source.c_str()), LEDGERIO_MGR_SUCCESS);

  {
    PANEL panel(folder_, "download", {});
    ASSERT_FALSE(panel.Device().empty()) << "the simulator did not start";
    ::setenv("PROLARCH_COM1", panel.Device().c_str(), 1);
    ui_.QueueFile(source);
    ASSERT_TRUE(Transfer("Download", [](QWidget& select) {
      auto& list = Child<QListWidget>(select, "NodeList");
      list.setCurrentItem(list.findItems(QStringLiteral("5"), Qt::MatchExactly).value(0));
      Child<QPushButton>(select, "OK").click();
    }, xldr_res::kDownloadDone)) << LogText();
    panel.Stop();
  }
  const std::string memory = FileText(folder_ / "download.bin");
  ASSERT_EQ(memory.size(), 0x50000u);
  for (int i = 1; i <= kDevices; ++i)
    EXPECT_NE(memory.find("E2E DETECTOR " + std::to_string(i)), std::string::npos) << "label " << i << " in the panel";

  // The upload names a file that does not exist: it is made from the template.
  const std::string folder = PROLARCH_TEMPLATE_DIR;
  prolarch::registry::SettingsStore::Default().WriteText("SOFTWARE\\QUORVANE\\XLDR-KX40_3.0", "InstallPath",
                                                         folder.c_str(), static_cast<uint32_t>(folder.size() + 1));
  const std::string uploaded = (folder_ / "uploaded.mdb").string();
  {
    PANEL panel(folder_, "upload", {"--memory", QString::fromStdString((folder_ / "download.bin").string())});
    ASSERT_FALSE(panel.Device().empty());
    ::setenv("PROLARCH_COM1", panel.Device().c_str(), 1);
    ASSERT_TRUE(WaitUntil([&] { return !Program().Latched(); }, 5000));
    ui_.QueueFile(uploaded);
    ui_.QueueAnswer(prolarch::ui::Answer::Yes);
    ASSERT_TRUE(Transfer("Upload", [this](QWidget& select) {
      OnNextModal([](QWidget& add) {
        Child<QLineEdit>(add, "NodeNumber").setText(QStringLiteral("5"));
        Child<QPushButton>(add, "OK").click();
      }, [&] { Child<QPushButton>(select, "CreateNode").click(); });
      Child<QListWidget>(select, "NodeList").setCurrentRow(0);
      Child<QPushButton>(select, "OK").click();
    }, xldr_res::kUploadDone)) << LogText();
  }

  QX7391_DEVICE_DATA read[LEDGERIO_DEVICES_PER_LOOP];
  uint16_t count = 0;
  ASSERT_EQ(ReadDevicesFromDatabase(kNode, 1, DEVICE_DETECTOR, read, count, uploaded.c_str()), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, kDevices) << LogText();
  for (int i = 0; i < kDevices; ++i) {
    EXPECT_EQ(read[i].addr2, devices[i].addr2);
    EXPECT_EQ(read[i].typeId, devices[i].typeId);
    EXPECT_STREQ(read[i].label, devices[i].label);
  }
  QX7391_SYSTEM_DATA readSystem;
  ASSERT_EQ(ReadSystemInfoFromDatabase(kNode, readSystem, uploaded.c_str()), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(readSystem.loopStyle[1], 4);
}

}  // namespace
