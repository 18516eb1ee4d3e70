/*
 * Turns the system's getifaddrs list into plain records and judges from them whether a network is
 * there.
 */
#include "platform/net/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <memory>

namespace platform::net {

std::vector<NetworkInterface> ListNetworkInterfaces() {
  std::vector<NetworkInterface> list;
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return list;
  // getifaddrs hands over one linked list to be freed as a whole, which this does on every way
  // out.
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> all(raw, &freeifaddrs);
  for (const ifaddrs* entry = all.get(); entry; entry = entry->ifa_next) {
    NetworkInterface item;
    item.name = entry->ifa_name ? entry->ifa_name : "";
    item.up = (entry->ifa_flags & IFF_UP) != 0;
    item.running = (entry->ifa_flags & IFF_RUNNING) != 0;
    item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // ifa_addr may be null, and link-layer entries have other families; neither counts as an
    // address.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    item.hasAddress = family == AF_INET || family == AF_INET6;
    list.push_back(std::move(item));
  }
  return list;
}

// One entry must meet all the conditions by itself. An empty list, also the result of a failed
// query, means no network.
bool AnyNetworkUp(const std::vector<NetworkInterface>& interfaces) {
  for (const NetworkInterface& item : interfaces)
    if (item.up && item.running && !item.loopback && item.hasAddress) return true;
  return false;
}

}  // namespace platform::net
