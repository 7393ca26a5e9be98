#include <prolarch/utility/utility.h>

namespace {
// Stands for the screen's device context; only its address is ever used.
char screenContext;
}  // namespace

void* UTILITY::m_hDc = nullptr;

void* UTILITY::GetUtilDC() {
  if (m_hDc == nullptr) m_hDc = &screenContext;
  return m_hDc;
}

void UTILITY::ReleaseUtilDC() { m_hDc = nullptr; }
