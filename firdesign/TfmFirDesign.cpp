/*
 * The FIR designer dialog builds its widgets and owns a FirDesignEngine. It serves the engine as
 * both FirDesignControls (switch states and equaliser bands) and FirDesignView (plot curves, gain
 * and delay holders, name labels). Each user event is bound to a handler that changes the engine
 * and reruns part of the design chain inside NestedPlotUpdate blocks that share m_plotUpdateDepth.
 * Captions, EQ type names and information messages come from IFirDesignHost, which also receives
 * download requests and the designed FIR. The global fmFirDesign points at the instance while it
 * lives.
 */
#include "firdesign/TfmFirDesign.h"

#include <cmath>
#include <vector>

#include <QResizeEvent>

#include "components/SystemPlotInput.h"
#include "components/peq/PeqBandValues.h"
#include "components/peq/TMyPEQFir.h"
#include "firdesign/FirDesignBuilder.h"
#include "firdesign/FirDesignEngine.h"
#include "firdesign/FirDesignForm.h"
#include "firdesign/IFirDesignHost.h"
#include "platform/pictures/TBitmap.h"
#include "platform/widgets/ControlMessages.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/InputTypes.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TRadioButton.h"
#include "plot/annotations/TiPlotAnnotation.h"
#include "plot/channels/TiPlotChannel.h"
#include "plot/core/TiPlot.h"
#include "plot/core/TiPlotKindManager.h"
#include "plot/core/TiPlotMasterManager.h"
#include "firdesign/NestedPlotUpdate.h"
#include "plot/objects/TiPlotXAxis.h"
#include "plot/objects/TiPlotYAxis.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/panels/TRzGroupBox.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"
#include "widgets/vr/TVrDemoButton.h"
#include "widgets/vr/TVrPowerButton.h"

// Set as the constructor's last step; the destructor clears it only while it still points at that
// instance.
TfmFirDesign* fmFirDesign = nullptr;

namespace {

// Client area at the designed size; the frame constants below are the designed outer size minus
// these.
constexpr int kClientWidth = 1109;
constexpr int kClientHeight = 587;
/// The window frame around the client area at the designed size.
constexpr int kFrameWidth = TfmFirDesign::kDesignWidth - kClientWidth;
constexpr int kFrameHeight = TfmFirDesign::kDesignHeight - kClientHeight;
// One plot channel per curve the view can show, numbered 0 to 11.
constexpr int kChannels = 12;
// Channels 0 to 2 are inputs, titled "In A" to "In C"; higher channels are outputs, numbered from
// 1.
constexpr int kLastInput = 2;
constexpr int kInputTapLimit = 2048;
constexpr int kOutputTapLimit = 1024;
// The magnitude axis starts at -27 dB with span 54, so its top is +27 dB. Each zoom-out step
// lowers the minimum by 10 and widens the span by 10, keeping the top at +27. After 9 steps the
// minimum is -117 and the span 144.
constexpr int kYMinimum = -27;
constexpr int kYLowest = -117;
constexpr int kZoomStep = 10;

/// The channels of the magnitude and phase curves each curve button shows;
/// -1 where the view has no such curve.
struct CurveChannels {
  // -1 marks a button with no phase curve; the handlers skip it.
  int magnitude;
  int phase;
};

// A color of clNone leaves the channel's own color, and a layer of 0 leaves its own layer.
struct Trace {
  TColor color;
  bool dashed;
  int width;
  int layer;
};

}  // namespace

// Order matters: widgets are built first, and the engine is created next because it needs the form
// as its controls and view. Plot setup, handler binding and FormCreate all use the engine.
TfmFirDesign::TfmFirDesign(IFirDesignHost& host, QWidget* parent)
    : TForm(parent), m_host(host), m_form(std::make_unique<FirDesignForm>()) {
  SetCaption(QStringLiteral("FIR Design"));
  SetPosition(TPosition::poScreenCenter);
  FirDesignBuilder(*this, m_registry, *m_form).Build();
  m_engine = std::make_unique<FirDesignEngine>(*this, *this);
  SetUpPlot();
  BindHandlers();
  FormCreate();
  // After FormCreate: its annotation is closed to the user too.
  CloseSystemPlotInput(*m_form->fftFirDraw);
  // FormResize is also called explicitly with the designed outer size, so the layout is set even
  // if no resize event arrives.
  resize(kClientWidth, kClientHeight);
  FormResize(kDesignWidth, kDesignHeight);
  fmFirDesign = this;
}

