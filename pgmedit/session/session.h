#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/database_template.h>
#include <prolarch/dao/edit_lock.h>

#include "session/point_clipboard.h"

#include "session/menu_state.h"
#include "session/session_options.h"
#include "identity/program_identity.h"

// The editor's session: the state that all its windows share for the life of the process, grouped
// by its owner. Plain data and the database layer only; no window type appears here, so rules
// classes and their tests use it without a screen. Truth values the windows store are 16-bit
// (True -1, False 0). pgmedit/README.md maps every module-level name to its place here.
namespace pgmedit {

class NodeEditWatch;

// The default widths of the point grid's twelve columns, in twips: each column as wide as its
// heading in the default font, and all of a window's columns within its grid at the window's
// first size.
inline constexpr std::array<int16_t, 12> kDefaultDeviceColumnWidths = {840, 1320, 1380, 560, 480, 1320,
                                                                       1200, 455, 540, 480, 492, 480};

// A database slot: the database held open and the path of its file. The slot is open exactly
// while it holds a database; the path may name a file chosen but not (or no longer) open.
struct DatabaseSlot {
  std::optional<prolarch::dao::Database> db;
  std::string path;
  // The template the database was held against when it was opened: the columns that statements on
  // it name come from there, never from the file.
  std::shared_ptr<const prolarch::dao::DatabaseTemplate> heldAgainst;

  bool IsOpen() const { return db.has_value(); }
  // The saved queries of the template it was held against; none when it was held against none.
  std::shared_ptr<const prolarch::dao::ProgramQueries> Queries() const {
    return heldAgainst ? heldAgainst->Queries() : nullptr;
  }
  // Holds `database` in place of the one held (which is closed first) under `filePath`, held
  // against `against`.
  void Take(prolarch::dao::Database database, std::string filePath,
            std::shared_ptr<const prolarch::dao::DatabaseTemplate> against = nullptr);
  // Closes the database (a failure to close is only logged); the path stays.
  void Close();
  // Closes the database and forgets the path.
  void Clear();
};

// A node of a database: its site ([NetworkID]) and node number ([Node ID]).
struct NodeRef {
  int32_t Network = 0;
  int16_t Node = 0;
  friend bool operator==(const NodeRef&, const NodeRef&) = default;
};

// The point windows' slots: slot i (from 1) holds the point window of one tag (0 zones, 1 to 10
// the detectors and 11 to 20 the modules of loops 1 to 10) or is free. At most eight are in use.
class PointWindowSlots {
public:
  static constexpr int16_t kMaxInUse = 8;
  static constexpr int16_t kTags = 21;

  // AllocDeviceWindowSlot: the lowest free slot from 1, or one more slot at the end when none is
  // free, marked in use for `tag`; 0 when eight windows are open already.
  int16_t Alloc(int16_t tag);
  // The point window of `tag` closed: its slot is free again.
  void Free(int16_t tag);
  // DeviceSlotByTag: the slot the point window of `tag` occupies; 0 for none.
  int16_t SlotOf(int16_t tag) const;
  // The tags of the point windows open, in slot order.
  std::vector<int16_t> OpenTags() const;
  // A node edit starts or ends: every slot is free again.
  void Reset();

private:
  struct Slot {
    int16_t tag = -1;
    bool free = true;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // element 0 is never used
};

// The state of the program check as the point lookups see it.
enum class CheckState {
  NeverAcknowledged,  // no check result has been acknowledged since the program began
  UpToDate,           // the user acknowledged a check's result and nothing changed since
  OutOfDate,          // the program changed since (whether or not a check ever ran)
};

// Which of the node-edit commands the user chose last: Database > Edit Node or Edit > Exit Edit.
enum class EditStage { EditNodeChosen, ExitEditChosen };

// The databases the editor holds: the open database and the second one, and what opening the
// first found. The database flow and the node and database dialog change them; every rules class
// that reads or writes a node reads them.
struct OpenDatabases {
  // The open database: the one being edited, the source of a copy, database A of a comparison
  // (MainDb, MainDbPath, MainDbOpen).
  DatabaseSlot MainDb;
  // The second database: the destination of a copy or database B of a comparison (OtherDb,
  // OtherDbPath, OtherDbOpen).
  DatabaseSlot OtherDb;
  // The schema version the open database was converted from; 0 for the latest schema.
  double OpenDbVersion = 0;

  // Closes both databases and forgets their paths.
  void CloseAll() {
    MainDb.Clear();
    OtherDb.Clear();
  }
};

// The edit of one node: which node, how far the edit went, and what its windows share while it
// lasts (the system-data window's boundary and DIALCOM address, the point windows' slots, type
// lists, clipboard and column widths).
struct NodeEdit {
  // The node being edited (CurrentNetwork, CurrentNode). A copy's nodes are the node dialog's, a
  // comparison's nodes and files its own (session/comparison.h).
  NodeRef Current;
  EditStage EditState = EditStage::EditNodeChosen;
  // From the start of the edit to its end: what tells another program's write of the node from the
  // edit's own (session/node_edit_watch.h), and the open file's edit lock, which keeps every other
  // copy of the editor from putting back, deleting or overwriting the edit's backup.
  std::shared_ptr<const NodeEditWatch> Watch;
  std::optional<prolarch::dao::EditLock> Lock;

  // A zone-boundary change is being typed in the system-data window.
  bool BoundaryEditPending = false;
  // The edited node's highest forward-activated zone and its DIALCOM address (0 none, else the
  // annunciator whose points 1 to 8 the communicator reserves), as the system-data window last
  // loaded or accepted them; the point windows and the annunciator page read them.
  int16_t ZoneBoundary = 0;
  uint8_t DialcomAddress = 0;

  // The point windows' slots (DeviceForms, DeviceSlotFree, DeviceSlotByTag) and the tag of the
  // point window that the Edit and context commands act on (the main window's Tag).
  PointWindowSlots PointWindows;
  int16_t ActivePointTag = 0;
  // The point windows' type lists show abbreviated type names rather than full ones.
  bool AbbreviatedTypes = false;
  ClipPoint PointClipboard;
  std::array<int16_t, 12> DeviceColumnWidths = kDefaultDeviceColumnWidths;
};

// Whether the last program check still reflects the program: the check window acknowledges a
// result, every change to the program marks it out of date, the point lookups read it.
struct CheckStatus {
  CheckState ChecksUpToDate = CheckState::NeverAcknowledged;

  // The node's program changed: the last program check no longer reflects it.
  void MarkOutOfDate() { ChecksUpToDate = CheckState::OutOfDate; }
};

// What the main window alone keeps: its caption and where the upload/download releases are
// installed.
struct ShellState {
  // The main window's caption.
  std::string Caption = kPanelCaption;
  // The install folders of the older and the current upload/download release; empty when absent.
  std::string XLDRPath;
  std::string XLDR3_0Path;
};

// The session holds one part of each owner; a rules class is given the parts it works on.
struct Session {
  OpenDatabases Databases;
  NodeEdit Edit;
  CheckStatus ProgramCheck;
  ShellState Shell;

  // What tests set in place of the program's defaults (the template's folder, the node steps).
  SessionOptions Options;
};

}  // namespace pgmedit
