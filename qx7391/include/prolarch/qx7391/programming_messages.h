#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/qx7391_annunciator_data.h>
#include <prolarch/qx7391_device_data.h>
#include <prolarch/qx7391_system_data.h>
#include <prolarch/qx7391_zone_data.h>
#include <prolarch/user_data.h>

// The messages that write one record into a panel, and the point and system commands.
//
// A programming message keeps the caller's record, which must live until the message is
// encoded; it encodes for the layout of the record's node type (3 ten loops, 4 four loops).
// Encode refuses (false, nothing written) a record it cannot program faithfully: none, a node
// type with no layout, or a point or annunciator map with no SCB index. A CBE or CCBE text
// that does not convert is sent as the empty equation of its form.

// 40 20, 7 bytes.
class PROLARCH_EXPORT QX7391_PROGRAM_ANX_POINT : public USER_DATA {
public:
  static constexpr unsigned int kLength = 7;
  explicit QX7391_PROGRAM_ANX_POINT(const QX7391_ANNUNCIATOR_DATA* point) : point_(point) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  const QX7391_ANNUNCIATOR_DATA* point_;
};

// 40 21, 43 bytes.
class PROLARCH_EXPORT QX7391_PROGRAM_DEVICE : public USER_DATA {
public:
  static constexpr unsigned int kLength = 43;
  explicit QX7391_PROGRAM_DEVICE(const QX7391_DEVICE_DATA* device) : device_(device) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  const QX7391_DEVICE_DATA* device_;
};

// 40 22, 110 bytes.
class PROLARCH_EXPORT QX7391_PROGRAM_SYSTEM : public USER_DATA {
public:
  static constexpr unsigned int kLength = 110;
  explicit QX7391_PROGRAM_SYSTEM(const QX7391_SYSTEM_DATA* system) : system_(system) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  const QX7391_SYSTEM_DATA* system_;
};

// 40 23, 43 bytes.
class PROLARCH_EXPORT QX7391_PROGRAM_ZONE : public USER_DATA {
public:
  static constexpr unsigned int kLength = 43;
  explicit QX7391_PROGRAM_ZONE(const QX7391_ZONE_DATA* zone) : zone_(zone) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  const QX7391_ZONE_DATA* zone_;
};

// 40 24, 27 bytes.
class PROLARCH_EXPORT QX7391_PROGRAM_ANX_PANEL : public USER_DATA {
public:
  static constexpr unsigned int kLength = 27;
  explicit QX7391_PROGRAM_ANX_PANEL(const QX7391_ANNUNCIATOR_DATA* panel) : panel_(panel) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  const QX7391_ANNUNCIATOR_DATA* panel_;
};

// 40 25, 6 bytes and the zone's CCBE in panel binary form.
class PROLARCH_EXPORT QX7391_PROGRAM_CCBE : public USER_DATA {
public:
  static constexpr unsigned int kHeaderLength = 6;
  explicit QX7391_PROGRAM_CCBE(const QX7391_ZONE_DATA* zone) : zone_(zone) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  const QX7391_ZONE_DATA* zone_;
};

// 40 60 and the three bytes of SetCommand. A command that was never set encodes nothing
// (false).
class PROLARCH_EXPORT QX7391_POINT_COMMAND : public USER_DATA {
public:
  static constexpr unsigned int kLength = 5;
  QX7391_POINT_COMMAND() = default;
  void SetCommand(unsigned char a, unsigned char b, unsigned char c);
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  bool set_ = false;
  unsigned char command_[3] = {};
};

// 40 61 and the command: 1 ends a download, 2 resets the panel's diagnostic statistics.
class PROLARCH_EXPORT QX7391_SYSTEM_COMMAND : public USER_DATA {
public:
  static constexpr unsigned int kLength = 3;
  static constexpr unsigned char kEndDownload = 1;
  static constexpr unsigned char kResetDiagnostics = 2;
  explicit QX7391_SYSTEM_COMMAND(unsigned char command) : command_(command) {}
  bool Encode(unsigned char* buffer, unsigned int size, unsigned int* length) const override;

private:
  unsigned char command_;
};
