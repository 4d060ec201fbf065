/*
 * Binds the simulator's UDP frame and discovery sockets, joins the frame socket to a multicast
 * group on loopback, and receives and sends single datagrams. Open closes any sockets held before
 * and keeps the new pair only once both are bound and the group is joined. A source address given
 * to Open is stamped on each later SendTo, so those datagrams leave from that address.
 */
#include "tools/unitsim/SimUdpPorts.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace {

// Binds a non-blocking UDP socket on every local address. Port 0 lets the kernel choose, and
// `bound` receives the port actually bound, read back with getsockname. On failure it returns a
// closed SimFd and sets `error`.
SimFd BindUdp(std::uint16_t port, std::uint16_t& bound, std::string& error) {
  SimFd fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  const int on = 1;
  // A port chosen free is bound without SO_REUSEADDR, or the kernel may
  // choose one another simulator (another test process) shares, and both
  // answer its discovery probes. Once bound, the port may be shared on
  // purpose: a second simulator told this port takes it too.
  if (port != 0) {
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  if (!fd.IsOpen() || ::bind(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    error = "UDP bind to port " + std::to_string(port) + " failed: " + std::strerror(errno);
    return SimFd();
  }
  ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  socklen_t length = sizeof addr;
  ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&addr), &length);
  bound = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

bool SimUdpPorts::Open(std::uint16_t framePort, std::uint16_t discoveryPort, const std::string& group,
                       const std::string& sourceAddress, std::string& error) {
  Close();
  // INADDR_ANY stands for no chosen source: SendTo then adds no pktinfo, and the system picks the
  // sender address.
  m_source.s_addr = htonl(INADDR_ANY);
  if (!sourceAddress.empty() && ::inet_pton(AF_INET, sourceAddress.c_str(), &m_source) != 1) {
    error = "invalid UDP source address: " + sourceAddress;
    return false;
  }
  SimFd frame = BindUdp(framePort, m_framePort, error);
  if (!frame.IsOpen()) {
    return false;
  }
  SimFd discovery = BindUdp(discoveryPort, m_discoveryPort, error);
  if (!discovery.IsOpen()) {
    return false;
  }
  ip_mreq membership{};
  if (::inet_pton(AF_INET, group.c_str(), &membership.imr_multiaddr) != 1) {
    error = "invalid multicast group: " + group;
    return false;
  }
  // Membership is on the loopback interface, so the frame socket hears the group as it is sent
  // over loopback.
  membership.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
  if (::setsockopt(frame.Get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0) {
    error = "joining " + group + " on loopback failed: " + std::strerror(errno);
    return false;
  }
  // The members take the sockets only here, after every step has succeeded; an earlier return
  // leaves them as the Close above left them.
  m_frame = std::move(frame);
  m_discovery = std::move(discovery);
  return true;
}

void SimUdpPorts::Close() {
  m_frame.Reset();
  m_discovery.Reset();
}

bool SimUdpPorts::Receive(int fd, std::vector<std::uint8_t>& data, sockaddr_in& from) {
  // A longer datagram is cut to these 2048 bytes.
  std::uint8_t buffer[2048];
  socklen_t length = sizeof from;
  const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
  // On a non-blocking socket this is also false when no datagram is waiting.
  if (n < 0) {
    return false;
  }
  data.assign(buffer, buffer + n);
  return true;
}

bool SimUdpPorts::SendTo(int fd, const std::vector<std::uint8_t>& data, const sockaddr_in& to) const {
  iovec iov{const_cast<std::uint8_t*>(data.data()), data.size()};
  msghdr message{};
  message.msg_name = const_cast<sockaddr_in*>(&to);
  message.msg_namelen = sizeof to;
  message.msg_iov = &iov;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
  if (m_source.s_addr != htonl(INADDR_ANY)) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_spec_dst = m_source;
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
  }
  // True only when the whole datagram went to the system; MSG_NOSIGNAL keeps a failed send from
  // raising SIGPIPE.
  return ::sendmsg(fd, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
}
