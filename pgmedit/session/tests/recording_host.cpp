#include "recording_host.h"

#include <algorithm>

using pgmedit::WindowId;

pgmedit::HostedWindow* RecordingHost::Open(const WindowId& id) {
  requests_.push_back("Open " + pgmedit::WindowName(id));
  if (!windows_.contains(id)) order_.push_back(id);
  Window& window = windows_[id];
  if (const auto provided = provided_.find(id); provided != provided_.end()) return provided->second;
  return &window;
}

pgmedit::HostedWindow* RecordingHost::Find(const WindowId& id) const {
  const auto found = windows_.find(id);
  if (found == windows_.end()) return nullptr;
  if (const auto provided = provided_.find(id); provided != provided_.end()) return provided->second;
  return const_cast<Window*>(&found->second);
}

void RecordingHost::Refresh(const WindowId& id) {
  requests_.push_back("Refresh " + pgmedit::WindowName(id));
  if (const auto found = windows_.find(id); found != windows_.end()) found->second.Refresh();
}

bool RecordingHost::Close(const WindowId& id) {
  requests_.push_back("Close " + pgmedit::WindowName(id));
  if (refusing_.contains(id)) return false;
  if (const auto closing = closing_.find(id); closing != closing_.end() && windows_.contains(id)) closing->second();
  windows_.erase(id);
  order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
  return true;
}

std::vector<WindowId> RecordingHost::OpenWindows() const { return order_; }

std::optional<WindowId> RecordingHost::ActiveWindow() const {
  if (active_ && windows_.contains(*active_)) return active_;
  return std::nullopt;
}
