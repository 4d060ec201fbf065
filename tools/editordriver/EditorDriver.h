#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "tools/editordriver/DriverReport.h"

class QWidget;

/// Plays a list of steps on the editor it was loaded into, one after the
/// other, each as soon as what it needs is on screen:
///   link        click the main window's link button (a search follows, or
///               the unlink): on an X server once, through the server as a
///               user's click (the window manager activates the window it
///               lands on), the step done once the button has taken it; a
///               click the window ignores holds the step. Elsewhere the
///               driver asks for the window's activation and hands the
///               click to the button.
///   idle        go on once the link button is enabled and no modal window
///               is open (a search or read-out has ended)
///   wait:PATH   go on once the file PATH exists
///   close       close the main window as its frame's close button does
///   ok          click OK in the visible quit confirmation
///   menu:NAME   trigger the main menu's entry NAME (its item's name or
///               its text) once no modal window is open
///   escape      press Escape in the modal window once it is active
///   page:STEM   click the page button rzbMenuSTEM once, as a user does,
///               once no modal window is open, and go on once its page
///               (rzgParamSTEM) shows
///   shot:PATH   write a picture of the screen on an X server (of the main
///               window elsewhere) to PATH as PNG
///   windows     list the visible windows (the active and the modal one marked)
/// Each step done is written to the standard error as "driver: STEP"; when
/// the event loop ends after an ok, "driver: event loop ended N ms after
/// ok" follows, N counted from the click. Whenever the file `reportRequest`
/// (if given) exists, the driver removes it and writes a DriverReport aimed
/// at the link button.
class EditorDriver : public QObject {
public:
  EditorDriver(const QString& steps, const QString& reportRequest);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Poll();
  /// The link step on an X server: true once the click made through the
  /// server has been taken by the link button.
  bool LinkClickedAsAUser(QWidget* link);
  /// True when the step could be done now.
  bool TryStep(const QString& step);

  QStringList m_steps;
  QString m_reportRequest;
  DriverReport m_report;
  QTimer m_timer;
  /// Runs from the click of the last ok.
  QElapsedTimer m_sinceOk;
  /// The page step has clicked its button.
  bool m_pageClicked = false;
  /// The link step has clicked its button through the X server, and the
  /// button has taken the click.
  bool m_linkClicked = false;
  bool m_linkTook = false;
};