TfmFirDesign::~TfmFirDesign() {
  // The edits outlive the design they commit to; a focus change while the
  // form goes away must not reach it.
  const FirDesignForm& c = *m_form;
  for (TEdit* edit : {c.edFirImportGain, c.edFirImportDelay, c.edFirMagMinFreq, c.edFirMagMaxFreq,
                      c.edFirPhaseMinFreq, c.edFirPhaseMaxFreq, c.edFirOutSetTaps, c.edFirOutSetDelay, c.edFirName}) {
    edit->OnExit = nullptr;
  }
  // Only clears the global if no other instance has taken it over.
  if (fmFirDesign == this) {
    fmFirDesign = nullptr;
  }
}

// Hides every toolbar, legend and data-cursor item, turns off tracking and makes sure there are 12
// channels. The x axis starts at 11 Hz on a log10 scale; the y axis starts in its magnitude form.
void TfmFirDesign::SetUpPlot() {
  TiPlot& plot = *m_form->fftFirDraw;
  NestedPlotUpdate block(plot, m_plotUpdateDepth);
  plot.SetTitleVisible(false);
  for (TiPlotKindManager* manager : {&plot.Master().ToolBarManager(), &plot.Master().LegendManager(),
                                     &plot.Master().DataCursorManager()}) {
    for (int i = 0; i < manager->Count(); ++i) {
      manager->Items(i)->SetVisible(false);
    }
  }
  plot.DisableAllTracking();
  while (plot.ChannelCount() < kChannels) {
    plot.AddChannel();
  }
  TiPlotXAxis& x = *plot.XAxis(0);
  x.SetMinSpan(11.0, 24000.0);
  x.SetScaleType(TiPlotScaleType::ipstLog10);
  SetMagnitudeAxis();

  constexpr TColor kDefault = clNone;
  // Indexed by channel number, with columns color, dashed, width and layer. Channels 0–1 are blue
  // and dashed, 2–3 yellow and dashed on layer 200, and 4–5 keep their default color at width 2 on
  // layer 300. Then 6–7 are aqua, 8–9 fuchsia and 10–11 lime.
  const Trace traces[kChannels] = {
      {clBlue, true, 2, 0},     {clBlue, true, 2, 0},     {clYellow, true, 1, 200}, {clYellow, true, 2, 200},
      {kDefault, false, 2, 300}, {kDefault, false, 2, 300}, {clAqua, false, 1, 0},    {clAqua, false, 1, 0},
      {clFuchsia, false, 1, 0}, {clFuchsia, false, 1, 0}, {clLime, false, 1, 0},    {clLime, false, 1, 0}};
  for (int c = 0; c < kChannels; ++c) {
    TiPlotChannel& channel = *plot.Channel(c);
    if (traces[c].color != kDefault) {
      channel.SetColor(traces[c].color);
    }
    channel.SetTraceLineStyle(traces[c].dashed ? TiPlotLineStyle::iplsDash : TiPlotLineStyle::iplsSolid);
    channel.SetTraceLineWidth(traces[c].width);
    if (traces[c].layer != 0) {
      channel.SetLayer(traces[c].layer);
    }
  }
  plot.OnXAxisCustomizeLabel = [this](int index, double value, QString& label) {
    fftFirDrawXAxisCustomizeLabel(index, value, label);
  };
  plot.OnYAxisCustomizeLabel = [this](int index, double value, QString& label) {
    fftFirDrawYAxisCustomizeLabel(index, value, label);
  };
}

// Reads m_yMinimum and m_ySpan, so zoom changes take effect only through this call; grid lines are
// asked for every 9 dB.
void TfmFirDesign::SetMagnitudeAxis() {
  TiPlotYAxis& y = *m_form->fftFirDraw->YAxis(0);
  y.SetMinSpan(m_yMinimum, m_ySpan);
  y.SetDesiredIncrement(9.0);
}

// Leaving the edit and pressing Enter both commit. A value confirmed with Enter is therefore
// committed a second time when focus leaves.
void TfmFirDesign::BindEdit(TEdit* edit, void (TfmFirDesign::*commit)(TObject*)) {
  edit->OnExit = [this, commit](TObject* sender) { (this->*commit)(sender); };
  // The key-down twin: Enter commits, every other key is the edit's.
  edit->OnKeyDown = [this, commit](TObject* sender, WORD& key, TShiftState) {
    if (key == VK_RETURN) {
      (this->*commit)(sender);
    }
  };
}

