#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QWidget;
class QWindow;

/// What decides whether the editor takes a user's click and keys, written
/// on request as "driver: report: ..." lines: the program's focus, active
/// and modal window and the modal windows shown, which windows Qt holds
/// blocked by a modal one, the mouse and keyboard grabbers and the open
/// popup, the control under a click aimed at a given control and the last
/// press and release the program delivered (to a window and to a control),
/// the enabled state of the aimed-at control and its window, every window
/// the program made (shown or hidden, modality, the window it stays above,
/// blocked, enabled), and on an X server the server's keyboard focus and
/// the window manager's active window; "driver: report: end" closes it.
///
/// Watches the program from its creation through an application event
/// filter, so that it knows what Qt tells windows only by events (blocked,
/// unblocked). Owned by the driver; GUI thread only.
class DriverReport : public QObject {
public:
  DriverReport();
  DriverReport(const DriverReport&) = delete;
  DriverReport& operator=(const DriverReport&) = delete;

  /// Writes the report; `aim` is the control a click of the driver's next
  /// step is aimed at (nullptr for none).
  void Write(QWidget* aim) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  /// One press or release: who received it first, and when.
  struct Delivery {
    QString to;
    qint64 atMs = -1;
  };
  /// Notes a press or release reaching `watched`: a window, or a control
  /// that is its first receiver.
  void NoteDelivery(QObject* watched, const QEvent* event);
  QString DeliveryText(const Delivery& delivery) const;

  QElapsedTimer m_clock;
  /// The windows Qt has told blocked and not yet unblocked.
  QList<QPointer<QWindow>> m_blocked;
  Delivery m_windowPress;
  Delivery m_windowRelease;
  Delivery m_controlPress;
  Delivery m_controlRelease;
  /// The event last noted for a control and its receiver: a press handed
  /// up from a control to its parents is noted once, for the control.
  const QEvent* m_lastControlEvent = nullptr;
  QPointer<QWidget> m_lastControl;
};
