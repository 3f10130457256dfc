#include "roofdetect/GreyPicture.h"

#include <algorithm>

namespace roofdetect {

GreyPicture::GreyPicture(const QImage& picture)
    : width_(picture.width()), height_(picture.height())
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    grey_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        std::uint8_t* out = grey_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        for (int col = 0; col < width_; ++col) {
            out[col] = static_cast<std::uint8_t>((qRed(line[col]) + qGreen(line[col]) + qBlue(line[col])) / 3);
        }
    }
}

double GreyPicture::smoothLevel(double x, double y) const
{
    if (level(x, y) < 0) {
        return -1.0;
    }
    // Column and row positions of the point counted between pixel centres.
    const double cx = x + width_ / 2.0 - 0.5;
    const double cy = height_ / 2.0 - y - 0.5;
    // The point lies inside the picture, so both are finite and small: their floor is the
    // truncation, one less where that rounded up (floor() is a library call on this path).
    auto floorOf = [](double v) {
        const double t = double(static_cast<long long>(v));
        return t > v ? t - 1.0 : t;
    };
    const double c0 = floorOf(cx), r0 = floorOf(cy);
    const double tx = cx - c0, ty = cy - r0;
    auto at = [&](double col, double row) {
        const auto c = static_cast<std::size_t>(std::clamp(col, 0.0, width_ - 1.0));
        const auto r = static_cast<std::size_t>(std::clamp(row, 0.0, height_ - 1.0));
        return double(grey_[r * static_cast<std::size_t>(width_) + c]);
    };
    const double top = at(c0, r0) * (1 - tx) + at(c0 + 1, r0) * tx;
    const double bottom = at(c0, r0 + 1) * (1 - tx) + at(c0 + 1, r0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace roofdetect
