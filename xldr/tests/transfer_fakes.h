#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <prolarch/qx7391/nonvol_image.h>
#include <prolarch/user_data.h>
#include <prolarch/xldr/link_callbacks.h>
#include <prolarch/xldr/node_database.h>

#include <fake_clock.h>

using Bytes = std::vector<uint8_t>;

// Keeps every message the core sends, as encoded, with its sequence number and time.
class RecordingSender final : public LinkSender {
public:
  struct Sent {
    Bytes frame;
    uint16_t sequence;
    MonotonicClock::Duration at;
  };

  explicit RecordingSender(MonotonicClock& clock) : clock_(clock) {}

  uint16_t DataRequest(const USER_DATA& message) override {
    unsigned char buffer[260];
    unsigned int length = 0;
    if (!message.Encode(buffer, sizeof buffer, &length)) return 0;
    sent.push_back({Bytes(buffer, buffer + length), ++sequence_, clock_.Now()});
    return sequence_;
  }

  std::string PortFault() override { return portFault; }

  const Sent& Last() const { return sent.back(); }

  std::string portFault;
  std::vector<Sent> sent;

private:
  MonotonicClock& clock_;
  uint16_t sequence_ = 0;
};

// Records the database work in order, as text ("SaveDevice 1 5"); the calls named in
// `failing` fail.
class FakeDatabase final : public TransferDatabase, public ImageDatabase {
public:
  LEDGERIO_MGR_ERR GetDatabaseVersion(int16_t& v, const std::string&) override {
    calls.push_back("Version");
    if (versionResult == LEDGERIO_MGR_SUCCESS) v = version;
    return versionResult;
  }
  LEDGERIO_MGR_ERR BindUploadDatabase(const std::string&) override {
    calls.push_back("Bind");
    return bindResult;
  }
  LEDGERIO_MGR_ERR RemoveNodeEntries(uint8_t node) override {
    return Result("RemoveNode " + std::to_string(node)) ? LEDGERIO_MGR_SUCCESS : LEDGERIO_MGR_DATABASE_ERROR;
  }
  LEDGERIO_MGR_ERR RemoveNodeDiagnostics(uint8_t node, const std::string&) override {
    return Result("RemoveDiagnostics " + std::to_string(node)) ? LEDGERIO_MGR_SUCCESS : LEDGERIO_MGR_DATABASE_ERROR;
  }
  LEDGERIO_MGR_ERR BeginNodeSave(const std::string&) override {
    return Result("BeginSave") ? LEDGERIO_MGR_SUCCESS : LEDGERIO_MGR_TABLE_LOCKED;
  }
  LEDGERIO_MGR_ERR EndNodeSave(bool keep) override {
    return Result(keep ? "EndSave keep" : "EndSave drop") && keep ? LEDGERIO_MGR_SUCCESS : LEDGERIO_MGR_DATABASE_ERROR;
  }

  XLDR_ERR LoadSystemAndMiscInfo(NONVOL_IMAGE_QX7391& image, const std::string&) override {
    calls.push_back("LoadSystem");
    const XLDR_ERR built = image.BuildSystemInfoToNode();
    return systemLoadResult != XLDR_SUCCESS ? systemLoadResult : built;
  }
  XLDR_ERR LoadDeviceInfo(NONVOL_IMAGE_QX7391&, uint8_t kind, uint8_t loop, const std::string&) override {
    return Xldr("LoadDevice " + std::to_string(kind) + " " + std::to_string(loop));
  }
  XLDR_ERR LoadZoneInfo(NONVOL_IMAGE_QX7391&, uint8_t pass, const std::string&) override {
    return Xldr("LoadZone " + std::to_string(pass));
  }
  XLDR_ERR LoadAnnunciatorInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Xldr("LoadAnnunciators"); }
  XLDR_ERR LoadAnnunPointInfo(NONVOL_IMAGE_QX7391&, uint8_t annunciator, const std::string&) override {
    return Xldr("LoadAnnunPoints " + std::to_string(annunciator));
  }

  XLDR_ERR SaveSystemAndMiscInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Xldr("SaveSystem"); }
  XLDR_ERR SaveDiagnosticInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Xldr("SaveDiagnostics"); }
  XLDR_ERR SaveDeviceInfo(NONVOL_IMAGE_QX7391&, uint8_t kind, uint8_t loop, const std::string&) override {
    return Xldr("SaveDevice " + std::to_string(kind) + " " + std::to_string(loop));
  }
  XLDR_ERR SaveZoneInfo(NONVOL_IMAGE_QX7391&, uint8_t pass, const std::string&) override {
    return Xldr("SaveZone " + std::to_string(pass));
  }
  XLDR_ERR SaveAnnunciatorInfo(NONVOL_IMAGE_QX7391&, const std::string&) override { return Xldr("SaveAnnunciators"); }
  XLDR_ERR SaveAnnunPointInfo(NONVOL_IMAGE_QX7391&, uint8_t annunciator, const std::string&) override {
    return Xldr("SaveAnnunPoints " + std::to_string(annunciator));
  }

  // The calls whose text begins with `prefix`.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) matching.push_back(call);
    }
    return matching;
  }

  LEDGERIO_MGR_ERR versionResult = LEDGERIO_MGR_SUCCESS;
  int16_t version = 3;
  LEDGERIO_MGR_ERR bindResult = LEDGERIO_MGR_BOUND_EXISTING;
  XLDR_ERR systemLoadResult = XLDR_SUCCESS;
  std::set<std::string> failing;
  std::vector<std::string> calls;

private:
  bool Result(const std::string& call) {
    calls.push_back(call);
    return !failing.contains(call);
  }
  XLDR_ERR Xldr(const std::string& call) { return Result(call) ? XLDR_SUCCESS : XLDR_FAILURE; }
};
