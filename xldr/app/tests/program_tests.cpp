// The program as a technician starts it: one running copy per user.
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app_fixture.h"

namespace {

using XldrProgramTest = AppTest;

TEST_F(XldrProgramTest, SecondStartEndsAtOnceWhileTheFirstRunsOn) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("PROLARCH_REGISTRY"), QString::fromStdString((folder_ / "registry.ini").string()));

  QProcess first;
  first.setProcessEnvironment(environment);
  first.start(QStringLiteral(XLDR_EXECUTABLE), {});
  ASSERT_TRUE(first.waitForStarted(30000));
  // The first copy holds its lock once it is up.
  QDeadlineTimer deadline(60000);
  while (QDir(runtime.path()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty() &&
         !deadline.hasExpired() && first.state() == QProcess::Running)
    QThread::msleep(20);
  ASSERT_EQ(first.state(), QProcess::Running);

  QProcess second;
  second.setProcessEnvironment(environment);
  second.start(QStringLiteral(XLDR_EXECUTABLE), {});
  ASSERT_TRUE(second.waitForFinished(60000)) << "a second copy that showed its window would run on";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished(30000);
}

}  // namespace
