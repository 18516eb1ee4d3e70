#pragma once
// Whether the operating system reports a network: an interface other than
// loopback that is up and running and has an address. No request is made.

#include <string>
#include <vector>

namespace platform::net {

struct NetworkInterface {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 or IPv6 address
};

// The interfaces the system lists now (one entry per interface and address family).
std::vector<NetworkInterface> ListNetworkInterfaces();

// True when one of them is up, running, not loopback and has an address.
bool AnyNetworkUp(const std::vector<NetworkInterface>& interfaces);
inline bool AnyNetworkUp() { return AnyNetworkUp(ListNetworkInterfaces()); }

}  // namespace platform::net
