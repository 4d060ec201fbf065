/*
 * Builds the main window and links it to the unit model and the link layer. The constructor runs a
 * fixed sequence: texts, controls and menu, unit control, session, optional USB HID glue, preset
 * exchange, optional network glue, then the global pointer, handlers and start-up. Close requests
 * pass through the quit dialog until the exit is allowed. After that, transports and the network
 * port are shut down. The file also covers text lookup by language, curve-overlay marking and the
 * status label.
 */
#include "app/TfmMain.h"

#include <stdexcept>

#include <QDir>
#include <QMessageBox>
#include <QCoreApplication>

#include "app/ChannelControls.h"
#include "app/builders/ControlFactory.h"
#include "app/builders/MainWindowBuilder.h"
#include "components/LMyFFTDrawHpLp6dB.h"
#include "dialogs/TfmExit.h"
#include "editors/filter/FilterEditing.h"
#include "link/LPresetExchange.h"
#include "editors/fir/FirEditing.h"
#include "link/LUnitSession.h"
#include "link/NetworkGlue.h"
#include "link/NetworkPort.h"
#include "link/UsbHidGlue.h"
#include "platform/widgets/TLabel.h"
#include "protocol/LUnitControl.h"
#include "widgets/smooth/splash/TAdvSmoothSplashScreen.h"

TfmMain* fmMain = nullptr;

// The order here matters. The session needs the unit control, and the preset exchange needs the
// session and is then handed back to it. fmMain and the main form are set before the handlers are
// bound and FormCreate runs.
TfmMain::TfmMain(ILinkTransportFactory& factory, std::shared_ptr<HidSystem> hid,
                 std::optional<NetworkEndpoints> network, QWidget* parent)
    : TForm(parent) {
  // Without its texts the window would show blank captions: refuse to start.
  QString error;
  // The exception propagates out of the constructor; RunProgram catches it and returns 1.
  if (!LanguageTable::LoadBuiltIn(moEnglish, moSimplified, &error)) {
    throw std::runtime_error("krv71-editor: " + error.toStdString());
  }
  ControlFactory controls(m_registry, m_controls.Timers);
  MainWindowBuilder(*this, controls, m_controls).Build();
  SetMenu(&m_controls.MainMenu);
  m_unitControl = std::make_unique<LUnitControl>(*this);
  m_session = std::make_unique<LUnitSession>(*m_unitControl, *this, factory);
  if (hid != nullptr) {
    m_glue = std::make_unique<UsbHidGlue>(std::move(hid), *m_session, *this, *this);
  }
  m_presetExchange = std::make_unique<LPresetExchange>(*m_session, *m_unitControl, *this, *this);
  m_session->SetPresetExchange(m_presetExchange.get());
  if (network) {
    m_endpoints = *network;
    // The glue is built from the stored member, not from the parameter.
    m_network = std::make_unique<NetworkGlue>(m_endpoints, *this);
    BindNetworkHandlers();
  }
  fmMain = this;
  SetMainForm(this);
  BindHandlers();
  FormCreate();
}

// The global is cleared only if it still points at this window, so another window's pointer is
// left alone.
TfmMain::~TfmMain() {
  if (fmMain == this) {
    fmMain = nullptr;
  }
}

QString TfmMain::LookUpText(const QString& key) const {
  // Any LanguageName other than "ChineseGB", including an empty one, selects English.
  return (m_state.LanguageName == QLatin1String(LanguageChineseGB) ? moSimplified : moEnglish).LookUpText(key);
}

void TfmMain::SendCommand(const LCmd& command, bool forceAppend, int mode) {
  m_session->SendCommand(command, forceAppend, mode);
}

int TfmMain::GetUnitId() const { return m_session->GetUnitId(); }

// Channels outside 0-8 are ignored. Channels 0-2 mark entries 0, 1, 2 and 9; channels 3-8 mark
// entries 3-8 and 10. For example, channel 4 ORs bit 0x10 into entries 3 to 8 and 10.
void TfmMain::MarkCurveOverlayDirty(int channel) {
  if (channel < 0 || channel > 8) {
    return;
  }
  const std::uint32_t bit = 1u << channel;
  if (channel < 3) {
    for (int entry : {0, 1, 2, 9}) {
      m_state.CurveOverlayMasks[entry] |= bit;
    }
  } else {
    for (int entry : {3, 4, 5, 6, 7, 8, 10}) {
      m_state.CurveOverlayMasks[entry] |= bit;
    }
  }
}

void TfmMain::FormClose(TObject*, TCloseAction& Action) {
  // caNone keeps the window open. The exit dialog's OK sets ExitAllowed and closes again, which
  // takes the branch below.
  if (!m_state.ExitAllowed) {
    // Ask first; the dialog's OK allows the exit and closes the window again.
    if (fmExit != nullptr) {
      fmExit->ShowOver(this);
    }
    Action = TCloseAction::caNone;
    return;
  }
  // The window is only hidden, not deleted. Transports close before the network port shuts down.
  Action = TCloseAction::caHide;
  m_session->CloseAllTransports();
  if (m_network != nullptr) {
    // No reply may reach the window once it has gone.
    m_network->Port()->Shutdown();
  }
  // Closing the main window ends the program.
  if (m_endsProgram) {
    QCoreApplication::exit(0);
  }
}

void TfmMain::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // This sizing runs once, on the first show only, so later shows keep any size the user chose.
  if (!m_shownOnce) {
    m_shownOnce = true;
    SetOuterSize(DesignWidth, DesignHeight);
  }
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  FormResize();
}

// The working directory becomes the executable's folder, whatever it was before.
void TfmMain::RestoreWorkingFolder() { QDir::setCurrent(QCoreApplication::applicationDirPath()); }

void TfmMain::RescanHidDevices() {
  if (m_glue != nullptr) {
    m_glue->HidCtlDeviceChange();
  }
}

QString TfmMain::StatusText() const {
  // If no label named lbStatus is registered, the getter returns an empty string and the setter
  // does nothing.
  auto* label = Named<TLabel>(QStringLiteral("lbStatus"));
  return label != nullptr ? label->Caption() : QString();
}

void TfmMain::SetStatusText(const QString& text) {
  if (auto* label = Named<TLabel>(QStringLiteral("lbStatus"))) {
    label->SetCaption(text);
  }
}

void TfmMain::ShowReadError(const QString& text) {
  QMessageBox::information(this, LookUpText(QStringLiteral("SID_INFO_TITLE")), text);
}
