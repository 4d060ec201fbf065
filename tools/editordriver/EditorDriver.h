#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

/// Plays a list of steps on the editor it was loaded into, one after the
/// other, each as soon as what it needs is on screen:
///   link        click the main window's link button (a search follows)
///   wait:PATH   go on once the file PATH exists
///   close       close the main window as its frame's close button does
///   ok          click OK in the visible quit confirmation
///   menu:NAME   trigger the main menu's entry NAME
///   windows     list the visible windows (the active and the modal one marked)
/// Each step done is written to the standard error as "driver: STEP"; when
/// the event loop ends after an ok, "driver: event loop ended N ms after
/// ok" follows, N counted from the click. Whenever the file `reportRequest`
/// (if given) exists, the driver removes it and reports where the keyboard
/// is: the program's focus, active and modal window, its focused control,
/// the X server's focus (on an X server) and every shown window, each line
/// as "driver: report: ...".
class EditorDriver : public QObject {
public:
  EditorDriver(const QString& steps, const QString& reportRequest);

private:
  void Poll();
  /// True when the step could be done now.
  bool TryStep(const QString& step);

  QStringList m_steps;
  QString m_reportRequest;
  QTimer m_timer;
  /// Runs from the click of the last ok.
  QElapsedTimer m_sinceOk;
};
