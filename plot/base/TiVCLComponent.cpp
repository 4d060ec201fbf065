/*
 * Provides the plot component's windowed plumbing on top of TiComponent: a data lock, an internal
 * timer, a transparent background and painting onto another canvas. The internal timer can wait an
 * initial delay and then tick at a steady interval. For transparency, the parent's image under the
 * control is captured into a bitmap, which is kept until bounds, repaint or a transparency switch
 * mark it stale. Focus, wheel and a few messages are passed to the i-named hooks, and exceptions
 * from painting and the wheel are logged, not thrown.
 */
#include "plot/base/TiVCLComponent.h"

#include <exception>

#include <QLoggingCategory>

#include "platform/pictures/TBitmap.h"
#include "platform/threads/TTimer.h"
#include "platform/widgets/ParentPainting.h"
#include "plot/opc/TiOPCItemManager.h"

Q_LOGGING_CATEGORY(lcPlotVcl, "krv71.plot.control")

TiVCLComponent::TiVCLComponent(QWidget* parent) : TiComponent(parent) { CreateOPCItemManager(); }

// Once m_destroying is set, Lock and Unlock do nothing for the rest of teardown. The timer is then
// dropped, so no further TimerTick runs.
TiVCLComponent::~TiVCLComponent() {
  m_opcItemManager.reset();
  m_destroying = true;
  InternalTimerStop();
}

void TiVCLComponent::Lock() {
  if (!m_destroying) {
    m_dataLock.lock();
  }
}

void TiVCLComponent::Unlock() {
  if (!m_destroying) {
    m_dataLock.unlock();
  }
}

bool TiVCLComponent::InternalTimerActive() const { return m_timer != nullptr; }

// A running timer is left untouched, so a second start changes neither delay nor interval. With a
// delay, the first tick waits initialDelay and TimerTick then switches to interval. With no delay,
// interval is used from the start. With both zero, no timer is made. Example: (500, 100) first
// waits 500, then 100.
void TiVCLComponent::InternalTimerStart(int initialDelay, int interval) {
  if (m_timer) {
    return;
  }
  m_timerInterval = interval;
  int first = 0;
  if (initialDelay != 0) {
    first = initialDelay;
    m_timerFirstMessage = true;
  } else if (interval != 0) {
    first = interval;
    m_timerFirstMessage = false;
  } else {
    return;
  }
  m_timer = std::make_unique<TTimer>();
  m_timer->SetInterval(first);
  m_timer->OnTimer = [this](TObject*) { TimerTick(); };
}

void TiVCLComponent::InternalTimerStop() { m_timer.reset(); }

// Only the first tick after an initial delay resets the interval; every tick raises
// OnInternalTimer.
void TiVCLComponent::TimerTick() {
  if (m_timerFirstMessage) {
    m_timerFirstMessage = false;
    m_timer->SetInterval(m_timerInterval);
  }
  Raise(OnInternalTimer, this);
}

// Turning transparency on makes the capture bitmap at the current size if none exists and marks it
// stale. Turning it off drops the bitmap and any pending capture. Either way the background is
// rebuilt.
void TiVCLComponent::SetTransparent(bool value) {
  if (value == m_transparent) {
    return;
  }
  m_transparent = value;
  if (value) {
    if (!m_transparentBitmap) {
      m_transparentBitmap = std::make_unique<TBitmap>(Width(), Height());
    }
    InvalidateTransparency();
  } else {
    m_transparentBitmap.reset();
    m_needsTransparentCapture = false;
  }
  BackGroundChange();
}

void TiVCLComponent::RepaintAll() {
  TiComponent::RepaintAll();
  InvalidateTransparency();
}

// Bounds that have not changed return early, so no capture or background rebuild follows. A zero
// or negative width or height leaves both bitmaps at their old size.
void TiVCLComponent::SetBounds(int left, int top, int width, int height) {
  if (left == Left() && top == Top() && width == Width() && height == Height()) {
    return;
  }
  TiComponent::SetBounds(left, top, width, height);
  if (m_transparentBitmap && width > 0 && height > 0) {
    m_transparentBitmap->SetSize(width, height);
  }
  InvalidateTransparency();
  TBitmap& background = GetBackGroundBitmap();
  if (width > 0 && height > 0) {
    background.SetSize(width, height);
  }
  BackGroundChange();
}

