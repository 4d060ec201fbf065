// GBK conversion both ways: the input as 8-bit bytes from the unit, and the
// same bytes as UTF-16 text typed into a name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QString>

#include "fuzz/support/FuzzCheck.h"
#include "platform/text/AnsiCodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString fromUnit = AnsiToWide(bytes);
  // A name from the unit takes no more bytes when it goes back, so it fits
  // the box its field is edited in whole.
  KRV_FUZZ_CHECK("gbk", WideToAnsi(fromUnit).size() <= bytes.size());
  // What the unit sends shows as text that goes back as the bytes up to the
  // first zero, whenever the code page holds all of it.
  if (CodePageHolds(fromUnit) && !fromUnit.contains(QLatin1Char('?'))) {
    const QByteArray field = bytes.first(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')).toByteArray();
    KRV_FUZZ_CHECK("gbk", WideToAnsi(fromUnit) == field);
  }

  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
  const QString typed = QString::fromStdU16String(units);
  const QByteArray encoded = WideToAnsi(typed);
  if (CodePageHolds(typed) && !typed.contains(QChar(0))) {
    KRV_FUZZ_CHECK("gbk", AnsiToWide(encoded) == typed);
  }
  const int width = size > 0 ? data[0] % 40 : 0;
  KRV_FUZZ_CHECK("gbk", WideToAnsiField(typed, width).size() == width);
  // What a byte-limited box keeps: a leading part of the text, within the
  // width, that the text's next character would overflow.
  const QString fit = FitAnsiWidth(typed, width);
  KRV_FUZZ_CHECK("gbk", typed.startsWith(fit) && WideToAnsi(fit).size() <= width);
  if (fit.size() < typed.size()) {
    const qsizetype at = fit.size();
    const bool pair = at + 1 < typed.size() && typed.at(at).isHighSurrogate() && typed.at(at + 1).isLowSurrogate();
    const qsizetype next = pair ? 2 : 1;
    KRV_FUZZ_CHECK("gbk", WideToAnsi(typed.left(at + next)).size() > width);
  }
  return 0;
}
