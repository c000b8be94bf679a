// How far apart two pictures of one size are: the largest difference of one
// colour channel between pixels at the same place. Resampling or converting a
// picture moves a channel by a step of rounding; a wrong colour moves it far.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace orvik::test {

inline int largestChannelDifference(const QImage& first, const QImage& second)
{
    QImage a = first.convertToFormat(QImage::Format_RGB32);
    QImage b = second.convertToFormat(QImage::Format_RGB32);
    a.setDevicePixelRatio(1.0);
    b.setDevicePixelRatio(1.0);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace orvik::test
