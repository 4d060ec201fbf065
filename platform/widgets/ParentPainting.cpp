#include "platform/widgets/ParentPainting.h"

#include <QPainter>
#include <QWidget>

#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TControl.h"
#include "platform/widgets/TGraphicControl.h"

namespace ParentPainting {

namespace {

// A windowed control's client includes its windowless controls, which draw
// on its surface (a background picture, a label): each one that reaches
// the canvas's clip paints at its place, bottom first. The control that
// asks for what lies under it is not painted: it would ask again.
void PaintWindowlessControls(const QWidget& parent, TCanvas& canvas, const QWidget* asking) {
  const TRect clip = canvas.ClipRect();
  for (QObject* object : parent.children()) {
    auto* control = dynamic_cast<TGraphicControl*>(object);
    if (control == nullptr || control == asking || !control->Visible()) {
      continue;
    }
    const QRect place = control->geometry();
    const TRect bounds = Bounds(place.x(), place.y(), place.width(), place.height());
    if (IntersectRect(bounds, clip).IsEmpty()) {
      continue;
    }
    const int level = canvas.SaveDC();
    canvas.OffsetViewportOrg(place.x(), place.y());
    canvas.IntersectClipRect(0, 0, place.width(), place.height());
    control->PaintClientTo(canvas);
    canvas.RestoreDC(level);
  }
}

}  // namespace

void SendEraseBackground(QWidget* target, TCanvas& canvas) {
  if (target == nullptr || canvas.Target() == nullptr) {
    return;
  }
  if (auto* control = dynamic_cast<TControl*>(target)) {
    control->PaintBackgroundTo(canvas);
    return;
  }
  if (target->autoFillBackground() || target->isWindow()) {
    auto painter = canvas.BeginPainter();
    painter->fillRect(target->rect(), target->palette().brush(target->backgroundRole()));
  }
}

void SendPrintClient(QWidget* target, TCanvas& canvas, const QWidget* asking) {
  if (target == nullptr || canvas.Target() == nullptr) {
    return;
  }
  if (auto* control = dynamic_cast<TControl*>(target)) {
    control->PaintClientTo(canvas);
    PaintWindowlessControls(*control, canvas, asking);
    return;
  }
  const TPoint origin = canvas.LogicalToDevice({0, 0});
  QRegion region(target->rect());
  if (const auto clip = canvas.GetClipRgn()) {
    region &= clip->ToQRegion().translated(-origin.X, -origin.Y);
  }
  target->render(canvas.Target(), QPoint(origin.X, origin.Y), region, QWidget::RenderFlags());
}

}  // namespace ParentPainting
