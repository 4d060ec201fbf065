/*
 * Builds the main window's controls through the factory and records the ones TfmMain needs later
 * in TfmMainControls. Build fixes the order: the menu, then the timers, the function row with its
 * page buttons, the main area with one upper and one lower group per page, the pages' contents and
 * finally the preset bar. The gain page starts shown: its button is down and its groups are the
 * only visible ones, matching the page every full refresh ends on. Timers and preset labels are
 * created under names that TfmMain later looks up.
 */
#include "app/builders/MainWindowBuilder.h"

#include "app/MainWindowPages.h"
#include "app/TfmMainControls.h"
#include "app/builders/MainWindowLook.h"
#include "components/MainWindowState.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/panels/TRzGroupBox.h"

namespace {

/// Captions of the page buttons, by page number.
const char* const kPageCaptions[] = {"InA",  "InB",  "InC",  "Out1",  "Out2",   "Out3", "Out4", "Out5",
                                     "Out6", "Comp", "Delay", "Gain", "Matrix", "Gate", "Limit"};
}  // namespace

// The builder keeps references only, so the form, factory and controls must outlive it.
MainWindowBuilder::MainWindowBuilder(TForm& form, ControlFactory& factory, TfmMainControls& controls)
    : m_form(form), m_factory(factory), m_controls(controls) {}

void MainWindowBuilder::Build() {
  BuildMenu();
  BuildTimers();
  BuildFunctionRow();
  BuildMainArea();
  // Channels 0 to 2 get input pages and 3 to 8 get output pages, the same order as the InA to Out6
  // captions.
  for (int channel = 0; channel < 3; ++channel) {
    BuildInputPage(channel);
  }
  for (int channel = 3; channel < 9; ++channel) {
    BuildOutputPage(channel);
  }
  BuildGainPage();
  BuildDelayPage();
  BuildMatrixPage();
  BuildCompPage();
  BuildGatePage();
  BuildLimitPage();
  BuildPresetBar();
}

// Timers are created by name only; TfmMain binds a handler to each one by looking up that same
// name.
void MainWindowBuilder::BuildTimers() {
  struct TimerSpec {
    const char* name;
    int interval;
  };
  // Every timer starts disabled; the code that owns one starts it.
  const TimerSpec timers[] = {
      {"tmHostCheck", 500},     {"tmInLevelDet", 300}, {"tmMipsFlash", 300},  {"tmPresetLoadCount", 10},
      {"tmUnlockPrompt", 1000}, {"tmUpload", 300},     {"tmEqCurve", 1},
      {"tmHpLpCurve", 1},       {"tmMouseEqCurve", 1}, {"tmCompDisp", 1},     {"tmLimitDisp", 1},
      {"tmSlider", 100},
  };
  for (const TimerSpec& timer : timers) {
    // The name is converted from Latin-1 so that it matches the QLatin1String lookups used when
    // the handlers are bound.
    m_factory.MakeTimer(QString::fromLatin1(timer.name), timer.interval);
  }
}

void MainWindowBuilder::BuildFunctionRow() {
  // The function row spans the top of the form at 5,2, 1115 wide and 44 high, just above rzgMain
  // at top 48.
  TRzGroupBox& row = Group(&m_form, QStringLiteral("rzgFunction"), QString(), 5, 2, 1115, 44);
  m_controls.rzgFunction = &row;
  // The page buttons form one radio group; Gain is down at start.
  for (int page = 0; page < TfmMainControls::kPages; ++page) {
    // Buttons are 54 wide on a 56 pitch, which leaves a gap of 2. Page 11 (Gain) starts at 622,
    // and the last page, 14, spans 790 to 844, which ends before the IP group at 860.
    TRzBmpButton& button = Button(&row, QStringLiteral("rzbMenu") + PageStem(page),
                                  QString::fromLatin1(kPageCaptions[page]), page, 6 + 56 * page, 6, 54, 32);
    button.SetGroupIndex(1);
    // A channel's button shows the channel's name as its hint.
    button.SetShowHint(true);
    m_controls.PageButtons[page] = &button;
  }
  // Gain is set down and gets the shown colour here, so the window opens on the gain page.
  m_controls.PageButtons[MainWindowState::kPageGain]->SetDown(true);
  m_controls.PageButtons[MainWindowState::kPageGain]->Font().SetColor(MainWindowLook::kPageShown);

  // In the IP group only the Scan button is left visible; the IP label and the address list are
  // hidden.
  TRzGroupBox& ipSelect = Group(&row, QStringLiteral("rzgIpSelect"), QString(), 860, 4, 185, 36);
  TLabel& ip = Label(&ipSelect, QStringLiteral("lbIp"), QStringLiteral("IP"), 6, 11);
  ip.SetVisible(false);
  auto& addresses = List(&ipSelect, QStringLiteral("rzcIpAddress"), 0, {}, -1, 24, 7, 118);
  addresses.SetVisible(false);
  auto& scan = m_factory.Make<TRzButton>(&ipSelect, QStringLiteral("sbIpScan"), 146, 6, 34, 23);
  scan.SetCaption(QStringLiteral("Scan"));
  // The link button spans 1050 to 1110, which is still inside the row's width of 1115.
  m_controls.rzbMenuLink = &Button(&row, QStringLiteral("rzbMenuLink"), QString(), 0, 1050, 6, 60, 32);
}

