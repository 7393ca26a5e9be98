#include <prolarch/platform/single_instance.h>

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
  lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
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

void SingleInstance::OnAnotherStart(std::function<void()> handler) { onAnotherStart_ = std::move(handler); }

}  // namespace prolarch::ui
