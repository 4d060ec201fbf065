/*
 * Runs the unitsim executable as a child and checks it from outside: the address it prints, its
 * replies to a SimTestClient, and its exit status after SIGINT. UnitSimProcess spawns it with
 * stdout on a pipe and scans that output for prefixed lines. When destroyed, it kills and reaps
 * any child still running.
 */
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"

namespace {

/// The unitsim executable run as a child with its standard output piped.
class UnitSimProcess {
 public:
  // dup2 clears close-on-exec on the duplicate, so the child keeps only its stdout end. The parent
  // closes its write end so that reads see end of stream once the child exits. If pipe2 fails,
  // m_pid and m_out both stay -1.
  explicit UnitSimProcess(const std::vector<std::string>& args) {
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<std::string> all{UNITSIM_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // Resetting m_pid keeps the destructor from signalling a pid that was never started.
    if (::posix_spawn(&m_pid, UNITSIM_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) {
      m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    m_out = fds[0];
  }

  ~UnitSimProcess() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_out);
  }

  /// The next output line that starts with `prefix`, without the prefix; empty after 5 s.
  std::string LineStartingWith(const std::string& prefix) {
    // Buffered lines are checked before reading more, and lines that do not match are dropped.
    // Polls of 500 ms let the 5 s deadline be rechecked, and end of output ends the search with an
    // empty result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::size_t end = m_buffer.find('\n');
      if (end != std::string::npos) {
        const std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        // rfind from position 0 matches only at the start, so this is a prefix test.
        if (line.rfind(prefix, 0) == 0) {
          return line.substr(prefix.size());
        }
        continue;
      }
      pollfd p{m_out, POLLIN, 0};
      if (::poll(&p, 1, 500) <= 0) {
        continue;
      }
      char chunk[256];
      const ssize_t n = ::read(m_out, chunk, sizeof chunk);
      if (n <= 0) {
        break;
      }
      m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return {};
  }

  /// Sends SIGINT and returns the exit status, or -1 when it did not end
  /// within 60 s (a sanitized process checks for leaks on the way out, which
  /// takes seconds on a loaded machine).
  int Interrupt() {
    // A pidfd becomes readable when the process ends, which gives poll a timeout that waitpid
    // lacks. Death by a signal or a timeout both give -1.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    ::kill(m_pid, SIGINT);
    pollfd p{pidfd, POLLIN, 0};
    const bool ended = ::poll(&p, 1, 60000) == 1;
    ::close(pidfd);
    int status = 0;
    if (!ended || ::waitpid(m_pid, &status, 0) != m_pid) {
      return -1;
    }
    // Cleared once reaped, so the destructor does not kill it again.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid = -1;
  int m_out = -1;
  std::string m_buffer;
};

TEST(UnitSimExecutable, PtyMode_printsTheSlavePathAnswersAndEndsOnInterrupt) {
  UnitSimProcess process({"--pty", "--verbose", "--unit-id", "9"});
  const std::string path = process.LineStartingWith("pty: ");
  ASSERT_NE(path, "");
  SimTestClient client;
  ASSERT_TRUE(client.OpenPty(path));
  const auto reply = client.Exchange(SimCode::kHello);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->unitId, 9);
  EXPECT_EQ(process.LineStartingWith("pty R "), "10 02 00 01 01 10 10 03 11");
  EXPECT_EQ(process.Interrupt(), 0);
}

// Port 0 lets the system choose; the text after the prefix is the port, parsed with stoi.
TEST(UnitSimExecutable, TcpMode_printsItsAddressAndAnswers) {
  if (!RequireLoopbackOnly()) {
    return;
  }
  UnitSimProcess process({"--tcp", "--tcp-port", "0"});
  const std::string address = process.LineStartingWith("tcp: 127.0.0.1:");
  ASSERT_NE(address, "");
  SimTestClient client;
  ASSERT_TRUE(client.ConnectTcp(static_cast<std::uint16_t>(std::stoi(address))));
  const auto reply = client.Exchange(SimCode::kIdentity);
  ASSERT_TRUE(reply);
  EXPECT_EQ(std::string(reply->payload.begin(), reply->payload.end()), "KRV-71 V010");
  EXPECT_EQ(process.Interrupt(), 0);
}

// The unit starts on the second frame only after the first is answered, so block 1's reply cannot
// arrive before 2 * kLate after the sends. Replies must also keep the request order.
TEST(UnitSimExecutable, OneAtATime_answersInOrderEachFrameLateFromWhenTheUnitStartsOnIt) {
  constexpr std::chrono::milliseconds kLate{300};
  UnitSimProcess process({"--pty", "--one-at-a-time", "--late", "39:300"});
  const std::string path = process.LineStartingWith("pty: ");
  ASSERT_NE(path, "");
  SimTestClient client;
  ASSERT_TRUE(client.OpenPty(path));
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(client.Send(SimCode::kReadImageBlock, {0}));
  ASSERT_TRUE(client.Send(SimCode::kReadImageBlock, {1}));
  ASSERT_TRUE(client.Send(SimCode::kKeepAlive));
  std::vector<std::uint8_t> codes;
  for (int n = 0; n < 3; ++n) {
    const auto reply = client.Receive(std::chrono::seconds(15));
    ASSERT_TRUE(reply) << n;
    codes.push_back(reply->code);
    if (n == 1) {
      ASSERT_FALSE(reply->payload.empty());
      EXPECT_EQ(reply->payload[0], 1);
      EXPECT_GE(std::chrono::steady_clock::now() - sent, 2 * kLate);
    }
  }
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{SimCode::kImageBlockReply, SimCode::kImageBlockReply, SimCode::kAck}));
  EXPECT_EQ(process.Interrupt(), 0);
}

}  // namespace
