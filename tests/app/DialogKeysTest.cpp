#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/ProgramDialogs.h"
#include "dialogs/TfmAbout.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmInOutSelect.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmLockMode.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "dialogs/TfmPeqRst.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmSourceSelect.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "dialogs/TfmTest.h"
#include "firdesign/TfmFirDesign.h"
#include "platform/io/SerialPortList.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TRadioButton.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/link/support/FakeLinkTransport.h"
#include "tests/support/ProcessEventsUntil.h"
#include "platform/widgets/WidgetOfWindow.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"

using namespace std::chrono_literals;

namespace {

/// How long a window may take to be shown, activated or closed: under a
/// load far above the processors' count the window manager and the GUI
/// thread keep a window waiting for seconds, and 10 s ran out.
constexpr auto kWindowLimit = 60s;

/// The window shown, as a user has it before opening a dialog.
class DialogKeys : public SharedMainWindow<FakeLinkTransportFactory> {};

/// Every visible entry of `item`'s sub-menu (and their own) without a handler.
void CollectUnbound(const TMenuItem& item, QStringList& unbound) {
  for (int i = 0; i < item.Count(); ++i) {
    const TMenuItem& entry = item.Item(i);
    if (!entry.Visible || entry.Caption == QLatin1String("-")) {
      continue;
    }
    if (entry.Count() > 0) {
      CollectUnbound(entry, unbound);
    } else if (!entry.OnClick) {
      unbound << entry.Name;
    }
  }
}

TEST_F(DialogKeys, everyVisibleMenuEntryHasAHandler) {
  QStringList unbound;
  TMainMenu& menu = window.Form().MainMenu;
  for (int i = 0; i < menu.Count(); ++i) {
    const TMenuItem& top = menu.Item(i);
    if (!top.Visible) {
      continue;
    }
    if (top.Count() > 0) {
      CollectUnbound(top, unbound);
    } else if (!top.OnClick) {
      unbound << top.Name;
    }
  }
  EXPECT_TRUE(unbound.isEmpty()) << unbound.join(QStringLiteral(", ")).toStdString();
}

// The keyboard in every dialog a user can open, on a real X server with a
// window manager (app/CMakeLists.txt runs this suite under Xvfb with the
// xcb platform; elsewhere it is skipped): the offscreen platform activates
// every shown window at once and would hide a dialog that is never
// activated or opens with the focus nowhere.

/// What a key does in a shown dialog.
struct KeyOutcome {
  const char* clicks;  ///< the button it presses ("" for none)
  bool closes;         ///< the dialog is gone after it
};

/// One dialog as a user meets it.
struct DialogCase {
  const char* name;
  std::function<TForm*()> dialog;
  /// Opens it as the user does; returns when a modal one has closed.
  std::function<void()> open;
  /// The window it stays above.
  std::function<QWidget*()> owner;
  /// The control that holds the focus when it is shown; "(form)" for the
  /// form itself.
  const char* focus;
  KeyOutcome onReturn;
  KeyOutcome onEscape;
  /// When the dialog is ready for keys (default: once shown and active).
  std::function<bool()> ready = {};
  /// When what the keys started has ended (default: when the dialog has
  /// closed), so that none of it reaches the next case.
  std::function<bool()> settled = {};
  /// Typed before each key. A dialog that opens on an edit shows its text
  /// selected, so what a user types replaces it: the edit then holds just
  /// this.
  const char* typed = nullptr;
};

/// What one key in one dialog did.
struct KeySeen {
  bool active = false;
  QWidget* owner = nullptr;
  QString focus;
  QString clicks;
  bool closes = false;
  /// The focused edit's text once `typed` was typed.
  QString text;
  /// What the probe saw on the way, printed when the row fails.
  QStringList story;
};

/// The name a control is known by: its own, else that of the first named
/// control it lies in ("(none)" outside any).
QString NameOf(const QWidget* widget, const TForm& dialog) {
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    if (at == &dialog) {
      return QStringLiteral("(form)");
    }
    if (auto* control = dynamic_cast<const TControl*>(at); control != nullptr && !control->Name().isEmpty()) {
      return control->Name();
    }
  }
  return QStringLiteral("(none)");
}

