#pragma once
#include <cstdint>

// Counters of a node as the priority-signal decoder fills them (the first, the second and
// the fifth to the twelfth).
struct NODE_COUNTERS {
  uint16_t counter[22] = {};
};

// The link counters of one network node. The commented columns are those of the
// "Network Statistics" row the database manager writes; the others are not stored.
struct NETWORK_STATISTICS {
  uint32_t bfiFailures = 0;              // BFI Failures
  uint32_t crcFailures = 0;              // CRC Failures
  uint32_t messagesTransmitted = 0;      // Messages Transmitted
  uint32_t messagesReceived = 0;         // Messages Received
  uint32_t tripleBroadcastsReceived = 0; // Triple Broadcast Received
  uint32_t heartbeatsReceived = 0;       // Heartbeats Received
  uint32_t offLineTransitions = 0;       // Off-Line Transitions
  uint32_t unstoredA[3] = {};
  uint8_t nodeAddress = 0;               // Node Address, the key of the row
  uint32_t unstoredB = 0;
  uint8_t unstoredC = 0;
  uint32_t reconnectionsInitiated = 0;   // Reconns Initiated
  uint32_t reconnectionsSeen = 0;        // Recons Seen
  uint32_t visibleNodes = 0;             // Visible Nodes
  uint32_t tripleBroadcasts = 0;         // Triple Broadcast
  uint32_t unstoredD = 0;
  uint32_t heartbeatsTransferred = 0;    // Heartbeats Transferred
  uint32_t unstoredE[3] = {};
  uint32_t sleepModeEntries = 0;         // Sleep Mode Entered
  uint32_t buffersFull = 0;              // Buffers Full
};

// The counters of one serial port. The database manager stores the first four counters in a
// row of "QNP Port Statistics".
struct TMX_232_STATISTICS {
  uint8_t valueA = 0;
  uint8_t valueB = 0;
  uint32_t noCAckCounter = 0;        // NoCAckCounter
  uint32_t badCrcCounter = 0;        // BadCrcCounter
  uint32_t byteTimeoutCounter = 0;   // ByteTimeoutCounter
  uint32_t maxXmitRetryCounter = 0;  // MaxXmitRetryCounter
  uint32_t furtherCounters[7] = {};
  uint32_t furtherValues[5] = {};
};
