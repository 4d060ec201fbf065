/*
 * Tests of the serial link search and the Link button over simulated units on pseudo-terminals
 * listed as serial ports: the order in which ports are tried, a port that cannot be opened, a unit
 * with another id, the online and offline cycle, the path with no unit, and the factory reset. The
 * window and its information and search dialogs are created once for the suite and deleted in
 * reverse order. Each test gets its own HookedSerialUnits, so the listed ports change from test to
 * test. TearDown ends any link while the units still run and quiets the search dialog, so nothing
 * carries into the next test.
 */
#include <algorithm>
#include <chrono>
#include <memory>

#include <QTimer>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmNetwork.h"
#include "link/LUnitSession.h"
#include "link/ProcessState.h"
#include "platform/threads/TTimer.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CommandCodes.h"
#include "protocol/LUnitControl.h"
#include "tests/app/FilterEditingTestSupport.h"
#include "tests/app/LinkSearchTestSupport.h"
#include "tests/app/RecordedTransportFactory.h"
#include "tests/support/ModalDialogCloser.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/labels/TRzLabel.h"

namespace {

using namespace std::chrono_literals;

// Bounds for a link to come up, and for a search together with its read-out to finish.
constexpr auto kLinkLimit = 30s;
constexpr auto kSearchReadOutLimit = 60s;

/// The main window with its search and information dialogs, over the real
/// serial transport, on simulated units listed as serial ports.
class LinkSearchSerialTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    factory = new RecordedTransportFactory;
    window = new TfmMain(*factory, nullptr);
    information = new TfmInformation(*window);
    network = new TfmNetwork(*window);
  }
  static void TearDownTestSuite() {
    delete network;
    delete information;
    delete window;
    delete factory;
  }

  void TearDown() override {
    factory->Traffic().PrintIfFailed(units.Units());
    // While the units still run: a link that broke would open the search again.
    // Going offline as the disconnect timer does leaves no probe result behind.
    window->Session().Disconnect();
    window->ReportLinkBroken();
    QuietSearchDialog();
  }

  template <class T>
  static T& Get(const char* name) {
    return *window->Controls().Find<T>(QString::fromLatin1(name));
  }
  static QString Text(const char* key) { return window->LookUpText(QLatin1String(key)); }
  static QString ConnectCaption() { return window->Form().MainMenu.Find(QStringLiteral("Connect"))->Caption; }
  static bool Linked() { return window->Session().IsUnitLinked(); }
  // Waits up to kSearchReadOutLimit for the tmInLevelDet timer to be enabled, which the tests take
  // as the end of the read-out.
  static bool ReadOutDone() {
    return ProcessEventsUntil([] { return Get<TTimer>("tmInLevelDet").Enabled(); }, kSearchReadOutLimit);
  }

  static inline RecordedTransportFactory* factory = nullptr;
  static inline TfmMain* window = nullptr;
  static inline TfmInformation* information = nullptr;
  static inline TfmNetwork* network = nullptr;
  HookedSerialUnits units;
};

TEST_F(LinkSearchSerialTest, Search_triesThePortsInNumberOrderAndLinksOnTheFirstThatAnswers) {
  // ttyS10 is added first, and ttyS3 and ttyS4 do not answer the hello; the hello times checked
  // below must run ttyS3, ttyS4, ttyS10, which is numeric order rather than the order of adding or
  // text order, where ttyS10 would sort before ttyS3.
  UnitSim* s10 = units.Add("ttyS10");
  UnitSim* s3 = units.Add("ttyS3", false);
  UnitSim* s4 = units.Add("ttyS4", false);
  ASSERT_TRUE(s10 && s3 && s4);
  network->Show();
  network->btnOK->Click();
  ASSERT_TRUE(ProcessEventsUntil(Linked, kLinkLimit));
  // 3/3: the link came on the third of the three ports.
  EXPECT_EQ(network->lblDeviceID->Caption(), "3/3");
  EXPECT_EQ(Get<TLabel>("lbShowIp").Caption().toStdString(), units.PathOf("ttyS10"));
  ASSERT_TRUE(ProcessEventsUntil([] { return !network->isVisible(); }, kLinkLimit));
  ASSERT_TRUE(FirstHello(*s3) && FirstHello(*s4) && FirstHello(*s10));
  EXPECT_LT(*FirstHello(*s3), *FirstHello(*s4));
  EXPECT_LT(*FirstHello(*s4), *FirstHello(*s10));
}

