#pragma once
// The grey levels of the loaded oblique picture, read in photo coordinates: one unit per picture
// pixel, origin at the picture's centre, y upwards (the picture spans x -width/2 .. width/2 and
// y -height/2 .. height/2; a picture with an odd number of columns or rows has pixel positions
// ending in one half).
//
// Built once from a picture and never drawn on, so the detection reads the picture as loaded
// whatever is drawn over it on screen.

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace roofdetect {

class GreyPicture {
public:
    GreyPicture() = default;
    // Grey level of each pixel: floor((R + G + B) / 3), 0..255; alpha is ignored.
    explicit GreyPicture(const QImage& picture);

    int width() const { return width_; }
    int height() const { return height_; }

    // Grey level 0..255 at photo point (x, y), or -1 when the point lies outside the picture.
    // The point is read at the pixel it falls in: column floor(x + width/2), row
    // floor(height/2 - y), so pixel (col, row) answers for the unit square whose top-left
    // corner is photo point (col - width/2, height/2 - row).
    int level(double x, double y) const
    {
        // Read on every step of every scan: kept inline and free of floor(), which the range
        // check makes unneeded (a column x + width/2 in [0, width) truncates to its floor).
        const double px = x + width_ / 2.0;
        const double py = height_ / 2.0 - y;
        if (!(px >= 0.0 && py >= 0.0 && px < width_ && py < height_)) {
            return -1;  // outside, or not a number
        }
        return grey_[static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)];
    }
    // Grey level at photo point (x, y) interpolated between the centres of the four nearest
    // pixels (the border pixels reach out to the picture's edge), or -1 outside the picture.
    // Inline as level() is: every profile across an edge reads it at each step.
    double smoothLevel(double x, double y) const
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

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> grey_;  // row by row from the top
};

}  // namespace roofdetect
