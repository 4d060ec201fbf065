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
/// on request as "driver: report: ..." lines: the driver's step that waits,
/// the program's focus, active and modal window and the modal windows
/// shown, which windows Qt holds blocked by a modal one, the mouse and
/// keyboard grabbers and the open popup, the last press and release the
/// window system delivered (to which window, with which focus and active
/// window, and to which control the window handed it), the control under a
/// click aimed at a given control, its enabled state and its window's,
/// every window the program made (shown or hidden, modality, the window it
/// stays above, blocked, enabled), and on an X server the server's keyboard
/// focus and the window manager's active window; "driver: report: end"
/// closes it.
///
/// Watches the program from its creation through an application event
/// filter, so that it knows what Qt tells windows only by events (blocked,
/// unblocked). Owned by the driver; GUI thread only.
class DriverReport : public QObject {
public:
  DriverReport();
  DriverReport(const DriverReport&) = delete;
  DriverReport& operator=(const DriverReport&) = delete;

  /// Writes the report; `step` is the driver's step that waits (empty for
  /// none), `aim` the control a click of the driver is aimed at (nullptr
  /// for none).
  void Write(const QString& step, QWidget* aim) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  /// One press or release: who received it first, and when.
  struct Delivery {
    QString to;
    qint64 atMs = -1;
  };
  /// Notes a press or release that the window system delivered to a window,
  /// with Qt's focus and active window at that moment, and the control
  /// the window then handed it to first.
  void NoteDelivery(QObject* watched, const QEvent* event);
  QString DeliveryText(const Delivery& delivery) const;

  QElapsedTimer m_clock;
  /// The windows Qt has told blocked and not yet unblocked.
  QList<QPointer<QWindow>> m_blocked;
  Delivery m_windowPress;
  Delivery m_windowRelease;
  Delivery m_controlPress;
  Delivery m_controlRelease;
  /// A press or release reached a window and no control has had it yet
  /// (the controls it is handed up to after the first are not noted).
  bool m_pressForAControl = false;
  bool m_releaseForAControl = false;
};