void TfmFirDesign::BindHandlers() {
  FirDesignForm& c = *m_form;
  // Both radios share one handler, which chooses the view from the sender's Tag.
  for (TRadioButton* radio : {c.rbFirShowGain, c.rbFirShowPhase}) {
    radio->OnClick = [this](TObject* sender) { rbFirShowGainClick(sender); };
  }
  // All six curve buttons share one handler, which finds the sender in its table.
  for (TVrPowerButton* curve :
       {c.vrbCurveLoad, c.vrbCurvePeq, c.vrbCurveTarget, c.vrbCurveExpect, c.vrbCurveFir, c.vrbCurveSmooth}) {
    curve->OnClick = [this](TObject* sender) { vrbCurveLoadClick(sender); };
  }
  // Both zoom buttons share one handler: Tag 1 widens the axis and any other tag narrows it.
  for (TVrDemoButton* zoom : {c.vrbFirZoomIn, c.vrbFirZoomOut}) {
    zoom->OnClick = [this](TObject* sender) { vrbFirZoomInClick(sender); };
  }
  c.vrbFirEqBypass->OnClick = [this](TObject* sender) { vrbFirEqBypassClick(sender); };
  c.vrbFirEqReset->OnClick = [this](TObject* sender) { vrbFirEqResetClick(sender); };
  c.rzbFirOutSetSend->OnClick = [this](TObject* sender) { rzbFirOutSetSendClick(sender); };
  c.sbOpenFirFile->OnClick = [this](TObject* sender) { sbOpenFirFileClick(sender); };
  c.sbOpenTargetFile->OnClick = [this](TObject* sender) { sbOpenTargetFileClick(sender); };
  c.rzbClearImport->OnClick = [this](TObject* sender) { rzbClearImportClick(sender); };

  BindEdit(c.edFirImportGain, &TfmFirDesign::edFirImportGainExit);
  BindEdit(c.edFirImportDelay, &TfmFirDesign::edFirImportDelayExit);
  BindEdit(c.edFirOutSetTaps, &TfmFirDesign::edFirOutSetTapsExit);
  BindEdit(c.edFirOutSetDelay, &TfmFirDesign::edFirOutSetDelayExit);
  // All four range edits commit through the same handler.
  for (TEdit* range : {c.edFirMagMinFreq, c.edFirMagMaxFreq, c.edFirPhaseMinFreq, c.edFirPhaseMaxFreq}) {
    BindEdit(range, &TfmFirDesign::edFirMagMinFreqExit);
  }
  BindEdit(c.edFirName, &TfmFirDesign::edFirNameExit);

  c.sbAutoGain->OnClick = [this](TObject* sender) { sbAutoGainClick(sender); };
  c.sbAutoDelay->OnClick = [this](TObject* sender) { sbAutoDelayClick(sender); };
  c.sbFirOutSetDelay->OnClick = [this](TObject* sender) { sbFirOutSetDelayClick(sender); };
  // Both range switches share one handler.
  for (TRzBmpButton* range : {c.rzbFirMagRangeOnOff, c.rzbFirPhaseRangeOnOff}) {
    range->OnClick = [this](TObject* sender) { rzbFirMagRangeOnOffClick(sender); };
  }
  c.rzblbTargetOnOff->OnClick = [this](TObject* sender) { rzblbTargetOnOffClick(sender); };
  c.rzcFirOutSetSmooth->OnChange = [this](TObject* sender) { rzcFirOutSetSmoothChange(sender); };

  // Every band button shares one click handler.
  for (TRzBmpButton* band : c.rzbFirEq) {
    band->OnClick = [this](TObject* sender) { rzbFirEq1Click(sender); };
  }
  c.isFirEqFreq->OnChange = [this](TObject* sender) { isFirEqFreqChange(sender); };
  c.isFirEqBw->OnChange = [this](TObject* sender) { isFirEqBwChange(sender); };
  c.isFirEqGain->OnChange = [this](TObject* sender) { isFirEqGainChange(sender); };
  c.cvdFirEqParam->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
    cvdFirEqParamKeyDown(sender, key, shift);
  };
  c.peqFirEq->OnChange = [this](TObject* sender) { peqFirEqChange(sender); };
}

