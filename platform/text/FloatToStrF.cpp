/*
 * Formats a double as text in the general, exponent, fixed, number or currency style. FloatToStrF
 * first turns the value into a DecimalValue through ToDecimal, which rounds the 18 significant
 * digits that printf gives. General, Scientific and Positional then lay those digits out, with
 * IntegerPart and FractionPart building the two sides of the decimal point. The sign is added last
 * from the rounded value, so a value that rounds to zero prints without a minus. NaN and the
 * infinities skip all of this.
 */
#include "platform/text/FloatToStrF.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;

/// A value as a decimal digit string: value = 0.d1d2d3... x 10^exponent.
/// Zero has no digits and exponent 0. Trailing zeros are removed.
struct DecimalValue {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// An empty digit string is the only form of zero, so the exponent and sign are reset; this stops a
// rounded zero from printing as -0 or shifting IntegerPart.
void StripTrailingZeros(DecimalValue& d) {
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
  }
  if (d.digits.empty()) {
    d.exponent = 0;
    d.negative = false;
  }
}

/// The value with 18 significant digits, rounded half away from zero to at
/// most `precision` significant digits and at most `decimals` digits after
/// the decimal point.
DecimalValue ToDecimal(double value, int precision, int decimals) {
  DecimalValue d;
  d.negative = std::signbit(value);
  if (value == 0.0) {
    d.negative = false;
    return d;
  }
  char buffer[64];
  // %.17e gives one digit, a point, 17 more digits and the exponent: 123.45 prints as
  // 1.23450000000000003e+02, which becomes digits 123450000000000003 and exponent 3 once the point
  // is dropped and the exponent is raised by one for the 0.d form.
  std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
  const std::string text(buffer);
  const auto e = text.find('e');
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.exponent = std::stoi(text.substr(e + 1)) + 1;

  // exponent + decimals counts the digits up to the last wanted decimal place: 123.45 at precision
  // 15 with 1 decimal keeps min(15, 4) = 4.
  const int keep = std::min(precision, d.exponent + decimals);
  // A negative keep means the value is below half a unit of the last decimal place, so it becomes
  // zero: 0.0006 with 2 decimals has exponent -3 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    StripTrailingZeros(d);
    return d;
  }
  if (keep < int(d.digits.size())) {
    // Only the first dropped digit decides, and the sign is held apart, so this rounds half away
    // from zero: the 5 at index 4 turns 1234 into 1235, read as 123.5.
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && d.digits[std::size_t(i)] == '9') {
        d.digits[std::size_t(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++d.digits[std::size_t(i)];
      } else {
        // This is reached when every kept digit was 9 or none was kept: 0.006 with 2 decimals
        // keeps 0 digits, rounds up, and becomes digits 1 with exponent -1, that is 0.01.
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
      }
    }
  }
  StripTrailingZeros(d);
  return d;
}

std::string Exponent(int exponent, bool forceSign, int minDigits) {
  std::string text = std::to_string(std::abs(exponent));
  if (int(text.size()) < minDigits) {
    text.insert(0, std::size_t(minDigits - int(text.size())), '0');
  }
  if (exponent < 0) {
    return "-" + text;
  }
  return forceSign ? "+" + text : text;
}

/// d.ddd with the digits given (padded to `width` digits when width > 0),
/// then E and the exponent.
std::string Scientific(const DecimalValue& d, int width, bool forceSign, int exponentDigits) {
  std::string mantissa = d.digits.empty() ? std::string("0") : d.digits;
  if (int(mantissa.size()) < width) {
    mantissa.append(std::size_t(width - int(mantissa.size())), '0');
  }
  std::string text(1, mantissa[0]);
  if (mantissa.size() > 1) {
    text += '.';
    text += mantissa.substr(1);
  }
  // The 0.d form's exponent is one above the d.ddd form's, so digits 1235 with exponent 3 print as
  // 1.235E+02.
  const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
  return text + "E" + Exponent(exponent, forceSign, exponentDigits);
}

/// The integer part of a decimal value, with thousands separators if asked.
std::string IntegerPart(const DecimalValue& d, bool separators) {
  std::string integer;
  for (int i = 0; i < d.exponent; ++i) {
    integer += i < int(d.digits.size()) ? d.digits[std::size_t(i)] : '0';
  }
  if (integer.empty()) {
    integer.push_back('0');
  }
  if (separators) {
    // Inserting from the right keeps the earlier positions valid: 1234567 gets a comma at 4 and
    // then at 1, giving 1,234,567.
    for (int pos = int(integer.size()) - 3; pos > 0; pos -= 3) {
      integer.insert(std::size_t(pos), 1, ',');
    }
  }
  return integer;
}

/// The fraction digits of a decimal value; exactly `decimals` of them when
/// decimals >= 0, else as many as the value holds.
std::string FractionPart(const DecimalValue& d, int decimals) {
  std::string fraction;
  const int available = int(d.digits.size()) - d.exponent;
  const int count = decimals >= 0 ? decimals : std::max(0, available);
  for (int i = 0; i < count; ++i) {
    // A negative index stands for a zero between the point and the first digit: 0.05 has digits 5
    // and exponent -1, so indices -1 and 0 give 05.
    const int index = d.exponent + i;
    fraction += index >= 0 && index < int(d.digits.size()) ? d.digits[std::size_t(index)] : '0';
  }
  return fraction;
}

std::string General(const DecimalValue& d, int precision, int digits) {
  // The positional form is used while the integer part fits in precision digits and at most three
  // zeros follow the point; 0.00001 (exponent -4) goes to scientific.
  if (d.exponent > precision || d.exponent < -3) {
    return Scientific(d, 0, false, std::clamp(digits, 0, 4));
  }
  const std::string fraction = FractionPart(d, -1);
  return IntegerPart(d, false) + (fraction.empty() ? "" : "." + fraction);
}

std::string Positional(const DecimalValue& d, int decimals, bool separators) {
  const std::string fraction = FractionPart(d, decimals);
  return IntegerPart(d, separators) + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  if (std::isnan(value)) {
    return QStringLiteral("NAN");
  }
  if (std::isinf(value)) {
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  }
  precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
  const bool positional =
      format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber || format == TFloatFormat::ffCurrency;
  const int decimals = std::clamp(digits, 0, 18);
  // Only the positional styles cap the decimal places; 9999 leaves the other styles limited by
  // precision alone.
  const DecimalValue d = ToDecimal(value, precision, positional ? decimals : 9999);

  std::string body;
  switch (format) {
    case TFloatFormat::ffGeneral:
      body = General(d, precision, digits);
      break;
    case TFloatFormat::ffExponent:
      body = Scientific(d, precision, true, std::clamp(digits, 0, 4));
      break;
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency:
      // A value with more integer digits than precision falls back to unpadded scientific form:
      // 1e20 at precision 15 has exponent 21 and prints 1E20.
      if (d.exponent > precision) {
        body = Scientific(d, 0, false, 0);
      } else {
        body = Positional(d, decimals, format != TFloatFormat::ffFixed);
      }
      break;
  }
  if (format == TFloatFormat::ffCurrency) {
    // A negative currency amount is shown in parentheses, as in ($12.50), instead of with a minus.
    return QString::fromLatin1(d.negative ? "($" + body + ")" : "$" + body);
  }
  return QString::fromLatin1(d.negative ? "-" + body : body);
}
