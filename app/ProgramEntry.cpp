/*
 * Starts the editor. It requires a display and reads optional network endpoints from an
 * environment variable. It then creates the application, fonts, transport factory, main window and
 * dialogs, and runs the event loop. Start-up failures are written to the error stream and return
 * 1. Errors escaping the event loop also get a message box. The order of the local declarations
 * makes the dialogs die before the window, and the window before the factory and the application.
 */
#include "app/ProgramEntry.h"

#include <cstdio>
#include <exception>
#include <memory>

#include <QApplication>
#include <QMessageBox>

#include "app/ProgramDialogs.h"
#include "app/TfmMain.h"
#include "link/LinkTransportFactory.h"
#include "link/NetworkEndpointsText.h"
#include "link/NetworkGlue.h"
#include "link/UsbHidGlue.h"
#include "platform/text/FontRegistry.h"
#include "platform/io/HidrawSystem.h"

namespace {
const char* const kApplicationTitle = "KRV-71 FIR DSP Processor Editor V1.0";

/// The last-resort display of an error that left the event loop: a message
/// box and the error stream.
void ShowFatalError(const char* what) {
  std::fprintf(stderr, "krv71-editor: %s\n", what);
  QMessageBox::critical(nullptr, QString::fromLatin1(kApplicationTitle), QString::fromLocal8Bit(what));
}
}  // namespace

// Any one of the three variables being non-empty counts as a display, so setting only
// QT_QPA_PLATFORM is enough.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunProgram(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "krv71-editor: no display; set DISPLAY (for example run it under Xvfb) to start the editor.\n");
    return 1;
  }
  // The endpoints stay default-constructed when the variable is unset or empty. An unparsable
  // value ends the run before any Qt object exists.
  NetworkEndpoints endpoints;
  if (const QString text = qEnvironmentVariable(kNetworkEndpointsVariable); !text.isEmpty()) {
    const std::optional<NetworkEndpoints> given = ParseNetworkEndpoints(text);
    if (!given) {
      std::fprintf(stderr, "krv71-editor: %s is not understood: %s\n", kNetworkEndpointsVariable, qPrintable(text));
      return 1;
    }
    endpoints = *given;
  }
  QApplication app(argc, argv);
  RegisterPlatformFonts();
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  // The factory is declared before the window and the dialogs after it, so destruction runs
  // dialogs, window, factory. The window requires the factory to outlive it.
  LinkTransportFactory factory;
  std::unique_ptr<TfmMain> mainWindow;
  std::unique_ptr<ProgramDialogs> dialogs;
  try {
    mainWindow = std::make_unique<TfmMain>(factory, std::make_shared<HidrawSystem>(), endpoints);
    // The factory gets its ports only after the window exists, because they come from the window's
    // glue. Without HID or network glue, that kind of port is never set.
    if (UsbHidGlue* glue = mainWindow->Glue()) {
      factory.SetUsbHidPort(glue->Port());
    }
    if (NetworkGlue* network = mainWindow->Network()) {
      factory.SetNetworkPort(network->Port());
    }
    dialogs = std::make_unique<ProgramDialogs>(*mainWindow);
  } catch (const std::exception& error) {
    // The window could not start (e.g. a damaged text table): say why and
    // report the failure to the caller.
    std::fprintf(stderr, "krv71-editor: %s\n", error.what());
    return 1;
  }
  try {
    // With this flag set, an allowed close calls QCoreApplication::exit and so ends exec below.
    mainWindow->EndProgramOnClose();
    mainWindow->show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    ShowFatalError(error.what());
  } catch (...) {
    ShowFatalError("unknown error");
  }
  // An error ended the run: report the failure.
  return 1;
}
