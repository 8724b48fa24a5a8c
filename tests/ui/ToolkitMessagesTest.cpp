// The toolkit's messages while it starts and after: held, passed on as they came, and the word
// that the display is lost said at once and once, however many threads say it.
#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/controls/ToolkitLifecycle.h"
#include "platform/controls/ToolkitMessages.h"

namespace {

using controls::ToolkitMessages;

struct Heard {
  QtMsgType type;
  std::string category;
  std::string file;
  int line;
  std::string text;
  bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* out) {
  *out << h.type << " " << h.category << " " << h.file << ":" << h.line << " \"" << h.text << "\"";
}

// What a handler heard, in order, from whichever thread.
class Ear {
 public:
  ToolkitMessages::Handler Handler() {
    return [this](QtMsgType type, const QMessageLogContext& context, const QString& text) {
      const std::lock_guard<std::mutex> lock(lock_);
      heard_.push_back({type, context.category == nullptr ? "" : context.category,
                        context.file == nullptr ? "" : context.file, context.line,
                        text.toStdString()});
    };
  }
  std::vector<Heard> All() {
    const std::lock_guard<std::mutex> lock(lock_);
    return heard_;
  }

 private:
  std::mutex lock_;
  std::vector<Heard> heard_;
};

void Say(ToolkitMessages& messages, const Heard& m) {
  const QMessageLogContext context(m.file.c_str(), m.line, "Say", m.category.c_str());
  messages.Take(m.type, context, QString::fromStdString(m.text));
}

const Heard kWarning{QtWarningMsg, "qt.qpa.xcb", "qxcbconnection.cpp", 12, "could not connect"};
const Heard kInfo{QtInfoMsg, "qt.text.font", "qfont.cpp", 34, "no such family"};
const Heard kCritical{QtCriticalMsg, "default", "", 0, "a critical word"};

class Messages : public ::testing::Test {
 protected:
  Ear next;
  Ear watch;
  ToolkitMessages messages{next.Handler(), watch.Handler()};
};

TEST_F(Messages, AreHeldDuringTheStartAndPassOnAsTheyCameOnceAtItsEnd) {
  for (const Heard& m : {kWarning, kInfo, kCritical}) Say(messages, m);
  EXPECT_TRUE(next.All().empty()) << "held while the toolkit starts";
  const std::vector<Heard> said{kWarning, kInfo, kCritical};
  EXPECT_EQ(watch.All(), said) << "the start hears each as it comes";
  messages.EndStart();
  EXPECT_EQ(next.All(), said);
  messages.EndStart();
  EXPECT_EQ(next.All(), said) << "passed on once";
}

// A start that stalls still hears its messages, which no longer wait for its end.
TEST_F(Messages, PassOnWhenTheStartStallsAndAreStillHeardByItUntilItsEnd) {
  Say(messages, kWarning);
  messages.StopHolding();
  EXPECT_EQ(next.All(), std::vector<Heard>{kWarning});
  Say(messages, kInfo);
  EXPECT_EQ(next.All(), (std::vector<Heard>{kWarning, kInfo})) << "at once";
  EXPECT_EQ(watch.All(), (std::vector<Heard>{kWarning, kInfo})) << "the start hears it";
  messages.EndStart();
  Say(messages, kCritical);
  EXPECT_EQ(next.All(), (std::vector<Heard>{kWarning, kInfo, kCritical})) << "once each";
  EXPECT_EQ(watch.All(), (std::vector<Heard>{kWarning, kInfo})) << "the start is over";
}

// The start's watch may end it from inside, as when what it hears means it cannot go on.
TEST(MessagesOfAStartThatCannotGoOn, PassOnWhatWasHeldWhenTheWatchEndsTheStart) {
  Ear next;
  ToolkitMessages* self = nullptr;
  ToolkitMessages messages{next.Handler(),
                           [&](QtMsgType, const QMessageLogContext&, const QString& text) {
                             if (text == "no thread") self->EndStart();
                           }};
  self = &messages;
  Say(messages, kWarning);
  Say(messages, {QtWarningMsg, "default", "", 0, "no thread"});
  EXPECT_EQ(next.All().front(), kWarning);
}

TEST_F(Messages, PassOnAtOnceAfterTheStart) {
  Say(messages, kWarning);
  messages.EndStart();
  Say(messages, kInfo);
  EXPECT_EQ(next.All(), (std::vector<Heard>{kWarning, kInfo}));
  EXPECT_EQ(watch.All(), std::vector<Heard>{kWarning}) << "the start is over";
}

TEST(MessagesHeld, PassOnWhenTheyGo) {
  Ear next;
  Ear watch;
  {
    ToolkitMessages messages(next.Handler(), watch.Handler());
    Say(messages, kWarning);
  }
  EXPECT_EQ(next.All(), std::vector<Heard>{kWarning});
}

// The toolkit's words for a lost display, on each platform.
const char* const kLossWords[] = {
    "The X11 connection broke: I/O error (code 1)",
    "The Wayland connection broke. Did the Wayland compositor die?",
    "The Wayland connection experienced a fatal error: Broken pipe",
};

class DisplayLoss : public ::testing::TestWithParam<const char*> {
 protected:
  Heard Loss() const { return {QtWarningMsg, "default", "qxcbconnection.cpp", 99, GetParam()}; }
  Ear next;
  Ear watch;
  ToolkitMessages messages{next.Handler(), watch.Handler()};
};

// The toolkit ends the process right after it: what was held comes first, then the loss.
TEST_P(DisplayLoss, DuringTheStartIsSaidAtOnceAfterWhatWasHeld) {
  Say(messages, kWarning);
  Say(messages, Loss());
  EXPECT_EQ(next.All(), (std::vector<Heard>{kWarning, Loss()}));
  Say(messages, kInfo);
  EXPECT_EQ(next.All(), (std::vector<Heard>{kWarning, Loss(), kInfo})) << "the start is over";
}

TEST_P(DisplayLoss, IsSaidOnceThoughSaidAgain) {
  messages.EndStart();
  Say(messages, Loss());
  Say(messages, Loss());
  EXPECT_EQ(next.All(), std::vector<Heard>{Loss()});
}

INSTANTIATE_TEST_SUITE_P(Toolkit, DisplayLoss, ::testing::ValuesIn(kLossWords));

// Two of the toolkit's threads find the loss at the same moment, during the start or after it.
TEST(DisplayLossFromTwoThreads, PassesOneLineEveryTime) {
  const Heard loss{QtWarningMsg, "default", "", 0, kLossWords[0]};
  for (const bool started : {false, true}) {
    for (int round = 0; round < 300; ++round) {
      Ear next;
      Ear watch;
      ToolkitMessages messages(next.Handler(), watch.Handler());
      if (started) messages.EndStart();
      std::latch ready(2);
      const auto report = [&] {
        ready.arrive_and_wait();
        Say(messages, loss);
      };
      std::thread first(report);
      std::thread second(report);
      first.join();
      second.join();
      ASSERT_EQ(next.All(), std::vector<Heard>{loss})
          << (started ? "after" : "during") << " the start, round " << round;
    }
  }
}

// The route takes the toolkit's messages to the held ones while it lives, and gives the handler
// it found back when it goes: a message after it must not follow a route that is gone. The
// toolkit's own route, which this one covers while it lives, comes back too: a message the
// toolkit gives in a later test follows it (the test program run whole shows it).
std::vector<std::string> heardOutside;
void HearOutside(QtMsgType, const QMessageLogContext&, const QString& text) {
  heardOutside.push_back(text.toStdString());
}

TEST(MessageRoute, TakesTheMessagesWhileItLivesAndGivesThePreviousHandlerBack) {
  const QtMessageHandler before = qInstallMessageHandler(HearOutside);
  Ear passedOn;
  {
    ToolkitMessages messages(passedOn.Handler(),
                             [](QtMsgType, const QMessageLogContext&, const QString&) {});
    QtMessageHandler previous = nullptr;
    const controls::MessageRoute route(messages, previous);
    EXPECT_EQ(previous, &HearOutside) << "the route keeps the handler it found";
    qWarning("while routed");
    messages.EndStart();
  }
  qWarning("after the route");
  qInstallMessageHandler(before);
  ASSERT_EQ(passedOn.All().size(), 1u);
  EXPECT_EQ(passedOn.All()[0].text, "while routed");
  EXPECT_EQ(heardOutside, std::vector<std::string>{"after the route"});
}

}  // namespace
