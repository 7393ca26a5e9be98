#include <prolarch/utility/host_address.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

extern "C" int32_t IsIpAddressLocal(const char* address) {
  in_addr wanted{};
  if (address == nullptr || ::inet_pton(AF_INET, address, &wanted) != 1) return 0;
  if (wanted.s_addr == htonl(INADDR_LOOPBACK)) return 1;  // no need to ask the system
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return 0;
  int32_t local = 0;
  for (const ifaddrs* entry = interfaces; entry != nullptr && local == 0; entry = entry->ifa_next) {
    if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
      local = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr == wanted.s_addr ? 1 : 0;
    }
  }
  ::freeifaddrs(interfaces);
  return local;
}