// Puts the dialog into its starting state: 512 taps, an empty annotation, zero curves, default
// equaliser bands and a first design.
void TfmFirDesign::FormCreate() {
  FirDesignForm& c = *m_form;
  TiPlot& plot = *c.fftFirDraw;
  NestedPlotUpdate block(plot, m_plotUpdateDepth);
  // The time zero is kept at most 256 by SetDesignTaps.
  m_engine->SetDesignTaps(512);

  // A large annotation at (50, 50) in the button-face color, with empty text.
  const int note = plot.AddAnnotation();
  TiPlotAnnotation& annotation = *plot.Annotation(note);
  annotation.SetX(50.0);
  annotation.SetY(50.0);
  annotation.Font().SetName(QStringLiteral("Times New Roman"));
  annotation.Font().SetColor(clBtnFace);
  annotation.Font().SetSize(60);
  annotation.SetText(QString());

  static const FirDesignEngine::Curve kZeros{};
  // The loop bounds depend on FirDesignView's channel numbering. Channels up to FirPhase are drawn
  // on the bin grid and start with only LoadMagnitude and FirMagnitude visible.
  for (int channel = 0; channel <= FirDesignView::FirPhase; ++channel) {
    ShowCurve(channel, m_engine->BinFrequencyGrid().data(), kZeros.data(), FirDesignEngine::kPoints);
    plot.Channel(channel)->SetVisible(channel == FirDesignView::LoadMagnitude || channel == FirDesignView::FirMagnitude);
  }

  c.peqFirEq->SetNowIndex(0);
  for (int b = 0; b < kBandCount; ++b) {
    // The band frequency is rounded to float precision before the PEQ widget stores it.
    const double hertz = static_cast<float>(PeqIndexToFreq(kDefaultBandIndex[std::size_t(b)]));
    c.peqFirEq->SetEqParamValue(b, hertz, kDefaultQIndex, 0.0, 0, false);
  }
  m_rememberedBandType.fill(0);

  // Channels from PeqMagnitude on are drawn on the log grid, and only ResultMagnitude starts
  // visible.
  for (int channel = FirDesignView::PeqMagnitude; channel < kChannels; ++channel) {
    ShowCurve(channel, m_engine->LogFrequencyGrid().data(), kZeros.data(), FirDesignEngine::kPoints);
    plot.Channel(channel)->SetVisible(channel == FirDesignView::ResultMagnitude);
  }
  m_yMinimum = kYMinimum;
  m_ySpan = 54;
  m_eqChangeGuard = false;

  // Draws the engine's first design so the plot holds its curves from the start.
  m_engine->BuildDesignTarget();
  m_engine->SynthesizeFir();
  m_engine->ShowPredictedResult();

  // Every band button copies the first button's Up bitmap into its Down, Hot and StayDown states,
  // so pressing a band does not change how it looks.
  const TBitmap& up = c.rzbFirEq[0]->Bitmaps().Up();
  for (TRzBmpButton* band : c.rzbFirEq) {
    band->Bitmaps().Down().Assign(up);
    band->Bitmaps().Hot().Assign(up);
    band->Bitmaps().StayDown().Assign(up);
    band->Invalidate();
  }
}

// FormShow runs before the base DoShow.
void TfmFirDesign::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TfmFirDesign::WndProc(TMessage& message) {
  TForm::WndProc(message);
  // Escape closes the form only when the base handling left Result at 0. Setting Result to 1 marks
  // the key as handled.
  if (message.Msg == CM_DIALOGKEY && message.WParam == VK_ESCAPE && message.Result == 0) {
    message.Result = 1;
    Close();
  }
}

