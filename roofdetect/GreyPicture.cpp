/*
 * Builds a grey copy of a picture once, each pixel the truncated mean of its red, green and blue
 * channels.
 */
#include "roofdetect/GreyPicture.h"

namespace roofdetect {

GreyPicture::GreyPicture(const QImage& picture)
    : width_(picture.width()), height_(picture.height())
{
    // Converting first lets every scan line be read as QRgb words, whatever format the picture was
    // loaded in.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    grey_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int row = 0; row < height_; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        std::uint8_t* out = grey_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        for (int col = 0; col < width_; ++col) {
            // For example, (255 + 255 + 254) / 3 gives 254.
            out[col] = static_cast<std::uint8_t>((qRed(line[col]) + qGreen(line[col]) + qBlue(line[col])) / 3);
        }
    }
}

}  // namespace roofdetect