void MainWindowBuilder::BuildMainArea() {
  // The main area is 629 high, which is exactly the 256 of the upper background pictures plus the
  // 373 of the lower ones.
  TRzGroupBox& main = Group(&m_form, QStringLiteral("rzgMain"), QString(), 5, 48, 1112, 629);
  m_controls.rzgMain = &main;
  // Background pictures of the page area, behind the page groups.
  m_factory.Make<TImage>(&main, QStringLiteral("imLeftUpBase"), 0, 0, 1082, 256).SetStretch(true);
  // The right pictures start at 1077, so they overlap the 1082-wide left ones by 5 pixels.
  m_factory.Make<TImage>(&main, QStringLiteral("imRightUpBase"), 1077, 0, 35, 256).SetStretch(true);
  m_factory.Make<TImage>(&main, QStringLiteral("imLeftDownBase"), 0, 256, 1082, 373).SetStretch(true);
  m_factory.Make<TImage>(&main, QStringLiteral("imRightDownBase"), 1077, 256, 35, 373).SetStretch(true);
  for (int page = 0; page < TfmMainControls::kPages; ++page) {
    const QString stem = PageStem(page);
    // The Comp page's upper group is 12 shorter than the other pages' upper groups.
    const int upperHeight = page == MainWindowState::kPageComp ? 272 : 284;
    TRzGroupBox& upper = Group(&main, QStringLiteral("rzgFft") + stem, QString(), 0, 4, 1112, upperHeight, page);
    // Every lower group starts at 292, below the upper group's bottom at 288 (4+284).
    TRzGroupBox& lower = Group(&main, QStringLiteral("rzgParam") + stem, QString(), 20, 292, 1072, 280, page);
    // Only the gain page's groups start visible, matching the Gain button that BuildFunctionRow
    // sets down.
    const bool shown = page == MainWindowState::kPageGain;
    upper.SetVisible(shown);
    lower.SetVisible(shown);
    m_controls.UpperGroups[page] = &upper;
    m_controls.LowerGroups[page] = &lower;
  }
}

void MainWindowBuilder::BuildPresetBar() {
  TRzGroupBox& bar = Group(&m_form, QStringLiteral("rzgPreset"), QString(), 10, 626, 1092, 44);
  m_controls.rzgPreset = &bar;
  Label(&bar, QStringLiteral("lPreset"), QStringLiteral("Preset"), 10, 14);
  // "F00" stays only until a full refresh writes the unit's preset number into this label, which
  // it finds by name.
  Label(&bar, QStringLiteral("lbPstNum"), QStringLiteral("F00"), 62, 14);
  Label(&bar, QStringLiteral("lbPstName"), QString(), 100, 14);
  Button(&bar, QStringLiteral("bStore"), QStringLiteral("Store"), 0, 250, 9, 70, 25);
  Button(&bar, QStringLiteral("bRecall"), QStringLiteral("Recall"), 0, 326, 9, 70, 25);
  Label(&bar, QStringLiteral("lAddress"), QStringLiteral("Address"), 420, 14);
  Label(&bar, QStringLiteral("lbShowIdNumber"), QStringLiteral("ID : 1"), 480, 14);
  Label(&bar, QStringLiteral("lbShowIp"), QString(), 540, 14);
  Label(&bar, QStringLiteral("lbStatus"), QString(), 680, 14);
  Label(&bar, QStringLiteral("lbDspMips"), QString(), 860, 14);
  Label(&bar, QStringLiteral("lbMessage"), QString(), 960, 14);
  // The bar spans 626 to 670 on the form, inside rzgMain's 48 to 677, so it is raised above the
  // main area to stay on top.
  bar.BringToFront();
}