// Sets the language-dependent captions, the title for the design channel and the tap slider limit.
// Channel 0 gets "In A <title>" and channel 4 gets "Out 2 <title>".
void TfmFirDesign::FormShow() {
  const auto text = [this](const char* key) { return m_host.LookUpText(QString::fromLatin1(key)); };
  const auto caption = [this](const char* name, const QString& value) {
    // Names with no registered control are skipped.
    if (auto* control = m_registry.Find<TControl>(QString::fromLatin1(name))) {
      control->SetCaption(value);
    }
  };
  static const std::pair<const char*, const char*> kTexts[] = {
      {"lbFirEq", "SID_EQ_PARAM_TITLE"},
      {"lbFirFftParam", "SID_PARAM_KEY"},
      {"vrbFirEqBypass", "SID_BYPASS_EQ"},
      {"vrbFirEqReset", "SID_RESET_EQ"},
      {"lbFirImport", "SID_FIR_LOAD_TITLE"},
      {"lbImportName", "SID_FIR_LOAD"},
      {"lbFirImportGain", "SID_FIR_LOAD_GAIN"},
      {"lbFirImportDelay", "SID_FIR_LOAD_DELAY"},
      {"lbTarget", "SID_FIR_TARGET_TITLE"},
      {"lbTargetName", "SID_FIR_LOAD"},
      {"rzbClearImport", "SID_FIR_CLEAR"},
      {"lbFirMagRange", "SID_FIR_MAG_TITLE"},
      {"lbFirPhaseRange", "SID_FIR_PHASE_TITLE"},
      {"lbFirMagMinFreq", "SID_FIR_RANGE_MIN"},
      {"lbFirPhaseMinFreq", "SID_FIR_RANGE_MIN"},
      {"lbFirMagMaxFreq", "SID_FIR_RANGE_MAX"},
      {"lbFirPhaseMaxFreq", "SID_FIR_RANGE_MAX"},
      {"lbFirOutSetSmooth", "SID_FIR_SMOOTH"},
      {"lbFirOutSetTaps", "SID_FIR_TAPS"},
      {"lbFirOutSetDelay", "SID_FIR_LOAD_DELAY"},
      {"lbFirName", "SID_FIR_NAME"},
      {"rzbFirOutSetSend", "SID_FIR_DOWNLOAD"},
  };
  for (const auto& [name, key] : kTexts) {
    caption(name, text(key));
  }
  TMyPEQFir& peq = *m_form->peqFirEq;
  for (int type = 0; type < peq.TypeCount(); ++type) {
    // Type 0 is looked up as "SID_EQ_TYPE0", type 1 as "SID_EQ_TYPE1", and so on for each type the
    // widget has.
    peq.SetEqTypeString(m_host.LookUpText(QStringLiteral("SID_EQ_TYPE%1").arg(type)), type);
  }
  peq.SetBypassString(text("SID_EQ_BYPASS"));
  // Runs after every type string and the bypass string are set.
  peq.ChangeLanguage();

  const int channel = m_engine->DesignChannel();
  const QString title = text("SID_FIR_OUT_TITLE");
  m_form->lbFirOutSet->SetCaption(channel <= kLastInput
                                      ? QStringLiteral("In %1 %2").arg(QChar(u'A' + channel)).arg(title)
                                      : QStringLiteral("Out %1 %2").arg(channel - kLastInput).arg(title));

  TAdvTrackBar& taps = *m_form->isFirOutSetTaps;
  if (channel <= kLastInput) {
    taps.SetMax(kInputTapLimit);
    // Inputs allow 2048 taps, the engine's maximum, so the tap count is left alone.
    return;
  }
  taps.SetMax(kOutputTapLimit);
  // An output allows 1024 taps. A larger count is cut to 1024 and shown in the edit, the output
  // delay is reset and the FIR is synthesised again.
  if (m_engine->DesignTaps() > kOutputTapLimit) {
    m_engine->SetDesignTaps(kOutputTapLimit);
    m_form->edFirOutSetTaps->SetText(QString::number(kOutputTapLimit));
    ResetOutputDelay();
    Resynthesize();
  }
}

void TfmFirDesign::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  // Resize events that arrive before the engine exists are ignored. The event gives the client
  // size, so the frame is added back to get the outer size FormResize expects.
  if (m_engine != nullptr) {
    FormResize(event->size().width() + kFrameWidth, event->size().height() + kFrameHeight);
  }
}

