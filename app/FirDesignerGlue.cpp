/*
 * Passes the FIR designer's requests to the main window. Text lookup and information messages go
 * straight through. The two confirmations are shown modally over the window, and only when their
 * global dialog exists. Designed coefficients are wrapped as spans for the window's FIR editing.
 */
#include "app/FirDesignerGlue.h"

#include <span>

#include "app/TfmMain.h"
#include "dialogs/TfmFirDownload.h"
#include "dialogs/TfmPeqRst.h"
#include "editors/fir/FirEditing.h"

QString FirDesignerGlue::LookUpText(const QString& key) const { return m_window.LookUpText(key); }

void FirDesignerGlue::ShowInformation(const QString& text) { m_window.ShowInformation(text); }

void FirDesignerGlue::ConfirmEqReset(int channel) {
  if (fmPeqRst != nullptr) {
    fmPeqRst->SetChannel(channel);
    fmPeqRst->ShowModal(&m_window);
  }
}

void FirDesignerGlue::ConfirmFirDownload() {
  if (fmFirDownload != nullptr) {
    fmFirDownload->ShowModal(&m_window);
  }
}

void FirDesignerGlue::ApplyInputFir(int channel, int taps, const QByteArray& name, const double* coefficients) {
  // The span covers exactly `taps` values, so `coefficients` must point to at least that many
  // doubles.
  m_window.Fir().ApplyInputFir(channel, taps, name, std::span<const double>(coefficients, std::size_t(taps)));
}

void FirDesignerGlue::ApplyOutputFir(int channel, int taps, const QByteArray& name, const double* coefficients) {
  m_window.Fir().ApplyOutputFir(channel, taps, name, std::span<const double>(coefficients, std::size_t(taps)));
}
