#pragma once

#include <QImage>

/// The first and last rows of a drawn image that hold ink (a pixel darker
/// than mid-grey); -1 for both when none does.
struct InkRows {
  int first = -1;
  int last = -1;
};

inline InkRows InkRowsOf(const QImage& image) {
  InkRows rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        rows.first = rows.first < 0 ? y : rows.first;
        rows.last = y;
        break;
      }
    }
  }
  return rows;
}
