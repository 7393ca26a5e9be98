#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include <prolarch/platform/resources.h>
#include <prolarch/system_time.h>

// What the network event decoders share: texts by number, the time stamp, address texts and
// the annunciator trouble of a panel.
namespace qx7391::event_texts {

// Copies a text into a fixed field, cut and terminated.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
  field[N - 1] = '\0';
}

// The text of `id` from the string table, cut to the field.
template <size_t N>
void Load(char (&field)[N], uint32_t id) {
  LVQ_RESOURCES::LoadLVQString(id, field, static_cast<int32_t>(N));
}

// An event's state text by number, left as it is for 0, then its event text by number, or a
// copy of the state text for 0.
template <size_t S, size_t E>
void LoadStateAndEventTexts(char (&stateText)[S], char (&eventText)[E], uint32_t stateId, uint32_t eventId) {
  if (stateId != 0) Load(stateText, stateId);
  if (eventId != 0) {
    Load(eventText, eventId);
  } else {
    Put(eventText, stateText);
  }
}

// The local time now; tests replace it.
using LocalTimeSource = std::tm (*)();
void SetLocalTimeSource(LocalTimeSource source);

// Stamps an event with the local time and its time and date texts.
void Stamp(SYSTEMTIME& time, char (&timeText)[20], char (&dateText)[20]);

// The address text of a point, with "S" and the system number first when asked.
std::string AddressText(int32_t type, int32_t node, int32_t addr1, int32_t addr2, int32_t system, bool withSystem);

// A panel's annunciator trouble, reported with the second SCB index byte: the annunciator
// (addr2 from 1), the trouble's text index, the address text of the node followed by text 367
// and the byte in hexadecimal, and the trouble text with the annunciator number in it.
struct AnnunciatorTrouble {
  int32_t annunciator;
  int32_t troubleIndex;
  std::string address;
  std::string label;
};
AnnunciatorTrouble AnnunciatorTroubleOf(uint8_t indexByte, int32_t system, int32_t node, bool withSystem);

// An event's point becomes the annunciator in trouble, with its address text and trouble label.
template <typename Event>
void PutAnnunciatorTrouble(Event& event, const AnnunciatorTrouble& trouble) {
  event.addr1 = 0;
  event.addr2 = trouble.annunciator;
  Put(event.addressText, trouble.address);
  Put(event.label, trouble.label);
}

// A trouble text of the catalogue with the annunciator number put in place of its one number
// conversion (%d, %i or %u, with an optional width); every other character stands as it is.
// The text comes from a database, so it is never handed to printf as a format.
std::string WithNumber(const char* format, int32_t number);

}  // namespace qx7391::event_texts
