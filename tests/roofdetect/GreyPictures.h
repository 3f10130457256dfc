#pragma once
// Small grey pictures for the roof detection's unit tests, described point by point in photo
// coordinates (origin at the centre, y upwards; pixel (col, row) is photo point
// (col - width/2, height/2 - row)).

#include <QImage>

#include <algorithm>
#include <functional>

#include "roofdetect/GreyLevels.h"
#include "roofdetect/GreyPicture.h"

namespace roofpictures {

inline QImage GreyImage(int width, int height, const std::function<int(double x, double y)>& greyAt)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int g = std::clamp(greyAt(col - width / 2.0, height / 2.0 - row), 0, 255);
            picture.setPixel(col, row, qRgb(g, g, g));
        }
    }
    return picture;
}

// The same, described in the analysis window's positions (u across, v upwards) of a double-click
// at the picture's centre, where the unit tests of the wall's steps place their walls and roofs.
inline QImage GreyImageInWindow(int width, int height, const std::function<int(double u, double v)>& greyAt)
{
    const QImage blank(width, height, QImage::Format_RGB32);
    const roofdetect::AnalysisWindow frame = roofdetect::AnalysisWindow::AroundClick(roofdetect::GreyPicture(blank), 0, 0);
    return GreyImage(width, height, [&](double x, double y) { return greyAt(frame.toU(x + 0.5), frame.toV(y - 0.5)); });
}

}  // namespace roofpictures
