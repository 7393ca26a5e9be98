#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/registry.h>

#include "session/install_detection.h"

namespace {

// A private runtime folder and settings store for the programs these tests start.
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    prolarch::ui::TestApplication();
    ASSERT_TRUE(folder_.isValid());
    ::chmod(folder_.path().toLocal8Bit().constData(), 0700);
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment_.insert(QStringLiteral("PROLARCH_REGISTRY"), StorePath());
  }

  QString StorePath() const { return folder_.filePath(QStringLiteral("registry.ini")); }

  void Start(QProcess& process, const char* program, const QStringList& arguments = {}) {
    process.setProcessEnvironment(environment_);
    process.start(QString::fromLatin1(program), arguments);
    ASSERT_TRUE(process.waitForStarted(30000));
  }

  QTemporaryDir folder_;
  QProcessEnvironment environment_;
};

std::string InstallPath(const QString& store, const char* key = pgmedit::kXldr3_0Key,
                        const char* name = pgmedit::kInstallPathValue) {
  char buffer[320] = {};
  uint32_t length = 0;
  const int32_t result =
      prolarch::registry::SettingsStore(store.toStdString()).ReadText(key, name, buffer, 319, &length);
  return result == prolarch::registry::kSuccess ? std::string(buffer, length - 1) : "(missing)";
}

}  // namespace

TEST_F(ProgramTest, ASecondStartEndsAtOnceWithoutAWindowWhileTheFirstRunsOn) {
  QProcess first;
  Start(first, PGMEDIT_PROGRAM);
  const QString lock = folder_.filePath(QStringLiteral("prolarch-pgmedit.lock"));
  QDeadlineTimer deadline(60000);
  while (!QFileInfo::exists(lock) && !deadline.hasExpired() && first.state() == QProcess::Running)
    QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(lock));

  QProcess second;
  Start(second, PGMEDIT_PROGRAM);
  // A copy that showed its main window would run until someone closed it.
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardError().contains("another copy is already running"));
  EXPECT_EQ(first.state(), QProcess::Running);

  first.kill();
  first.waitForFinished(30000);
}

TEST_F(ProgramTest, SetupRecordsTheInstallFolderOnlyWhenItIsMissing) {
  QProcess setup;
  Start(setup, PGMEDIT_SETUP_PROGRAM, {QStringLiteral("/opt/prolarch/bin")});
  ASSERT_TRUE(setup.waitForFinished(30000));
  EXPECT_EQ(setup.exitCode(), 0);
  EXPECT_EQ(InstallPath(StorePath()), "/opt/prolarch/bin");
  // The libraries find the database template through the workstation's entry.
  EXPECT_EQ(InstallPath(StorePath(), pgmedit::kWorkstationKey, pgmedit::kWorkstationPathValue),
            "/opt/prolarch/share/prolarch");

  QProcess again;
  Start(again, PGMEDIT_SETUP_PROGRAM, {QStringLiteral("/elsewhere")});
  ASSERT_TRUE(again.waitForFinished(30000));
  EXPECT_EQ(again.exitCode(), 0);
  EXPECT_EQ(InstallPath(StorePath()), "/opt/prolarch/bin");

}

// --help prints the usage; an option it does not know, a second argument or none is refused with
// a message; neither writes anything into the settings store.
TEST_F(ProgramTest, SetupPrintsItsUsageAndRefusesABadCallWithoutWriting) {
  const struct {
    QStringList arguments;
    int exitCode;
    bool usageOnStdout;
    const char* error;  // in the message, besides the usage
  } cases[] = {
      {{QStringLiteral("--help")}, 0, true, ""},
      {{QStringLiteral("--bogus")}, 2, false, "unknown option --bogus"},
      {{QStringLiteral("/opt/a"), QStringLiteral("/opt/b")}, 2, false, "one install folder only"},
      {{}, 2, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    QProcess setup;
    Start(setup, PGMEDIT_SETUP_PROGRAM, c.arguments);
    ASSERT_TRUE(setup.waitForFinished(30000));
    EXPECT_EQ(setup.exitCode(), c.exitCode);
    const std::string out = setup.readAllStandardOutput().toStdString();
    const std::string err = setup.readAllStandardError().toStdString();
    EXPECT_NE((c.usageOnStdout ? out : err).find("usage: pgmedit-setup <install folder>"), std::string::npos);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_FALSE(QFileInfo::exists(StorePath()));
  }
}