TEST_F(LinkSearchSerialTest, Search_aPortThatCannotBeOpenedShowsLinkBrokenAndTheNextWaitsForTheWatchdog) {
  // ttyS1 is listed but has no device behind it.
  units.AddMissing("ttyS1");
  UnitSim* s2 = units.Add("ttyS2");
  ASSERT_TRUE(s2);
  network->Show();
  network->btnOK->Click();
  // The OK button being enabled again marks the end of the failed attempt.
  ASSERT_TRUE(ProcessEventsUntil([] { return network->btnOK->Enabled(); }, 5s));
  EXPECT_EQ(network->lblScan->Caption(), Text("SID_LINK_BROKEN"));
  EXPECT_EQ(network->lblDeviceID->Caption(), "");
  // ttyS2 is not tried before the watchdog fires.
  EXPECT_EQ(s2->ReceivedCount(CMD_HELLO), 0u);
  ASSERT_TRUE(network->tmWatchDog.Enabled());
  EXPECT_EQ(network->tmWatchDog.Interval(), 10000);
  // Called directly rather than waiting out the 10000 ms interval.
  network->tmWatchDog.OnTimer(&network->tmWatchDog);  // its expiry
  ASSERT_TRUE(ProcessEventsUntil(Linked, kLinkLimit));
  EXPECT_EQ(Get<TLabel>("lbShowIp").Caption().toStdString(), units.PathOf("ttyS2"));
}

TEST_F(LinkSearchSerialTest, Search_aUnitAnsweringWithAnotherIdIsLeftAndTheSearchGoesOn) {
  // ttyS1 answers with id 2, while the window looks for id 1, the default that Add gives ttyS2.
  UnitSim* other = units.Add("ttyS1", true, 2);
  UnitSim* own = units.Add("ttyS2");
  ASSERT_TRUE(other && own);
  network->Show();
  network->btnOK->Click();
  ASSERT_TRUE(ProcessEventsUntil(Linked, kLinkLimit));
  EXPECT_EQ(Get<TLabel>("lbShowIp").Caption().toStdString(), units.PathOf("ttyS2"));
  EXPECT_GE(other->ReceivedCount(CMD_HELLO), 1u);
  EXPECT_EQ(other->ReceivedCount(CMD_IDENTITY), 0u) << "its transport was closed at its answer";
  EXPECT_EQ(window->GetUnitId(), 1);
}

TEST_F(LinkSearchSerialTest, LinkButton_searchesLinksAndReadsOutThenSaysGoodbyeAndGoesOffline) {
  UnitSim* unit = units.Add("ttyS5");
  ASSERT_TRUE(unit);
  auto& link = Get<TRzBmpButton>("rzbMenuLink");
  // RunBoundedModal closes a search dialog still open after kLinkLimit, and then returns false.
  ASSERT_TRUE(RunBoundedModal([&] { link.Click(); }, kLinkLimit));
  EXPECT_TRUE(Linked());
  EXPECT_FALSE(network->isVisible());
  EXPECT_EQ(ConnectCaption(), Text("SID_DISCONNECT"));
  ASSERT_TRUE(ReadOutDone());
  EXPECT_TRUE(link.Enabled());
  EXPECT_EQ(link.Caption(), Text("SID_ONLINE"));

  // Cleared so that the goodbye awaited below is the one this click sends.
  unit->ClearReceivedFrames();
  link.Click();
  // Right after the click, while the goodbye is still under way, the button is disabled and the
  // menu already offers Connect.
  EXPECT_FALSE(link.Enabled());
  EXPECT_EQ(ConnectCaption(), Text("SID_CONNECT"));
  ASSERT_TRUE(ProcessEventsUntil([&] { return unit->ReceivedCount(CMD_GOODBYE) >= 1; }, 5s));
  ASSERT_TRUE(ProcessEventsUntil([] { return !window->Session().HasAnyTransport(); }, 5s));
  EXPECT_FALSE(Linked());
  EXPECT_EQ(link.Caption(), Text("SID_OFFLINE"));
  EXPECT_EQ(ConnectCaption(), Text("SID_CONNECT"));
  EXPECT_TRUE(link.Enabled());
}