QString WindowName(const QWidget* window) {
  if (window == nullptr) {
    return QStringLiteral("none");
  }
  const QString name = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
  return window->isVisible() ? name : name + QStringLiteral(" (hidden)");
}

/// The text of the edit `widget` lies in ("" outside any).
QString EditText(const QWidget* widget) {
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    if (auto* edit = dynamic_cast<const TEdit*>(at)) {
      return edit->Text();
    }
  }
  return {};
}

/// Where the keyboard is and what state `dialog` (or the window) is in, as a
/// failing row reports it.
QString Sight(const TForm& dialog) {
  const QWidget* focus = QApplication::focusWidget();
  return QStringLiteral("focus %1 in %2; focus window %3; active window %4; modal %5; dialog %6%7%8, result %9")
      .arg(focus != nullptr ? NameOf(focus, dialog) : QStringLiteral("none"),
           WindowName(focus != nullptr ? focus->window() : nullptr),
           WindowName(WidgetOf(QGuiApplication::focusWindow())), WindowName(QApplication::activeWindow()),
           WindowName(QApplication::activeModalWidget()),
           dialog.isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
           dialog.isActiveWindow() ? QStringLiteral(", active") : QString(),
           dialog.Modal() ? QStringLiteral(", in its modal loop") : QString())
      .arg(static_cast<int>(dialog.ModalResult()));
}

/// Notes the bitmap buttons of a dialog that are pressed while it lives
/// (their click handlers still run).
class ButtonPresses {
public:
  explicit ButtonPresses(TForm& dialog) {
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
      if (auto* button = dynamic_cast<TRzBmpButton*>(child)) {
        m_buttons.push_back({button, button->OnClick});
        button->OnClick = [this, button, original = button->OnClick](TObject* sender) {
          m_pressed << button->Name();
          if (original) {
            original(sender);
          }
        };
      }
    }
  }
  ~ButtonPresses() {
    for (const auto& [button, original] : m_buttons) {
      button->OnClick = original;
    }
  }
  ButtonPresses(const ButtonPresses&) = delete;
  ButtonPresses& operator=(const ButtonPresses&) = delete;

  QString Pressed() const { return m_pressed.join(QLatin1Char(',')); }
  void Forget() { m_pressed.clear(); }

private:
  std::vector<std::pair<TRzBmpButton*, TNotifyEvent>> m_buttons;
  QStringList m_pressed;
};

bool Closing(const TForm& dialog) {
  return !dialog.isVisible() || (dialog.Modal() && dialog.ModalResult() != mrNone);
}

void Dismiss(QWidget* modal) {
  if (auto* form = dynamic_cast<TForm*>(modal)) {
    form->Close();
  } else if (auto* box = qobject_cast<QDialog*>(modal)) {
    box->reject();
  } else {
    modal->close();
  }
}

/// The main window as the program makes it, with every dialog, over
/// recording transports and without serial ports.
class DialogKeysOnX : public ::testing::Test {
protected:
  static bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

  static void SetUpTestSuite() {
    if (!OnX()) {
      return;
    }
    SerialPortList::SetHook([] { return std::vector<std::string>{}; });
    s_factory = std::make_unique<FakeLinkTransportFactory>();
    s_window = std::make_unique<TfmMain>(*s_factory, nullptr);
    s_dialogs = std::make_unique<ProgramDialogs>(*s_window);
    s_elsewhere = std::make_unique<QWidget>();
    s_elsewhere->setWindowTitle(QStringLiteral("another program"));
    s_elsewhere->setGeometry(1400, 850, 120, 60);
  }
  static void TearDownTestSuite() {
    s_elsewhere.reset();
    s_dialogs.reset();
    s_window.reset();
    s_factory.reset();
    SerialPortList::SetHook({});
  }

