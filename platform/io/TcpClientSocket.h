#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include <QString>

#include "platform/threads/EventFd.h"

class QSocketNotifier;

/// The main window's TCP client (`ClientSocket`): a non-blocking IPv4
/// connection to `Address`:`Port` whose events (connecting, connected, data
/// readable, error, ended by the peer) are raised on the GUI thread through
/// socket notifiers. Send may be called from any thread: it writes under a
/// mutex of its own with MSG_NOSIGNAL and waits for room at most a bounded
/// time, which Close cuts short. Everything else is for the GUI thread.
class TcpClientSocket {
public:
  using TErrorEvent = std::function<void(int& errorCode)>;

  TcpClientSocket();
  ~TcpClientSocket();
  TcpClientSocket(const TcpClientSocket&) = delete;
  TcpClientSocket& operator=(const TcpClientSocket&) = delete;

  /// IPv4 address, first octet in bits 24-31; used by the next connect.
  void SetAddress(std::uint32_t address) { m_address = address; }
  std::uint32_t Address() const { return m_address; }
  void SetPort(std::uint16_t port) { m_port = port; }
  std::uint16_t Port() const { return m_port; }

  /// Connecting or connected.
  bool Active() const { return m_fd >= 0; }
  /// True: connects to Address:Port (nothing when already active);
  /// false: Close.
  void SetActive(bool active);
  /// The address the socket is connecting or connected to.
  std::uint32_t RemoteAddress() const { return m_remote; }
  /// RemoteAddress as "%d.%d.%d.%d".
  QString RemoteAddressText() const;
  /// Closes our end and stops watching it; a send under way gives up.
  void Close();

  /// Writes all bytes; false when not active, on an error (a peer that
  /// closed gives EPIPE, never SIGPIPE), after the wait limit without room,
  /// or when Close ends the wait. Nothing is written before the GUI thread
  /// has seen the connection made (just before OnConnect): meanwhile a send
  /// on another thread waits for that within the same limit (a refused
  /// connect ends the wait with false), and one on the GUI thread gives
  /// false at once. Any thread.
  bool Send(std::span<const std::uint8_t> bytes);
  /// Reads at most `capacity` bytes that wait; the count, 0 when none wait,
  /// -1 when not connected or when the connection ended (our end is then
  /// closed and OnDisconnect raised).
  int ReceiveBuf(std::uint8_t* buffer, int capacity);

  std::function<void()> OnConnecting;
  std::function<void()> OnConnect;
  /// Bytes wait; the handler reads them with ReceiveBuf. Raised again while
  /// bytes remain.
  std::function<void()> OnRead;
  /// A failed connect or connection, before our end is closed.
  TErrorEvent OnError;
  /// The connection, once made, ended from the other side: closed, reset
  /// or failed (OnError comes first with the error); our end is closed
  /// already. Raised once a connection; never by Close or a failed connect.
  std::function<void()> OnDisconnect;

  /// How long Send waits for room before giving up.
  static constexpr int kSendWaitMs = 2000;

private:
  void OnWritable();
  void OnReadable();
  void Fail(int errorCode);
  /// The connection ended from the other side; `errorCode` 0: closed in order.
  void Ended(int errorCode);
  void StopWatching();
  /// Whether the connection is made, waiting at most `limitMs` for it unless
  /// Close ends the wait first. Under m_sendMutex.
  bool WaitConnected(int limitMs);

  std::uint32_t m_address = 0;
  std::uint16_t m_port = 0;
  std::uint32_t m_remote = 0;
  int m_fd = -1;  ///< written on the GUI thread under m_sendMutex
  std::unique_ptr<QSocketNotifier> m_readNotifier;
  std::unique_ptr<QSocketNotifier> m_writeNotifier;
  EventFd m_wake;  ///< ends a send's wait when the socket closes
  EventFd m_connected;  ///< set once the connection is seen made, until Close
  std::mutex m_sendMutex;  // guards: m_fd and m_eventThread for the sending threads, one send at a time
  std::thread::id m_eventThread;  ///< the thread that watches the socket and raises its events
};
