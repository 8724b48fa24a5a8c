// What the start needs, each shortage's line, and the look at the session bus before the toolkit
// starts: a bus that answers is used, one that takes a connection and stays silent is named, one
// that is not there is left to the toolkit, which fails at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/controls/SessionBus.h"
#include "platform/controls/StartNeeds.h"

namespace {

using controls::BusSocket;

struct AddressCase {
  const char* address;
  std::vector<BusSocket> sockets;
};

TEST(BusAddress, NamesItsLocalSocketsInTheOrderAClientTriesThem) {
  const AddressCase cases[] = {
      {"unix:path=/run/user/1000/bus", {{"/run/user/1000/bus", false}}},
      {"unix:abstract=/tmp/dbus-Ab12,guid=0123456789abcdef", {{"/tmp/dbus-Ab12", true}}},
      // Bytes written as %XX, and the transports that are not local sockets left out.
      {"tcp:host=localhost,port=4;unix:path=/tmp/a%20b%3bc;unix:abstract=x",
       {{"/tmp/a b;c", false}, {"x", true}}},
      {"unix:tmpdir=/tmp", {}},
      {"disabled:", {}},
      {"", {}},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(controls::LocalSocketsOf(c.address), c.sockets) << c.address;
  }
}

TEST(ScaleFactor, ANumberFromTheLeastToTheGreatestIsUsedAndAnythingElseIsNamed) {
  for (const char* usable : {"1", "2", "0.25", "8", "1.5", " 1.25 "}) {
    EXPECT_EQ(controls::ScaleFactorFault(usable), std::nullopt) << usable;
  }
  for (const char* nonsense : {"0", "-1", "1e9", "0.1", "8.5", "abc", "nan", "inf", "2x", "+2"}) {
    EXPECT_EQ(controls::ScaleFactorFault(nonsense),
              "QT_SCALE_FACTOR=" + std::string(nonsense) +
                  " is not a scale factor: give a number from 0.25 to 8, or unset it")
        << nonsense;
  }
}

TEST(Descriptors, FewerThanTheStartNeedsAreNamed) {
  EXPECT_EQ(controls::DescriptorShortage(6),
            "only 6 file descriptors may be open (ulimit -n), and the program needs 32; raise "
            "the limit");
  EXPECT_NE(controls::DescriptorShortage(controls::kLeastDescriptors - 1), std::nullopt);
  EXPECT_EQ(controls::DescriptorShortage(controls::kLeastDescriptors), std::nullopt);
  EXPECT_EQ(controls::DescriptorShortage(RLIM_INFINITY), std::nullopt);
}

TEST(ScreenDepth, APaletteScreenIsNamedWithTheLeastDepth) {
  EXPECT_EQ(controls::DepthShortage(8, "X screen :5"),
            "the X screen :5 has 8 bits per pixel, and the program needs at least 15; start the "
            "X server with a deeper screen, such as Xvfb -screen 0 1400x1000x24");
  EXPECT_NE(controls::DepthShortage(1, "X screen :5"), std::nullopt);
  for (int depth : {15, 16, 24, 32}) {
    EXPECT_EQ(controls::DepthShortage(depth, "X screen :5"), std::nullopt) << depth;
  }
}

// A bus server on a socket of the test's own that, when `answers`, replies to the first words
// of each client as a bus server does, and otherwise never reads them.
class BusServer {
 public:
  BusServer(const std::string& path, bool answers) : path_(path) {
    listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    unlink(path.c_str());
    EXPECT_EQ(bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listening_, 4), 0);
    if (answers) {
      answering_ = std::thread([this] {
        const int client = accept(listening_, nullptr, nullptr);
        if (client < 0) return;
        char words[16];
        if (read(client, words, sizeof words) > 0) {
          const char reply[] = "REJECTED EXTERNAL\r\n";
          (void)!write(client, reply, sizeof reply - 1);
        }
        close(client);
      });
    }
  }
  ~BusServer() {
    shutdown(listening_, SHUT_RDWR);
    if (answering_.joinable()) answering_.join();
    close(listening_);
    unlink(path_.c_str());
  }

 private:
  std::string path_;
  int listening_ = -1;
  std::thread answering_;
};

// DBUS_SESSION_BUS_ADDRESS as a case sets it, and as it was again afterwards.
class SessionBusAddress {
 public:
  explicit SessionBusAddress(const std::string& address) {
    if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) was_ = was;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  ~SessionBusAddress() {
    if (was_) {
      setenv("DBUS_SESSION_BUS_ADDRESS", was_->c_str(), 1);
    } else {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
  }

 private:
  std::optional<std::string> was_;
};

std::string SocketPath(const char* name) {
  return ::testing::TempDir() + "edgemaps-bus-" + std::to_string(getpid()) + "-" + name;
}

TEST(SessionBusLook, NamesABusThatTakesTheConnectionAndStaysSilent) {
  const std::string path = SocketPath("silent");
  const BusServer server(path, false);
  const std::string address = "unix:path=/nonexistent/bus;unix:path=" + path;
  const SessionBusAddress set(address);
  EXPECT_EQ(controls::SilentSessionBus(std::chrono::milliseconds(200)), address);
}

TEST(SessionBusLook, LeavesABusThatAnswersAndOneThatIsNotThere) {
  const std::string path = SocketPath("answering");
  const BusServer server(path, true);
  {
    const SessionBusAddress set("unix:path=" + path);
    EXPECT_EQ(controls::SilentSessionBus(std::chrono::seconds(20)), std::nullopt);
  }
  const SessionBusAddress set("unix:path=/nonexistent/bus");
  EXPECT_EQ(controls::SilentSessionBus(std::chrono::seconds(20)), std::nullopt);
}

}  // namespace
