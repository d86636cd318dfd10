// Shots against their goldens: pixels whose channels differ by more than a tenth of the range.
#pragma once

#include <QImage>

#include <cstdlib>

// Counts them and marks them red in diff (white elsewhere).
inline int PixelsOff(const QImage& a, const QImage& b, QImage& diff) {
  diff = QImage(a.size(), QImage::Format_RGB32);
  diff.fill(Qt::white);
  int off = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const bool far = std::abs(qRed(p) - qRed(q)) > 25 || std::abs(qGreen(p) - qGreen(q)) > 25 ||
                       std::abs(qBlue(p) - qBlue(q)) > 25;
      if (far) {
        ++off;
        diff.setPixel(x, y, qRgb(255, 0, 0));
      }
    }
  return off;
}
