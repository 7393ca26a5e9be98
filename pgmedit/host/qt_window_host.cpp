#include "host/qt_window_host.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <prolarch/platform/debug_window.h>

namespace pgmedit {

namespace {

class CloseWatcher final : public QObject {
public:
  explicit CloseWatcher(std::function<void()> hidden) : hidden_(std::move(hidden)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) hidden_();
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> hidden_;
};

// The offset of each next child that cannot be placed wholly in view.
constexpr int kCascadeStep = 24;
constexpr int kCascadeSteps = 8;

// Where a child window at `proposed` goes to be wholly visible in the work area `area` (viewport
// coordinates), moved as little as needed; none when it does not fit.
std::optional<QPoint> PositionInView(const QRect& proposed, const QSize& area) {
  if (proposed.width() > area.width() || proposed.height() > area.height()) return std::nullopt;
  return QPoint(std::clamp(proposed.x(), 0, area.width() - proposed.width()),
                std::clamp(proposed.y(), 0, area.height() - proposed.height()));
}

// Where a new child window goes: where the frame proposed it, wholly in view when it fits;
// cascaded from the top left when it does not.
QPoint ChildPosition(const QRect& proposed, const QSize& area, int cascade) {
  const int step = kCascadeStep * (cascade % kCascadeSteps);
  return PositionInView(proposed, area).value_or(QPoint(step, step));
}

// A child window's frame follows the size its window gives itself once open (a window sized by
// what it is shown), and stays wholly in view where it fits. The frame resized by the user sizes
// the window to it, which changes nothing here.
class FrameFollower final : public QObject {
public:
  FrameFollower(QMdiSubWindow& frame, QWidget& window)
      : QObject(&frame), frame_(frame), window_(window), around_(frame.size() - window.size()) {
    window.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::Resize) return false;
    // A maximized or minimized frame has a size of its own.
    if (frame_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized) || frame_.isShaded()) return false;
    const QSize wanted = window_.size() + around_;
    if (frame_.size() == wanted) return false;
    frame_.resize(wanted);
    if (QMdiArea* area = frame_.mdiArea())
      if (const std::optional<QPoint> inView = PositionInView(frame_.geometry(), area->viewport()->size()))
        frame_.move(*inView);
    return false;
  }

private:
  QMdiSubWindow& frame_;
  QWidget& window_;
  // The frame's title bar and borders.
  QSize around_;
};

}  // namespace

QSize RoomInView(const QWidget& window) {
  if (auto* frame = qobject_cast<const QMdiSubWindow*>(window.parentWidget()); frame && frame->mdiArea())
    return frame->mdiArea()->viewport()->size() - (frame->size() - window.size());
  const QScreen* screen = window.screen();
  if (!screen) return window.size();
  return screen->availableGeometry().size() - (window.frameGeometry().size() - window.size());
}

QtWindowHost::QtWindowHost(QMdiArea* frame, QWidget* owner)
    : frame_(frame), closeWatcher_(std::make_unique<CloseWatcher>([this] { Changed(); })), owner_(owner) {
  // A child reaching beyond the work area can be scrolled to.
  if (frame_) {
    frame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frame_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt shows no tooltip in a window that is not active: the hosted windows' tooltips (the
    // whole text of a cut cell or name) show while another window has the focus too.
    frame_->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
  }
}

void QtWindowHost::Changed() const {
  if (onChange_) onChange_();
}

QtWindowHost::~QtWindowHost() = default;

void QtWindowHost::Register(EditorWindow window, Factory factory, Placement placement) {
  factories_[window] = Registration{std::move(factory), placement};
}

const QtWindowHost::OpenWindow* QtWindowHost::Entry(const WindowId& id) const {
  const auto found = open_.find(id);
  if (found == open_.end()) return nullptr;
  const OpenWindow& entry = found->second;
  // A window closed by the user is hidden at once and deleted a moment later.
  if (!entry.widget || !entry.container || entry.container->isHidden()) return nullptr;
  return &entry;
}

HostedWindow* QtWindowHost::Open(const WindowId& id) {
  if (const OpenWindow* entry = Entry(id)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(entry->container.data())) frame_->setActiveSubWindow(sub);
    entry->container->raise();
    return entry->window;
  }
  open_.erase(id);
  const auto registration = factories_.find(id.window);
  if (registration == factories_.end()) {
    DEBUG_WINDOW::AddToWindow(("No factory for the window " + WindowName(id)).c_str());
    return nullptr;
  }
  QWidget* widget = registration->second.factory(id);
  auto* window = dynamic_cast<HostedWindow*>(widget);
  if (!window) {
    delete widget;
    DEBUG_WINDOW::AddToWindow(("The factory made no hosted window for " + WindowName(id)).c_str());
    return nullptr;
  }
  QWidget* container = widget;
  if (registration->second.placement == Placement::Inside && frame_) {
    const QSize size = widget->size();
    QMdiSubWindow* sub = frame_->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // The child window keeps the size the window was made at, its frame added around it.
    sub->layout()->activate();
    sub->resize(sub->size() + size - widget->size());
    sub->move(ChildPosition(sub->geometry(), frame_->viewport()->size(), static_cast<int>(frame_->subWindowList().size()) - 1));
    new FrameFollower(*sub, *widget);
    container = sub;
  } else {
    widget->setParent(owner_, Qt::Dialog);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->setAttribute(Qt::WA_AlwaysShowToolTips);
  }
  open_[id] = OpenWindow{widget, container, window, ++opened_};
  container->show();
  container->installEventFilter(closeWatcher_.get());
  Changed();
  return window;
}

HostedWindow* QtWindowHost::Find(const WindowId& id) const {
  const OpenWindow* entry = Entry(id);
  return entry ? entry->window : nullptr;
}

void QtWindowHost::Refresh(const WindowId& id) {
  if (HostedWindow* window = Find(id)) window->Refresh();
}

bool QtWindowHost::Close(const WindowId& id) {
  const OpenWindow* entry = Entry(id);
  if (!entry) return true;
  QWidget* container = entry->container;
  if (!container->close()) return false;
  open_.erase(id);
  container->removeEventFilter(closeWatcher_.get());
  Changed();
  return true;
}

std::vector<WindowId> QtWindowHost::OpenWindows() const {
  std::vector<std::pair<uint64_t, WindowId>> windows;
  for (const auto& [id, entry] : open_)
    if (Entry(id)) windows.emplace_back(entry.order, id);
  std::sort(windows.begin(), windows.end());
  std::vector<WindowId> ids;
  for (const auto& [order, id] : windows) ids.push_back(id);
  return ids;
}

QWidget* QtWindowHost::Widget(const WindowId& id) const {
  const OpenWindow* entry = Entry(id);
  return entry ? entry->widget.data() : nullptr;
}

std::optional<WindowId> QtWindowHost::ActiveWindow() const {
  QWidget* active = QApplication::activeWindow();
  QWidget* container = active && active != owner_ ? active : frame_->activeSubWindow();
  if (!container) return std::nullopt;
  for (const auto& [id, entry] : open_)
    if (Entry(id) && entry.container == container) return id;
  return std::nullopt;
}

}  // namespace pgmedit
