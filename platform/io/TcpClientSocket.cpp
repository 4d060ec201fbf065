/*
 * Drives a non-blocking IPv4 client from Qt socket notifiers on the GUI thread. SetActive starts
 * the connect, and a write notifier reports its outcome to OnWritable, which then swaps in a read
 * notifier feeding OnReadable. Send waits on the m_connected event before writing, and Close
 * signals m_wake to cut any wait short. Close clears m_fd under m_sendMutex and resets both
 * events; Fail and Ended route errors and peer closes through it.
 */
#include "platform/io/TcpClientSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "platform/io/WriteUntilWoken.h"

TcpClientSocket::TcpClientSocket() = default;

TcpClientSocket::~TcpClientSocket() { Close(); }

QString TcpClientSocket::RemoteAddressText() const {
  return QString::asprintf("%u.%u.%u.%u", m_remote >> 24, (m_remote >> 16) & 0xFF, (m_remote >> 8) & 0xFF,
                           m_remote & 0xFF);
}

void TcpClientSocket::SetActive(bool active) {
  if (!active) {
    Close();
    return;
  }
  if (Active()) {
    return;
  }
  if (OnConnecting) {
    OnConnecting();
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // No descriptor was kept, so only OnError is raised and nothing needs closing.
  if (fd < 0) {
    int code = errno;
    if (OnError) {
      OnError(code);
    }
    return;
  }
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(m_port);
  peer.sin_addr.s_addr = htonl(m_address);
  {
    // Published under the mutex so a Send on another thread sees the descriptor and knows which
    // thread must not wait.
    std::scoped_lock lock(m_sendMutex);
    m_fd = fd;
    m_eventThread = std::this_thread::get_id();
  }
  m_remote = m_address;
  // EINPROGRESS is the usual non-blocking answer; any other error fails at once.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 && errno != EINPROGRESS) {
    Fail(errno);
    return;
  }
  // Connected or not yet: writability tells which.
  m_writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  QObject::connect(m_writeNotifier.get(), &QSocketNotifier::activated, [this] { OnWritable(); });
}

void TcpClientSocket::OnWritable() {
  // Disabled so the still-writable socket does not fire again while this runs.
  m_writeNotifier->setEnabled(false);
  int error = 0;
  socklen_t length = sizeof error;
  // SO_ERROR holds the connect's outcome; 0 means connected.
  if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
    error = errno;
  }
  if (error != 0) {
    Fail(error);
    return;
  }
  // Sends may go out from now on; before, a write could have taken a
  // refused connect's error from the socket, and this check would then
  // have seen a connection that never was.
  m_connected.Signal();
  m_writeNotifier.reset();
  m_readNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
  QObject::connect(m_readNotifier.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
  if (OnConnect) {
    OnConnect();
  }
}

void TcpClientSocket::OnReadable() {
  std::uint8_t probe = 0;
  // Peeking tells waiting data from an ended stream without taking bytes meant for the handler's
  // ReceiveBuf.
  const ssize_t n = ::recv(m_fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) {
    if (OnRead) {
      OnRead();
    }
    return;
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
    return;
  }
  // End of stream or a reset: our end closes, so the notifier stops firing.
  Ended(n < 0 ? errno : 0);
}

int TcpClientSocket::ReceiveBuf(std::uint8_t* buffer, int capacity) {
  if (m_fd < 0 || capacity <= 0) {
    return m_fd < 0 ? -1 : 0;
  }
  while (true) {
    const ssize_t n = ::recv(m_fd, buffer, static_cast<std::size_t>(capacity), MSG_DONTWAIT);
    if (n > 0) {
      return static_cast<int>(n);
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return 0;
    }
    // recv giving 0 is an orderly close by the peer; that and any other error close our end.
    Ended(n < 0 ? errno : 0);
    return -1;
  }
}

bool TcpClientSocket::Send(std::span<const std::uint8_t> bytes) {
  // Held for the whole send, so sends never interleave and Close cannot swap m_fd mid-write.
  std::scoped_lock lock(m_sendMutex);
  if (m_fd < 0) {
    return false;
  }
  // The GUI thread would wait for an event only it can raise.
  if (!WaitConnected(std::this_thread::get_id() == m_eventThread ? 0 : kSendWaitMs)) {
    return false;
  }
  return WriteUntilWoken(m_fd, bytes, m_wake.Fd(), kSendWaitMs,
                         [](int fd, const std::uint8_t* data, std::size_t count) {
                           return ::send(fd, data, count, MSG_NOSIGNAL | MSG_DONTWAIT);
                         });
}

bool TcpClientSocket::WaitConnected(int limitMs) {
  while (true) {
    pollfd fds[2] = {{m_connected.Fd(), POLLIN, 0}, {m_wake.Fd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, limitMs);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // A signalled wake wins even when connected as well, since Close is under way; a timeout
    // (ready 0) gives false.
    return ready > 0 && (fds[1].revents & POLLIN) == 0 && (fds[0].revents & POLLIN) != 0;
  }
}

void TcpClientSocket::Fail(int errorCode) {
  int code = errorCode;
  if (OnError) {
    // Raised before Close, while the socket still counts as active.
    OnError(code);
  }
  Close();
}

void TcpClientSocket::Ended(int errorCode) {
  if (errorCode != 0) {
    Fail(errorCode);
  } else {
    Close();
  }
  if (OnDisconnect) {
    OnDisconnect();
  }
}

void TcpClientSocket::StopWatching() {
  m_readNotifier.reset();
  m_writeNotifier.reset();
}

void TcpClientSocket::Close() {
  if (m_fd < 0) {
    return;
  }
  StopWatching();
  // A send waiting for room lets go of the mutex once woken.
  m_wake.Signal();
  int fd = -1;
  {
    // Taken only after the wake, since a blocked send releases it only once woken.
    std::scoped_lock lock(m_sendMutex);
    fd = m_fd;
    m_fd = -1;
  }
  // Both events are consumed, so the next connection starts unwoken and not yet connected.
  m_wake.Consume();
  m_connected.Consume();
  ::close(fd);
}