TEST_F(LinkSearchSerialTest, LinkButton_demoClosesTheSearchAndEnablesTheButton) {
  auto& link = Get<TRzBmpButton>("rzbMenuLink");
  // With no unit listed, this timer acts as the user: every 20 ms it clicks Exit once the search
  // dialog is modal and Exit is enabled.
  QTimer demo;
  QObject::connect(&demo, &QTimer::timeout, [] {
    if (network->Modal() && network->btnExit->Enabled()) {
      network->btnExit->Click();
    }
  });
  demo.start(20);
  ASSERT_TRUE(RunBoundedModal([&] { link.Click(); }, 10s));
  EXPECT_EQ(network->lblScan->Caption(), Text("SID_NO_DEVICE"));
  EXPECT_FALSE(network->isVisible());
  EXPECT_TRUE(link.Enabled());
}

TEST_F(LinkSearchSerialTest, FactoryDefault_offlineAsksToConnectFirstAndStartsNothing) {
  QStringList shown;
  // Records the information dialog's message each time a modal dialog appears.
  ModalDialogCloser closer([&](QWidget*) { shown << information->lbMessage->Caption(); });
  window->Form().MainMenu.Find(QStringLiteral("FactoryDefault"))->Click();
  EXPECT_EQ(shown, QStringList{Text("SID_INFO_CON_FIRST")});
  // The process state stays idle, so no reset was started.
  EXPECT_EQ(window->Session().GetProcessState(), PROCESS_IDLE);
}

TEST_F(LinkSearchSerialTest, StartFactoryReset_resetsTheUnitAndReadsItWhole) {
  UnitSim* unit = units.Add("ttyS6");
  ASSERT_TRUE(unit);
  // Links the unit and reads it out first; before keeps the unit's image from that point for
  // comparison.
  ASSERT_TRUE(LinkInputPairAndReadOut(*window, *unit));
  ASSERT_TRUE(ReadOutDone());
  const SimImage before = unit->Image();
  unit->ClearReceivedFrames();

  // Starting the reset sets the reload state and switches tmInLevelDet off at once.
  window->StartFactoryReset();
  EXPECT_EQ(window->Session().GetProcessState(), PROCESS_RELOAD_AFTER_FACTORY_RESET);
  EXPECT_FALSE(Get<TTimer>("tmInLevelDet").Enabled());
  // Done when the unit has received exactly one factory reset, tmInLevelDet is on again, and the
  // editor's image matches the unit's from offset 2 up to but not including 1006.
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        const SimImage unitImage = unit->Image();
        const auto editor = window->UnitControl().Image().Bytes();
        return unit->ReceivedCount(CMD_FACTORY_RESET) == 1 && Get<TTimer>("tmInLevelDet").Enabled() &&
               std::equal(unitImage.begin() + 2, unitImage.begin() + 1006, editor.begin() + 2);
      },
      kSearchReadOutLimit));
  EXPECT_NE(unit->Image(), before) << "the unit holds its factory setting again";
  EXPECT_GE(unit->ReceivedCount(CMD_READ_PRESET_DIRECTORY), 1u);
  EXPECT_EQ(window->Session().GetProcessState(), PROCESS_IDLE);
}

}  // namespace