  void SetUp() override {
    if (!OnX()) {
      GTEST_SKIP() << "needs an X server with a window manager (xcb platform)";
    }
    // A dialog the test before closed at once may have left Qt counting it
    // as its focus window: the keyboard comes to the window from elsewhere.
    ShowWindowFromElsewhere();
    s_elsewhere->hide();
  }

  static TfmMain& Window() { return *s_window; }

  /// The window shown and active, as a user has it before a dialog opens.
  static void ShowWindow() {
    Window().State().ExitAllowed = false;
    Window().show();
    Window().raise();
    Window().activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([] { return Window().isActiveWindow(); }, kWindowLimit))
        << "the window is not active: " << Sight(Window()).toStdString();
  }

  /// The window active again after a dialog, the keyboard coming to it from
  /// another program's window, as when the user has clicked that program
  /// and then the editor. A dialog closed before the window manager has
  /// caught up with its showing can leave the keyboard with the window
  /// without Qt knowing (Qt still counts the closed dialog as its focus),
  /// and asking for the focus the window already holds changes nothing.
  static void ShowWindowFromElsewhere() {
    s_elsewhere->show();
    s_elsewhere->activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([] { return s_elsewhere->isActiveWindow(); }, kWindowLimit))
        << "the other program is not active: " << Sight(Window()).toStdString();
    ShowWindow();
  }

  static void ClickMenu(const char* entry) { Window().Form().MainMenu.Find(QLatin1String(entry))->Click(); }
  /// Clicks the entry of the window's menu bar with the mouse (it returns
  /// when the modal dialog the entry opens has closed).
  static void ClickMenuBar(const char* entry) {
    const QString caption = Window().Form().MainMenu.Find(QLatin1String(entry))->Caption;
    QMenuBar* bar = Window().Form().MainMenu.Bar();
    for (QAction* action : bar->actions()) {
      if (action->text() == caption) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        return;
      }
    }
    ADD_FAILURE() << "no entry " << entry << " on the menu bar";
  }
  /// What a mouse click on the window's control raises.
  static void ClickControl(const char* name) {
    TControl& control = FindControl<TControl>(Window(), QLatin1String(name));
    control.OnClick(&control);
  }

  /// Runs `action` once `dialog` is shown and active (it may open a modal
  /// dialog and return only when that has closed).
  static void WhenActive(TForm* dialog, std::function<void()> action) {
    auto* poll = new QTimer(s_steps.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [poll, dialog, action = std::move(action)] {
      if (QGuiApplication::focusWindow() == dialog->windowHandle() && dialog->isVisible()) {
        poll->deleteLater();
        poll->stop();
        action();
      }
    });
    poll->start();
  }

  /// Opens the dialog of `c`, presses `key` in it as the keyboard gives it
  /// (to the window that has the focus) and reports what happened. Modal
  /// dialogs that the key opens, and those still open after it, are closed.
  static KeySeen Press(const DialogCase& c, Qt::Key key, bool expectClose) {
    TForm* dialog = c.dialog();
    KeySeen seen;
    QElapsedTimer clock;
    clock.start();
    const auto note = [&](const QString& what) {
      seen.story << QStringLiteral("%1 ms: %2; %3").arg(clock.elapsed()).arg(what, Sight(*dialog));
    };
    ButtonPresses presses(*dialog);
    enum class Phase { Opening, Pressed, Closing, Done } phase = Phase::Opening;
    QDeadlineTimer deadline(kWindowLimit);
    int quietTicks = 0;
    std::set<QWidget*> modalsAtKey;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      switch (phase) {
        case Phase::Opening: {
          const bool shown = dialog->isVisible() && QGuiApplication::focusWindow() == dialog->windowHandle() &&
                             (!c.ready || c.ready());
          if (!shown && !deadline.hasExpired()) {
            return;
          }
          seen.active = shown;
          note(shown ? QStringLiteral("shown") : QStringLiteral("not shown and active in time"));
          seen.owner = dialog->windowHandle() != nullptr ? WidgetOf(dialog->windowHandle()->transientParent()) : nullptr;
          seen.focus = NameOf(QApplication::focusWidget(), *dialog);
          phase = Phase::Pressed;
          deadline = QDeadlineTimer(kWindowLimit);
          for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->isModal()) {
              modalsAtKey.insert(top);
            }
          }
          presses.Forget();  // those of opening it
          if (shown) {
            // Not from the probe's own tick: a dialog the key opens runs its
            // modal loop inside it, and the probe must go on ticking.
            QTimer::singleShot(0, dialog, [&phase, &seen, &c, &note, dialog, key] {
              // Should the focus have moved on since the check, the key
              // waits until the dialog holds it again.
              if (QGuiApplication::focusWindow() != dialog->windowHandle()) {
                note(QStringLiteral("the focus moved on before the key"));
                phase = Phase::Opening;
                return;
              }
              if (c.typed != nullptr) {
                for (const char* letter = c.typed; *letter != '\0'; ++letter) {
                  QTest::keyClick(QGuiApplication::focusWindow(), *letter);
                }
                seen.text = EditText(QApplication::focusWidget());
                note(QStringLiteral("typed \"%1\", the edit holds \"%2\"").arg(QLatin1String(c.typed), seen.text));
              }
              QTest::keyClick(QGuiApplication::focusWindow(), key);
              note(QStringLiteral("key pressed"));
            });
          }
          return;
        }
        case Phase::Pressed:
          if (Closing(*dialog)) {
            seen.closes = true;
            note(QStringLiteral("closing"));
          } else if (modal != nullptr && modal->isVisible() && modalsAtKey.count(modal) == 0) {
            note(QStringLiteral("dismissing what the key opened"));
            Dismiss(modal);
            return;
          } else if ((expectClose && !deadline.hasExpired()) || ++quietTicks < 3) {
            return;
          } else {
            note(QStringLiteral("still open; closed by the table"));
            dialog->Close();
          }
          seen.clicks = presses.Pressed();
          phase = Phase::Closing;
          return;
        case Phase::Closing:
          // The windows the dialog was opened over go too.
          if (modal != nullptr && modal->isVisible()) {
            Dismiss(modal);
          } else if (!dialog->isVisible()) {
            phase = Phase::Done;
          }
          return;
        case Phase::Done:
          return;
      }
    });
    probe.start();
    c.open();
    if (!ProcessEventsUntil([&] { return phase == Phase::Done; }, 3 * kWindowLimit)) {
      note(QStringLiteral("the dialog did not close"));
      ADD_FAILURE() << "the dialog did not close";
    }
    probe.stop();
    return seen;
  }

  static inline std::unique_ptr<FakeLinkTransportFactory> s_factory;
  static inline std::unique_ptr<TfmMain> s_window;
  static inline std::unique_ptr<ProgramDialogs> s_dialogs;
  /// A window of another program, beside the editor's.
  static inline std::unique_ptr<QWidget> s_elsewhere;
  /// The steps of opening one dialog that still wait; none outlives its case.
  static inline std::unique_ptr<QObject> s_steps = std::make_unique<QObject>();
};

