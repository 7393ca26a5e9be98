#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "host/window_host.h"

class QMdiArea;

namespace pgmedit {

// The program's window host: it makes each window with the factory registered for it, places it
// inside the main window's frame or over it, and forgets it when it closes, however it closes.
class QtWindowHost final : public WindowHost {
public:
  enum class Placement {
    Inside,  // a child window inside the main window's frame
    OnTop,   // a dialog of its own over the main window
  };
  // Makes the window; the widget it gives must also be a HostedWindow. The factory sets the
  // window's size and caption; the host shows it. A child window's frame follows a size the
  // window gives itself later (sized by what it is shown), wholly in view where it fits.
  using Factory = std::function<QWidget*(const WindowId& id)>;

  // `frame` receives the windows placed inside; `owner` parents the ones on top.
  QtWindowHost(QMdiArea* frame, QWidget* owner);
  ~QtWindowHost() override;

  void Register(EditorWindow window, Factory factory, Placement placement = Placement::Inside);

  HostedWindow* Open(const WindowId& id) override;
  HostedWindow* Find(const WindowId& id) const override;
  void Refresh(const WindowId& id) override;
  bool Close(const WindowId& id) override;
  std::vector<WindowId> OpenWindows() const override;
  std::optional<WindowId> ActiveWindow() const override;

  // The window's widget when it is open (focus, geometry), else null.
  QWidget* Widget(const WindowId& id) const;
  // Called after a window opened or closed, however it closed (the main window draws its View
  // items from what is open).
  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
  struct Registration {
    Factory factory;
    Placement placement = Placement::Inside;
  };
  struct OpenWindow {
    QPointer<QWidget> widget;
    QPointer<QWidget> container;  // the frame's child window, or the widget itself
    HostedWindow* window = nullptr;
    uint64_t order = 0;
  };
  const OpenWindow* Entry(const WindowId& id) const;

  void Changed() const;

  QMdiArea* frame_;
  std::function<void()> onChange_;
  // Tells the host when a window it placed is hidden by its closing.
  std::unique_ptr<QObject> closeWatcher_;
  QWidget* owner_;
  std::map<EditorWindow, Registration> factories_;
  std::map<WindowId, OpenWindow> open_;
  uint64_t opened_ = 0;
};

// The largest size `window` can take with its frame wholly in view: the main window's work area
// for a child window, less its frame; the screen's available area for a window of its own.
QSize RoomInView(const QWidget& window);

}  // namespace pgmedit