void TfmFirDesign::FormResize(int outerWidth, int outerHeight) {
  FirDesignForm& c = *m_form;
  const int w = outerWidth;
  const int h = outerHeight;
  // Both group boxes are hidden while they are moved and shown again at the end.
  c.rzgFirFft->SetVisible(false);
  c.rzgFirParam->SetVisible(false);
  // Below the designed size in either direction the form scrolls, and that direction's sizes keep
  // their last values.
  SetAutoScroll(w < kDesignWidth || h < kDesignHeight);
  TiPlot* plots[] = {c.fftFirDraw, c.fftFirDrawPhase};
  if (h >= kDesignHeight) {
    c.rzgFirMain->SetHeight(h - 26);
    c.rzgFirFft->SetHeight(h - 341);
    c.rzgFirParam->SetTop(h - 334);
    for (TiPlot* plot : plots) {
      // The plot height is h - 371 rounded down to an even number: 301 becomes 300.
      plot->SetHeight((h - 371) / 2 * 2);
    }
    c.imLeftUpBase->SetHeight(h - 370);
    c.imRightUpBase->SetHeight(h - 370);
    c.imLeftDownBase->SetTop(h - 370);
    c.imRightDownBase->SetTop(h - 370);
    // The zoom buttons move down by half of the extra height, so they stay centred beside the
    // plot.
    c.vrbFirZoomIn->SetTop((h - kDesignHeight) / 2 + 110);
    c.vrbFirZoomOut->SetTop((h - kDesignHeight) / 2 + 150);
  }
  if (w >= kDesignWidth) {
    c.rzgFirMain->SetWidth(w - 10);
    c.rzgFirFft->SetWidth(w - 45);
    c.rzgFirParam->SetLeft((w - kDesignWidth) / 2 + 16);
    for (TiPlot* plot : plots) {
      plot->SetWidth(w - 55);
    }
    c.imRightUpBase->SetLeft(w - 48);
    c.imRightDownBase->SetLeft(w - 48);
    c.imLeftUpBase->SetWidth(w - 43);
    c.imLeftDownBase->SetWidth(w - 43);
    c.rzgFirFftShowCh->SetLeft((w - kDesignWidth) / 2 + 370);
    c.vrbFirEqBypass->SetLeft(w - 325);
    c.vrbFirEqReset->SetLeft(w - 225);
  }
  // The plots always sit at (15, 22), whatever the size.
  for (TiPlot* plot : plots) {
    plot->SetLeft(15);
    plot->SetTop(22);
  }
  c.vrbFirZoomIn->SetLeft(10);
  c.vrbFirZoomOut->SetLeft(10);
  c.rzgFirFft->SetVisible(true);
  c.rzgFirParam->SetVisible(true);
  UpdateScrollBars();
}

// Switches the y axis between dB and degrees and shows, for each curve button that is active, the
// curve of the chosen view. The PEQ curve has no phase, so it is hidden in the phase view.
void TfmFirDesign::ShowView(bool magnitude) {
  FirDesignForm& c = *m_form;
  TiPlot& plot = *c.fftFirDraw;
  NestedPlotUpdate block(plot, m_plotUpdateDepth);
  m_magnitudeView = magnitude;
  if (magnitude) {
    SetMagnitudeAxis();
  } else {
    // The phase view always spans -180° to 180° in 60° steps, whatever the magnitude zoom.
    plot.YAxis(0)->SetMinSpan(-180.0, 360.0);
    plot.YAxis(0)->SetDesiredIncrement(60.0);
  }
  const std::pair<TVrPowerButton*, CurveChannels> curves[] = {
      {c.vrbCurveLoad, {LoadMagnitude, LoadPhase}},        {c.vrbCurveExpect, {ExceptMagnitude, ExceptPhase}},
      {c.vrbCurveFir, {FirMagnitude, FirPhase}},           {c.vrbCurvePeq, {PeqMagnitude, -1}},
      {c.vrbCurveTarget, {TargetMagnitude, TargetPhase}},  {c.vrbCurveSmooth, {ResultMagnitude, ResultPhase}}};
  for (const auto& [button, channels] : curves) {
    plot.Channel(channels.magnitude)->SetVisible(magnitude && button->Active());
    if (channels.phase >= 0) {
      plot.Channel(channels.phase)->SetVisible(!magnitude && button->Active());
    }
  }
  // Zoom applies only to the magnitude view.
  c.vrbFirZoomIn->SetVisible(magnitude);
  c.vrbFirZoomOut->SetVisible(magnitude);
}

void TfmFirDesign::rbFirShowGainClick(TObject* Sender) {
  auto* radio = dynamic_cast<TControl*>(Sender);
  if (radio != nullptr) {
    // Tag 0 selects the magnitude view; any other tag selects the phase view.
    ShowView(radio->Tag() == 0);
  }
}

