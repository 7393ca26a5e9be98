#pragma once
#include <functional>
#include <memory>

#include <QString>

class QLockFile;
class QLocalServer;

namespace prolarch::ui {

// One running copy of a program per user: a lock file tells whether a copy runs, and a local
// socket beside it lets a later start knock on the running copy. Both live in the user's runtime
// folder ($XDG_RUNTIME_DIR). Needs a QCoreApplication.
class SingleInstance {
public:
  explicit SingleInstance(const QString& programName);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True for the copy that holds the lock; a later copy has knocked by the time it sees false.
  bool IsFirst() const { return first_; }
  // The running copy calls this on its event loop each time a later copy knocks.
  void OnAnotherStart(std::function<void()> handler);
  // A later copy ends without a window: this line on stderr says why, naming the lock.
  void SayAnotherCopyRuns() const;

private:
  QString lockPath_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> onAnotherStart_;
  bool first_ = false;
};

}  // namespace prolarch::ui
