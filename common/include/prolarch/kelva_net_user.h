#pragma once
#include <cstdint>

#include <prolarch/export.h>

// The node type of a panel-network node. The programs use the two panel layouts; other
// values belong to other kinds of node and pass through unchanged (stored as 16-bit numbers).
enum KELVA_NODE : int32_t {
  KELVA_NODE_NONE = 0,
  KELVA_NODE_QX7391 = 3,  // the ten-loop layout
  KELVA_NODE_QZ1190 = 4,  // the four-loop layout
};

// A node on the panel network. The network software derives its node classes from this one;
// the three operations are theirs to give, and nothing in these programs calls them.
class PROLARCH_EXPORT KELVA_NET_USER {
public:
  KELVA_NET_USER(unsigned char nodeId, KELVA_NODE nodeType, int32_t networkId)
      : networkId_(networkId), nodeId_(nodeId), nodeType_(nodeType) {}
  KELVA_NET_USER(const KELVA_NET_USER&) = default;
  KELVA_NET_USER& operator=(const KELVA_NET_USER&) = default;
  virtual ~KELVA_NET_USER() = default;

  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  int32_t GetNetworkId() const { return networkId_; }
  int32_t GetPortId() const { return portId_; }
  unsigned char GetNodeId() const { return nodeId_; }
  KELVA_NODE GetNodeType() const { return nodeType_; }

private:
  int32_t networkId_;
  int32_t portId_ = 0;  // nothing in these programs sets it
  // Two words the record carries for the network software; nothing here reads them.
  [[maybe_unused]] uint32_t reservedA_ = 0;
  unsigned char nodeId_;
  KELVA_NODE nodeType_;
  [[maybe_unused]] uint32_t reservedB_ = 0;
};