TEST_F(DialogKeysOnX, everyDialogOpensActiveAboveItsOpenerWithItsFocusAndAnswersReturnAndEscape) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString missingFir = folder.filePath(QStringLiteral("missing.csv"));
  FileChooser::SetHook([&](const FileChoice&) -> std::optional<QString> { return missingFir; });
  const auto window = []() -> QWidget* { return &Window(); };
  const auto pickRow = [](PresetListForm* list, int row) {
    WhenActive(list, [list, row] {
      bool canSelect = true;
      list->vledPresetNameSelectCell(nullptr, 1, row, canSelect);
    });
  };
  const auto lockSetupOk = [](bool panel) {
    WhenActive(fmLockSetup, [panel] {
      fmLockSetup->cbPanelControl->SetChecked(panel);
      fmLockSetup->btnOK->Click();
    });
    ClickMenu("Lock");
  };
  const DialogCase cases[] = {
      {"EQ reset question", [] { return fmPeqRst; }, [] { ClickControl("vrbEqResetOut1"); }, window, "btnOK",
       {"btnOK", true}, {"btnCancel", true}},
      {"You Must Connect First (File > Upload offline)", [] { return fmInformation; }, [] { ClickMenu("Upload"); },
       window, "btnOK", {"btnOK", true}, {"btnOK", true}},
      {"FIR Coefficient Error (a FIR file that cannot be read)", [] { return fmInformation; },
       [] { ClickControl("sbOpenFirFileInA"); }, window, "btnOK", {"btnOK", true}, {"btnOK", true}},
      {"Store list", [] { return fmStorePreset; }, [] { ClickControl("bStore"); }, window, "bnCancel",
       {"bnCancel", true}, {"bnCancel", true}},
      {"Recall list", [] { return fmRecallPreset; }, [] { ClickControl("bRecall"); }, window, "bnCancel",
       {"bnCancel", true}, {"bnCancel", true}},
      {"Name (store)", [] { return fmStoreName; },
       [&] {
         pickRow(fmStorePreset, 3);
         ClickControl("bStore");
       },
       [] { return fmStorePreset; }, "edName", {"btnOK", true}, {"bnCancel", true}, {}, {}, "Mix"},
      {"Name (recall)", [] { return fmStoreName; },
       [&] {
         pickRow(fmRecallPreset, 2);
         ClickControl("bRecall");
       },
       [] { return fmRecallPreset; }, "btnOK", {"btnOK", true}, {"bnCancel", true}},
      {"Lock setting", [] { return fmLockSetup; },
       [] {
         fmLockSetup->cbPanelControl->SetChecked(false);
         ClickMenu("Lock");
       },
       window, "edName", {"btnOK", false}, {"btnExit", true}},
      {"Lock confirmation", [] { return fmLockConfirm; }, [&] { lockSetupOk(false); },
       [] { return fmLockSetup; }, "btnOK", {"btnOK", true}, {"btnCancel", true}, {},
       // Locking closes the setting once more a moment later: that close
       // must not meet the setting opened by the next case.
       [] { return !fmLockSetup->tmClose.Enabled(); }},
      {"Panel lock setting", [] { return fmPanelLockSetup; }, [&] { lockSetupOk(true); },
       [] { return fmLockSetup; }, "cbInGain", {"", false}, {"btnExit", true}},
      {"Unlock prompt", [] { return fmLockPassWord; }, [] { Window().ShowUnlockDialog(); }, window, "edName",
       {"btnOK", true}, {"bnCancel", true}},
      {"Lock mode", [] { return fmLockMode; }, [] { ClickMenu("LockMode"); }, window, "btnOneTime",
       {"btnOneTime", true}, {"btnCancel", true}},
      {"Factory default question", [] { return fmFactory; }, [] { fmFactory->ShowModal(&Window()); }, window,
       "btnOK", {"btnOK", true}, {"bnCancel", true}},
      {"Setting ID/IP", [] { return fmNetworkSetup; }, [] { ClickMenu("NetworkSetup"); }, window, "edIp1",
       {"", false}, {"bnExit", true}},
      {"In/Out Select", [] { return fmInOutSelect; }, [] { ClickMenu("InOutSelect"); }, window, "cbInABSel",
       {"", false}, {"bnExit", true}},
      {"Test Tone", [] { return fmTest; }, [] { ClickMenu("TestTone"); }, window, "rbAnalogIn", {"", false},
       {"bnExit", true}},
      {"Channel Name", [] { return fmChannelName; }, [] { ClickControl("lbMatrixChNameInA"); }, window, "edName",
       {"btnOK", true}, {"bnCancel", true}},
      {"Channel Name list", [] { return fmChNameList; }, [] { ClickMenu("ChNameList"); }, window,
       "edMatrixChNameInA", {"", false}, {"btnCancel", true}},
      {"Source Select", [] { return fmSourceSelect; }, [] { ClickMenu("SourceSelect"); }, window, "cbInA",
       {"", false}, {"bnExit", true}},
      {"Copy", [] { return fmCopy; }, [] { ClickMenu("Copy"); }, window, "cbInSource", {"", false},
       {"bnExit", true}},
      {"Link", [] { return fmLinkSel; }, [] { ClickMenu("Link"); }, window, "rzbALinkInA",
       {"rzbALinkInA", false}, {"bnExit", true}},
      {"About", [] { return fmAbout; }, [] { ClickMenu("About"); }, window, "btnOK", {"btnOK", true},
       {"btnOK", true}},
      {"FIR designer", [] { return fmFirDesign; }, [] { ClickControl("rzbFirDesignInA"); }, window, "rbFirShowGain",
       {"", false}, {"", true}},
      // Shown by the link button; with no unit anywhere its search ends at once.
      {"Search window", [] { return fmNetwork; }, [] { ClickControl("rzbMenuLink"); }, window, "(form)",
       {"", false}, {"btnExit", true}, [] { return fmNetwork->btnExit->Enabled(); }},
      // Asked for by closing the window; it is not modal.
      {"Quit question", [] { return fmExit; }, [] { Window().close(); }, window, "btnOK", {"btnOK", true},
       {"btnCancel", true}},
  };
  for (const DialogCase& c : cases) {
    for (const auto& [key, keyName, want] :
         {std::tuple{Qt::Key_Return, "Return", c.onReturn}, std::tuple{Qt::Key_Escape, "Esc", c.onEscape}}) {
      SCOPED_TRACE(std::string(c.name) + ", " + keyName);
      const KeySeen seen = Press(c, key, want.closes);
      SCOPED_TRACE("what the table saw:\n" + seen.story.join(QLatin1Char('\n')).toStdString());
      if (c.settled) {
        EXPECT_TRUE(ProcessEventsUntil(c.settled, kWindowLimit)) << "what the key started never ended";
      }
      s_steps = std::make_unique<QObject>();
      EXPECT_TRUE(seen.active) << "not the active window when shown";
      EXPECT_EQ(seen.owner, c.owner()) << "stays above the wrong window";
      EXPECT_EQ(seen.focus.toStdString(), c.focus);
      EXPECT_EQ(seen.clicks.toStdString(), want.clicks);
      EXPECT_EQ(seen.closes, want.closes);
      if (c.typed != nullptr) {
        EXPECT_EQ(seen.text.toStdString(), c.typed) << "what was typed did not replace the text";
      }
      ShowWindowFromElsewhere();
    }
  }
  s_elsewhere->hide();
  FileChooser::SetHook({});
}