// Toggles only the sender's curve in the current view. The PEQ button does nothing in the phase
// view because its phase channel is -1.
void TfmFirDesign::vrbCurveLoadClick(TObject* Sender) {
  FirDesignForm& c = *m_form;
  const std::pair<TVrPowerButton*, CurveChannels> curves[] = {
      {c.vrbCurveLoad, {LoadMagnitude, LoadPhase}},       {c.vrbCurveExpect, {ExceptMagnitude, ExceptPhase}},
      {c.vrbCurveFir, {FirMagnitude, FirPhase}},          {c.vrbCurvePeq, {PeqMagnitude, -1}},
      {c.vrbCurveTarget, {TargetMagnitude, TargetPhase}}, {c.vrbCurveSmooth, {ResultMagnitude, ResultPhase}}};
  for (const auto& [button, channels] : curves) {
    if (button != Sender) {
      continue;
    }
    const int channel = m_magnitudeView ? channels.magnitude : channels.phase;
    if (channel >= 0) {
      c.fftFirDraw->Channel(channel)->SetVisible(button->Active());
    }
  }
}

void TfmFirDesign::fftFirDrawXAxisCustomizeLabel(int, double, QString& ALabel) { ALabel += QStringLiteral("Hz"); }

// Positive values get a leading '+', and zero and negative values keep their own text. The suffix
// is dB in the magnitude view and a degree sign otherwise.
void TfmFirDesign::fftFirDrawYAxisCustomizeLabel(int, double Value, QString& ALabel) {
  if (Value > 0.0) {
    ALabel.prepend(QLatin1Char('+'));
  }
  ALabel += m_magnitudeView ? QStringLiteral("dB") : QString(QChar(0x00B0));
}

void TfmFirDesign::vrbFirZoomInClick(TObject* Sender) {
  auto* button = dynamic_cast<TControl*>(Sender);
  // Zoom is ignored in the phase view.
  if (!m_magnitudeView || button == nullptr) {
    return;
  }
  if (button->Tag() == 1) {
    // Widening stops once the minimum reaches -117. Narrowing stops at the starting minimum of
    // -27, which brings the span back to 54.
    if (m_yMinimum > kYLowest) {
      m_yMinimum -= kZoomStep;
      m_ySpan += kZoomStep;
    }
  } else if (m_yMinimum < kYMinimum) {
    m_yMinimum += kZoomStep;
    m_ySpan -= kZoomStep;
  }
  SetMagnitudeAxis();
}

// The download goes through the host's confirmation and does not touch the engine here.
void TfmFirDesign::rzbFirOutSetSendClick(TObject*) { m_host.ConfirmFirDownload(); }

// Sends the current coefficients and name to the host's receiver, on the input or output side by
// the design channel.
void TfmFirDesign::ApplyDesignedFir() { m_engine->ApplyDesignedFir(m_host.FirReceiver()); }

void TfmFirDesign::SetDesignChannel(int channel) { m_engine->SetDesignChannel(channel); }

int TfmFirDesign::DesignChannel() const { return m_engine->DesignChannel(); }

void TfmFirDesign::sbOpenFirFileClick(TObject*) {
  FileChoice choice;
  choice.filter = QStringLiteral("Smaart(*.txt)|*.Txt");
  choice.initialPath = QStringLiteral("*.txt");
  const std::optional<QString> path = FileChooser::Choose(this, choice);
  // A cancelled choice changes nothing. The engine shows any refusal itself, so the import's
  // result is not used here.
  if (path) {
    NestedPlotUpdate block(*m_form->fftFirDraw, m_plotUpdateDepth);
    m_engine->ImportMeasurement(*path);
  }
}

void TfmFirDesign::sbOpenTargetFileClick(TObject*) {
  FileChoice choice;
  choice.filter = QStringLiteral("(*.txt)|*.Txt");
  choice.initialPath = QStringLiteral("*.txt");
  const std::optional<QString> path = FileChooser::Choose(this, choice);
  if (path) {
    NestedPlotUpdate block(*m_form->fftFirDraw, m_plotUpdateDepth);
    m_engine->ImportTarget(*path);
  }
}

void TfmFirDesign::rzbClearImportClick(TObject*) {
  NestedPlotUpdate block(*m_form->fftFirDraw, m_plotUpdateDepth);
  m_engine->ClearMeasurement();
}

// The same order as the engine's design chain: target, smoothing, synthesis and prediction, each
// reading what the step before it wrote.
void TfmFirDesign::RunDesignChain() {
  NestedPlotUpdate block(*m_form->fftFirDraw, m_plotUpdateDepth);
  m_engine->BuildDesignTarget();
  m_engine->SmoothDesignTarget();
  m_engine->SynthesizeFir();
  m_engine->ShowPredictedResult();
}

