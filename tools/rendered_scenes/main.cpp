// Writes the POV-Ray scene files of the street pictures checked in under tests/data/rendered/
// (the list in tests/roofdetect/RealisticScenes.h) and turns POV-Ray's renders into the 8-bit grey
// PNGs the tests read. Run through tools/rendered_scenes/render.sh, which renders them:
//   make_rendered_scenes scenes DIR   writes DIR/<picture>.pov and DIR/list.txt, one line of
//                                     POV-Ray arguments per picture
//   make_rendered_scenes grey DIR OUT writes each DIR/<picture>.rgb.png as OUT/<picture> in grey,
//                                     the strongest PNG compression
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/roofdetect/RealisticScenes.h"

namespace {

bool WriteText(const QString& path, const std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

int Scenes(const QString& dir)
{
    QDir().mkpath(dir);
    std::string list;
    auto add = [&](const std::string& file, const streets::Street& s, const testscene::PovLook& look) {
        const std::string base = file.substr(0, file.size() - 4);
        if (!WriteText(dir + "/" + QString::fromStdString(base) + ".pov", testscene::PovScene(s.camera, s.buildings, s.style, s.spikes, look))) {
            std::fprintf(stderr, "cannot write %s.pov in %s\n", base.c_str(), qPrintable(dir));
            return false;
        }
        list += "+I" + base + ".pov +O" + file.substr(0, file.size() - 4) + ".rgb.png " + testscene::PovOptions(s.camera, look) + "\n";
        return true;
    };
    for (const realistic::CameraCheck& check : realistic::CameraChecks()) {
        if (!add(check.file, check.street, {})) return 1;
    }
    for (const std::string& set : realistic::kSets) {
        const std::vector<streets::Street> streets = realistic::Set(set);
        for (std::size_t i = 0; i < streets.size(); ++i) {
            for (const realistic::Look look : realistic::LooksOf(set)) {
                const streets::Street s = realistic::Dressed(streets[i], look);
                if (!add(realistic::FileName(set, i, look), s, realistic::PovLookOf(s, look))) return 1;
            }
        }
    }
    if (!WriteText(dir + "/list.txt", list)) return 1;
    std::printf("%s: scene files written\n", qPrintable(dir));
    return 0;
}

// The render's pixels in 8-bit grey, without what POV-Ray writes beside them (a colour profile
// and texts with the render's date): the same render gives the same file.
QImage Grey8(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QImage bare(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) std::memcpy(bare.scanLine(y), grey.constScanLine(y), std::size_t(grey.width()));
    return bare;
}

int Grey(const QString& dir, const QString& out)
{
    QDir().mkpath(out);
    int converted = 0;
    for (const QString& name : QDir(dir).entryList({"*.rgb.png"}, QDir::Files, QDir::Name)) {
        const QImage image(dir + "/" + name);
        const QString target = out + "/" + name.chopped(8) + ".png";
        if (image.isNull() || !Grey8(image).save(target, "PNG", 0)) {
            std::fprintf(stderr, "cannot convert %s to %s\n", qPrintable(name), qPrintable(target));
            return 1;
        }
        ++converted;
    }
    std::printf("%d pictures written to %s\n", converted, qPrintable(out));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "scenes") return Scenes(args[2]);
    if (args.size() == 4 && args[1] == "grey") return Grey(args[2], args[3]);
    std::fprintf(stderr, "usage: make_rendered_scenes scenes DIR | grey DIR OUT\n");
    return 2;
}
