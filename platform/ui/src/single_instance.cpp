#include <prolarch/platform/single_instance.h>

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace prolarch::ui {

namespace {

constexpr int kKnockTimeoutMs = 1000;

}  // namespace

SingleInstance::SingleInstance(const QString& programName) {
  const QDir runtime(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
  const QString base = runtime.filePath(QStringLiteral("prolarch-") + programName);
  lockPath_ = base + QStringLiteral(".lock");
  lock_ = std::make_unique<QLockFile>(lockPath_);
  // Only a lock whose process has gone counts as stale, however long the copy has been running.
  lock_->setStaleLockTime(0);
  first_ = lock_->tryLock(0);
  const QString socketPath = base + QStringLiteral(".socket");
  if (first_) {
    QLocalServer::removeServer(socketPath);  // left behind by a copy that did not end cleanly
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
      while (QLocalSocket* socket = server_->nextPendingConnection()) {
        socket->disconnectFromServer();
        socket->deleteLater();
        if (onAnotherStart_) onAnotherStart_();
      }
    });
    server_->listen(socketPath);
    return;
  }
  QLocalSocket knock;
  knock.connectToServer(socketPath);
  if (knock.waitForConnected(kKnockTimeoutMs)) knock.disconnectFromServer();
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::SayAnotherCopyRuns() const {
  std::fprintf(stderr, "%s: another copy is already running for this user (lock %s); this one ends.\n",
               qPrintable(QCoreApplication::applicationName()), qPrintable(lockPath_));
}

void SingleInstance::OnAnotherStart(std::function<void()> handler) { onAnotherStart_ = std::move(handler); }

}  // namespace prolarch::ui