// Choosing a band gives the band's zero-width box the focus, and with it
// the arrow keys that move the band: they still do once a dialog from the
// menu bar has closed, however it was closed, and the window is active
// again (the keyboard coming back to it from another program's window, as
// between the rows of the table above).
TEST_F(DialogKeysOnX, theChosenBandKeepsItsKeysAfterAMenuDialogAndAfterTheWindowIsActiveAgain) {
  FindControl<TRzBmpButton>(Window(), QStringLiteral("rzbMenuInA")).Click();
  auto& band = FindControl<TRzBmpButton>(Window(), QStringLiteral("rzbEq2InA"));
  auto& box = FindControl<TCurvyEdit>(Window(), QStringLiteral("cvdEqParamInA"));
  auto& frequency = FindControl<TAdvTrackBar>(Window(), QStringLiteral("isEqFreqInA"));
  ASSERT_TRUE(ProcessEventsUntil([&] { return band.isVisible(); }, kWindowLimit));
  QTest::mouseClick(&band, Qt::LeftButton, {}, band.rect().center());
  ASSERT_TRUE(box.Focused()) << Sight(Window()).toStdString();
  const int start = frequency.Position();
  const auto rightMovesTheBand = [&] {
    const int before = frequency.Position();
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
    EXPECT_EQ(frequency.Position(), before + 1) << Sight(Window()).toStdString();
  };
  rightMovesTheBand();
  const struct {
    const char* what;
    const char* entry;
    TForm* dialog;
    Qt::Key key;
    /// The button that closes it instead of the key.
    const char* button;
  } cases[] = {
      {"About, Esc", "About", fmAbout, Qt::Key_Escape, nullptr},
      {"About, Return", "About", fmAbout, Qt::Key_Return, nullptr},
      {"About, its button", "About", fmAbout, Qt::Key_unknown, "btnOK"},
      {"Test Tone, Esc", "TestTone", fmTest, Qt::Key_Escape, nullptr},
      {"Test Tone, its button", "TestTone", fmTest, Qt::Key_unknown, "bnExit"},
      {"Link, Esc", "Link", fmLinkSel, Qt::Key_Escape, nullptr},
      {"Link, its button", "Link", fmLinkSel, Qt::Key_unknown, "bnExit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WhenActive(c.dialog, [&c] {
      if (c.button != nullptr) {
        auto* button = c.dialog->findChild<QWidget*>(QLatin1String(c.button));
        if (button == nullptr) {
          ADD_FAILURE() << "no button " << c.button;
          c.dialog->Close();
          return;
        }
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      } else {
        QTest::keyClick(QGuiApplication::focusWindow(), c.key);
      }
    });
    ClickMenuBar(c.entry);
    s_steps = std::make_unique<QObject>();
    ShowWindowFromElsewhere();
    rightMovesTheBand();
  }
  s_elsewhere->hide();
  frequency.SetPosition(start);
}