// Only the first invalidation while transparent flags and signals. Further ones do nothing until a
// capture clears the flag.
void TiVCLComponent::InvalidateTransparency() {
  if (m_transparent && !m_needsTransparentCapture) {
    m_needsTransparentCapture = true;
    BackGroundChange();
  }
}

// This is reached only from DrawBackGround while transparent, so the bitmap exists. If the control
// has no parent or is not visible, the flag stays set, so a later paint tries the capture again.
void TiVCLComponent::CaptureParentImage() {
  TCanvas& canvas = m_transparentBitmap->Canvas();
  QWidget* parent = parentWidget();
  if (parent == nullptr || !isVisible()) {
    // Nothing to capture yet: plain background until a later paint can.
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(BackGroundColor());
    canvas.FillRect({0, 0, Width(), Height()});
    return;
  }
  // Moving the window origin to this control's Left and Top makes the parent's painting, done in
  // the parent's own coordinates, land with this control's corner at the bitmap's (0, 0).
  const TPoint saved = canvas.SetWindowOrg(Left(), Top());
  ParentPainting::SendEraseBackground(parent, canvas);
  ParentPainting::SendPrintClient(parent, canvas, this);
  canvas.SetWindowOrg(saved.X, saved.Y);
  m_needsTransparentCapture = false;
}

void TiVCLComponent::DrawBackGround(TCanvas& canvas, TColor color) {
  // While painting onto another canvas in transparent mode, no background is drawn, so what the
  // canvas already holds shows through.
  if (m_paintDCTransparent) {
    return;
  }
  if (!m_transparent) {
    TiComponent::DrawBackGround(canvas, color);
    return;
  }
  if (m_needsTransparentCapture) {
    CaptureParentImage();
  }
  canvas.Draw(0, 0, *m_transparentBitmap);
}

// Saves the canvas state and puts the component's (0, 0) at (x, y), clipped to its size. It paints
// under the data lock with cached drawing turned off. Because a paint exception is caught, the
// cached setting, the lock and the canvas state are always restored afterwards.
void TiVCLComponent::iPaintToDC(int x, int y, bool transparent, TCanvas& canvas) {
  const int level = canvas.SaveDC();
  canvas.SetViewportOrg(0, 0);
  canvas.SetWindowOrg(-x, -y);
  canvas.IntersectClipRect(0, 0, Width(), Height());
  m_paintDCTransparent = transparent;
  Lock();
  const bool cached = CachedDrawing();
  SetCachedDrawing(false);
  try {
    iPaintTo(canvas);
  } catch (const std::exception& e) {
    qCWarning(lcPlotVcl) << "paint to canvas:" << e.what();
  }
  SetCachedDrawing(cached);
  Unlock();
  m_paintDCTransparent = false;
  canvas.RestoreDC(level);
}

void TiVCLComponent::DoEnter() {
  iDoSetFocus();
  TiComponent::DoEnter();
}

void TiVCLComponent::DoExit() {
  iDoKillFocus();
  TiComponent::DoExit();
}

// A failing hook is logged and counts as not handled, which per TWinControl sends the wheel on to
// the parent.
bool TiVCLComponent::DoMouseWheel(TShiftState shift, int wheelDelta, QPoint mousePos) {
  try {
    return iMouseWheel(wheelDelta, shift, {mousePos.x(), mousePos.y()});
  } catch (const std::exception& e) {
    qCWarning(lcPlotVcl) << "wheel:" << e.what();
    return false;
  }
}

void TiVCLComponent::WndProc(TMessage& message) {
  if (message.Msg == CM_SYSCOLORCHANGE) {
    TiComponent::WndProc(message);
    BackGroundChange();
    return;
  }
  // The base answer becomes a bool that iWantSpecialKey may change; the result goes back as Result
  // 1 or 0.
  if (message.Msg == CM_WANTSPECIALKEY) {
    TiComponent::WndProc(message);
    WORD key = WORD(message.WParam);
    bool result = message.Result != 0;
    iWantSpecialKey(key, result);
    message.Result = result ? 1 : 0;
    return;
  }
  TiComponent::WndProc(message);
}
