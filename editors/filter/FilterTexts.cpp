/*
 * Formats the filter boxes' texts from frequencies, gain codes and Q indices.
 */
#include "editors/filter/FilterTexts.h"

#include "platform/text/CFormat.h"
#include "protocol/ParameterScales.h"

QString FilterFrequencyText(double hz, bool blankBelowKilo) {
  return blankBelowKilo ? FrequencyText(hz) : CutFrequencyText(hz);
}

QString CutBoxText(int freqIndex, bool lowCut) {
  return FilterFrequencyText(float(IndexToFreq(freqIndex)), !lowCut);
}

QString PeqGainCodeText(int code) {
  // Code 120 is 0 dB, in 0.1 dB steps: code 100 gives "-2.0dB" and code 135 gives "+1.5dB".
  const double db = (code - 120) * 0.1;
  return FormatC(code >= 120 ? "+%3.1f" : "%4.1f", db) + QStringLiteral("dB");
}

QString PeqQIndexText(int qIndex) { return FormatC("%3.2f", double(QTable.at(std::size_t(qIndex)))); }