// Test Tone's radio group is one stop of the Tab sequence, at its checked
// button: the dialog opens there, Tab leaves the group and Shift+Tab comes
// back to the checked button, while the arrow keys move the check through
// the group.
TEST_F(DialogKeysOnX, testTonesRadioGroupIsOneTabStopAtItsCheckedButton) {
  fmTest->rbPinkNoise->SetChecked(true);
  QStringList seen;
  WhenActive(fmTest, [&seen] {
    const auto press = [&seen](Qt::Key key, Qt::KeyboardModifiers modifiers) {
      if (key != Qt::Key_unknown) {
        QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
      }
      seen << NameOf(QApplication::focusWidget(), *fmTest);
    };
    press(Qt::Key_unknown, {});
    press(Qt::Key_Tab, {});
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Down, {});
    press(Qt::Key_Tab, {});
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    fmTest->Close();
  });
  ClickMenu("TestTone");
  s_steps = std::make_unique<QObject>();
  const bool whiteNoise = fmTest->rbWhiteNoise->Checked();
  fmTest->rbAnalogIn->SetChecked(true);
  fmTest->SignalMode = 0;
  EXPECT_EQ(seen.join(QLatin1Char(' ')).toStdString(),
            "rbPinkNoise cbSineFreq rbPinkNoise rbWhiteNoise cbSineFreq rbWhiteNoise");
  EXPECT_TRUE(whiteNoise);
}

TEST_F(DialogKeysOnX, aModalDialogOpenedWhileTheEditorIsNotActiveStaysAboveItsOpenerOrTheMainWindow) {
  const struct {
    const char* what;
    std::function<void()> open;
    TForm* dialog;
    QWidget* owner;
  } cases[] = {
      {"a message from the window", [] { Window().ShowInformation(QStringLiteral("Link Broken")); }, fmInformation,
       &Window()},
      {"the unlock prompt from the window", [] { Window().ShowUnlockDialog(); }, fmLockPassWord, &Window()},
      {"a dialog whose opener gives none", [] { fmAbout->ShowModal(); }, fmAbout, &Window()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The user works in another program.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QWidget* owner = nullptr;
    QTimer::singleShot(0, c.dialog, [&] {
      owner = WidgetOf(c.dialog->windowHandle()->transientParent());
      c.dialog->Close();
    });
    c.open();
    EXPECT_EQ(owner, c.owner);
    // The window system still has the window active: only the test said
    // otherwise.
    QApplication::setActiveWindow(&Window());
    ShowWindow();
  }
}

}  // namespace
