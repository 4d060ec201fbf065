/*
 * Painting helpers for panel controls: painting a parent's background into a child's canvas,
 * invalidating transparent children, text-drawing wrappers, angled fonts, accelerator stripping, a
 * drop-down arrow and Windows version checks. They are free functions with no shared state.
 */
#include "widgets/panelset/PaintHelpers.h"

#include <QWidget>

#include "platform/core/PlatformInfo.h"
#include "platform/drawing/TCanvas.h"
#include "platform/widgets/ParentPainting.h"
#include "platform/widgets/TControl.h"
#include "platform/widgets/TCustomControl.h"
#include "platform/widgets/TForm.h"
#include "widgets/panelset/ShadeSystem.h"

namespace Rz {

void PaintParentBackground(QWidget* control, TCanvas& canvas, bool invalidateParent) {
  QWidget* parent = control != nullptr ? control->parentWidget() : nullptr;
  if (parent == nullptr) {
    return;
  }
  const int level = canvas.SaveDC();
  // Shifting the viewport by the control's position lets the parent paint in its own coordinates,
  // so a control at (10,20) receives parent point (10,20) at its own (0,0); SaveDC/RestoreDC undo
  // this offset and the clip.
  canvas.OffsetViewportOrg(-control->x(), -control->y());
  canvas.IntersectClipRect(0, 0, parent->width(), parent->height());
  ParentPainting::SendEraseBackground(parent, canvas);
  ParentPainting::SendPrintClient(parent, canvas, control);
  canvas.RestoreDC(level);
  // The parent is asked to repaint only when it is neither a TCustomControl nor a TForm.
  if (invalidateParent && dynamic_cast<TCustomControl*>(parent) == nullptr && dynamic_cast<TForm*>(parent) == nullptr) {
    parent->update();
  }
}

void InvalidateTransparentChildren(QWidget* control) {
  if (control == nullptr) {
    return;
  }
  // dynamic_cast: TControl has no meta-object, and a plain Qt child is no TControl.
  for (QObject* object : control->children()) {
    auto* child = dynamic_cast<TControl*>(object);
    if (child != nullptr && child->Transparent()) {
      child->Invalidate();
    }
  }
}

int DrawTextFormatted(TCanvas& canvas, const QString& text, TRect& rect, unsigned flags) {
  return canvas.DrawText(text, rect, flags);
}

void DrawTextCentered(TCanvas& canvas, const QString& text, const TRect& rect) {
  // DrawText takes a modifiable rect, so a copy keeps the caller's const rect untouched.
  TRect copy = rect;
  canvas.DrawText(text, copy, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

TFont CreateAngledFont(const TFont& font, int angleDegrees) {
  TFont angled(font);
  // Orientation is in tenths of a degree, so 45 becomes 450.
  angled.SetOrientation(angleDegrees * 10);
  return angled;
}

bool IsTrueTypeFont(const TFont& font) { return font.TextMetrics().TrueType; }

// "&File && Exit" becomes "File & Exit"; a lone '&' at the very end is kept because it has no
// following character.
QString StripAccelerators(const QString& text) {
  QString out;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < n) {
      if (text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

QChar LastCharOf(const QString& text) { return text.isEmpty() ? QChar() : text.back(); }

void PaintDropDownArrow(TCanvas& canvas, const TRect& rect, int /*arrowStyle*/, bool enabled) {
  // From Vista on every style is drawn the classic way.
  const TColor previous = canvas.Brush().Color();
  TColor color = clBtnShadow;
  if (enabled) {
    // A black arrow on an already black brush would vanish, so the dark 3D shadow color is used
    // instead.
    color = ColorsAlike(previous, clBlack) ? cl3DDkShadow : clBlack;
  }
  const int cx = rect.Left + rect.Width() / 2;
  // Even heights move the center up one pixel: Top 0 with Height 10 or 9 both give cy 4.
  const int cy = rect.Top + rect.Height() / 2 - (rect.Height() % 2 == 0 ? 1 : 0);
  canvas.Pen().SetStyle(TPenStyle::psClear);
  canvas.Brush().SetColor(color);
  // A downward triangle whose top edge spans cx-3 to cx+4 at cy-2, with its tip at cy+2.
  canvas.Polygon({{cx, cy + 2}, {cx - 3, cy - 2}, {cx + 4, cy - 2}});
  canvas.Pen().SetStyle(TPenStyle::psSolid);
  canvas.Brush().SetColor(previous);
}

bool WindowsVersionIs(TWindowsVersion version) {
  const int major = PlatformInfo::WindowsMajorVersion();
  const int minor = PlatformInfo::WindowsMinorVersion();
  if (!PlatformInfo::WindowsPlatformNT()) {
    return false;
  }
  // Non-NT platforms never match; XP means exactly 5.1, and any other version value is tested as
  // exactly 6.0.
  return version == TWindowsVersion::XP ? (major == 5 && minor == 1) : (major == 6 && minor == 0);
}

bool WindowsVersionAtLeast(TWindowsVersion version) {
  const int major = PlatformInfo::WindowsMajorVersion();
  if (!PlatformInfo::WindowsPlatformNT()) {
    return false;
  }
  // Vista means a major version above 5; any other value accepts 5.1 or later.
  return version == TWindowsVersion::Vista ? major > 5 : (major > 5 || (major == 5 && PlatformInfo::WindowsMinorVersion() >= 1));
}

}  // namespace Rz
