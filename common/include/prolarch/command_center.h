#pragma once
#include <cstdint>
#include <cstring>

#include <prolarch/export.h>

// The three-byte address (net, drop, port) of the command centre in control of the network;
// FF FF FF means that none is.
class PROLARCH_EXPORT COMMAND_CENTER {
public:
  COMMAND_CENTER() { ResetAddress(); }

  void ResetAddress() { std::memset(address_, 0xFF, sizeof address_); }
  bool IsUpForGrabs() const { return address_[0] == 0xFF && address_[1] == 0xFF && address_[2] == 0xFF; }
  bool IsInControl(const unsigned char address[3]) const { return std::memcmp(address_, address, 3) == 0; }
  void SetAddress(const unsigned char address[3]) { std::memcpy(address_, address, 3); }
  void GetAddress(unsigned char address[3]) const { std::memcpy(address, address_, 3); }
  unsigned char GetNetNo() const { return address_[0]; }
  unsigned char GetDropNo() const { return address_[1]; }
  unsigned char GetPortNo() const { return address_[2]; }

private:
  unsigned char address_[3];
};