// Keeps the design target and redoes only synthesis and prediction, as needed when taps or the
// time zero change.
void TfmFirDesign::Resynthesize() {
  NestedPlotUpdate block(*m_form->fftFirDraw, m_plotUpdateDepth);
  m_engine->SynthesizeFir();
  m_engine->ShowPredictedResult();
}

// FirDesignView.

void TfmFirDesign::ShowCurve(int channel, const double* x, const double* y, int count) {
  // The axis is logarithmic: points at 0 Hz and values that are no number
  // (a bin of no level) cannot be drawn and are left out. Leaving out the
  // 0 Hz bin would lose the whole first segment, and a curve on the bin
  // grid would start at the first bin (23.4 Hz): that segment is cut at the
  // axis' left edge instead, where its value lies on the straight line
  // between the two bins.
  const double left = m_form->fftFirDraw->XAxis(0)->Min();
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(std::size_t(count) + 1);
  ys.reserve(std::size_t(count) + 1);
  for (int i = 0; i < count; ++i) {
    // With the axis starting at 11 Hz, a bin-grid curve drops x[0] = 0 and keeps bin 1 at 23.4375
    // Hz. Before bin 1 it adds a point at 11 Hz whose value is y0 + (y1 - y0) × 11 / 23.4375.
    if (!(x[i] > 0.0) || !std::isfinite(y[i])) {
      continue;
    }
    // Interpolates only before the first kept point, and only when the previous point straddles
    // the left edge and has a finite value. A log-grid curve starts at 1 Hz, below the edge, so
    // its points are kept as they are.
    if (xs.empty() && i > 0 && x[i - 1] < left && left < x[i] && std::isfinite(y[i - 1])) {
      xs.push_back(left);
      ys.push_back(y[i - 1] + (y[i] - y[i - 1]) * (left - x[i - 1]) / (x[i] - x[i - 1]));
    }
    xs.push_back(x[i]);
    ys.push_back(y[i]);
  }
  TiPlotChannel& target = *m_form->fftFirDraw->Channel(channel);
  NestedPlotUpdate block(*m_form->fftFirDraw, m_plotUpdateDepth);
  // Replaces the channel's whole curve rather than adding to it.
  target.Clear();
  target.AddXYArrays(xs, ys);
}

// Moves the holder and sets the edit text together; the text is not read back here.
void TfmFirDesign::ShowImportGain(int position, const QString& text) {
  m_form->isFirImportGain->SetPosition(position);
  m_form->edFirImportGain->SetText(text);
}

void TfmFirDesign::ShowImportDelay(int position, const QString& text) {
  m_form->isFirImportDelay->SetPosition(position);
  m_form->edFirImportDelay->SetText(text);
}

void TfmFirDesign::ShowMeasurementName(const QString& name) { m_form->lbNowImportName->SetCaption(name); }

void TfmFirDesign::ShowTargetName(const QString& name) { m_form->lbNowTargetName->SetCaption(name); }

void TfmFirDesign::ShowFirName(const QString& name) { m_form->edFirName->SetText(name); }

void TfmFirDesign::ShowInformation(const char* textKey) {
  // The key is turned into text by the host, which then shows it.
  m_host.ShowInformation(m_host.LookUpText(QString::fromLatin1(textKey)));
}

// FirDesignControls.

bool TfmFirDesign::IsDown(FirDesignSwitch which) const {
  const FirDesignForm& c = *m_form;
  switch (which) {
    case FirDesignSwitch::AutoGain: return c.sbAutoGain->Down();
    case FirDesignSwitch::AutoDelay: return c.sbAutoDelay->Down();
    case FirDesignSwitch::MagnitudeRange: return c.rzbFirMagRangeOnOff->Down();
    case FirDesignSwitch::PhaseRange: return c.rzbFirPhaseRangeOnOff->Down();
    case FirDesignSwitch::Target: return c.rzblbTargetOnOff->Down();
  }
  // A switch value outside the listed ones counts as up.
  return false;
}

FirDesignBand TfmFirDesign::Band(int band) const {
  const TMyPEQFir& peq = *m_form->peqFirEq;
  // Fields in the order frequency, gain, Q, type and bypass, read straight from the PEQ widget for
  // that band.
  return FirDesignBand{peq.GetFreqValue(band), peq.GetGainValue(band), peq.GetQValue(band), peq.GetTypeValue(band),
                       peq.GetBypassValue(band)};
}
