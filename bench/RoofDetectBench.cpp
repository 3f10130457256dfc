// The automatic roof detection on a rendered 788 x 678 oblique picture with one roof (a turned box
// of about 150 x 110 pixels with walls below it on textured ground): the grey picture made from the
// loaded image, the picture's bright peak, the roof steps from the click to the polygon, and the
// whole double-click of the automatic roof (roof, wall face, wall edge and height) that runs under
// the busy pointer. Beside that typical picture, the slowest of the rendered test scenes timed:
// buildings seen by the tests' own camera (tests/scene), the roof with small spikes all round its
// outline (its polygon fit stops at 17 corners) and a tall building turned so that two front walls
// show (the longest wall edges to follow and check). Last, a street as an independent
// photo-realistic renderer draws it, at the tests' picture size and twice as wide.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "roofdetect/AutoRoof.h"
#include "roofdetect/RoofDetector.h"
#include "roofdetect/WallEdge.h"
#include "tests/roofdetect/Blur.h"
#include "tests/roofdetect/RealisticScenes.h"
#include "tests/roofdetect/RoofPictures.h"
#include "tests/scene/SceneRender.h"

namespace {

const QImage& Picture()
{
    static const QImage picture = [] {
        roofpictures::Scene scene;
        scene.roofNoise = 4;
        // Walls as the camera of the benchmark's altitudes (589, 134) sees them.
        const PhotoPoint nadir = roofdetect::NadirInPhoto(*SetUpCamera(589, 134, scene.width).camera);
        scene.nadir = QPointF(nadir.x, nadir.y);
        scene.buildings.push_back(roofpictures::Building{QPolygonF({{-60, 70}, {90, 40}, {70, -60}, {-80, -30}}), 40, 210, 160});
        return roofpictures::Render(scene);
    }();
    return picture;
}

void BM_GreyPictureFromImage(benchmark::State& state)
{
    for (auto _ : state) {
        roofdetect::GreyPicture grey(Picture());
        benchmark::DoNotOptimize(grey);
    }
}
BENCHMARK(BM_GreyPictureFromImage)->Unit(benchmark::kMillisecond);

void BM_PhotoGrayPeak(benchmark::State& state)
{
    const roofdetect::GreyPicture grey(Picture());
    for (auto _ : state) {
        benchmark::DoNotOptimize(roofdetect::GetPhotoGrayPeak(grey));
    }
}
BENCHMARK(BM_PhotoGrayPeak)->Unit(benchmark::kMillisecond);

void BM_DetectRoof(benchmark::State& state)
{
    const roofdetect::GreyPicture grey(Picture());
    for (auto _ : state) {
        const roofdetect::RoofDetection d = roofdetect::DetectRoof(grey, 0, 5);
        if (d.polygon.size() != 5) {
            state.SkipWithError("the roof was not found");
            break;
        }
        benchmark::DoNotOptimize(d.polygon.data());
    }
}
BENCHMARK(BM_DetectRoof)->Unit(benchmark::kMillisecond);

void BM_DetectRoofAndWall(benchmark::State& state)
{
    const roofdetect::GreyPicture grey(Picture());
    SetPhotoPictureWidth(static_cast<float>(grey.width()));
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllDataBuildingData();
        state.ResumeTiming();
        const roofdetect::AutoRoofResult r = roofdetect::DetectRoofAndWall(grey, 0, 5, 589, 134);
        if (!r.wall) {
            state.SkipWithError("the wall was not found");
            break;
        }
        benchmark::DoNotOptimize(r.height);
    }
}
BENCHMARK(BM_DetectRoofAndWall)->Unit(benchmark::kMillisecond);

// A rendered scene and the photo point double-clicked on its first building.
struct RenderedScene {
    QImage picture;
    QPointF click;
    double plan = 0;
    double oblique = 150;
};

QPointF RoofMiddle(const testscene::ViewCamera& camera, const testscene::Building& b)
{
    QPointF mean;
    const std::vector<QPointF> corners = testscene::RoofCorners(camera, b);
    for (const QPointF& p : corners) mean += p / double(corners.size());
    return testscene::WholePixel(camera, mean);
}

// `widths` times the tests' picture width, of the same view: the same building over as many
// times the pixels each way.
RenderedScene Rendered(double tilt, bool spiky, testscene::Style style = {}, double blur = 0.0, int widths = 1)
{
    const QSize size(788 * widths, 678 * widths);
    const auto camera = testscene::ViewCamera::FromTilt(tilt, 150, size);
    const double height = spiky ? 15.0 : 40.0;
    const auto ground = camera.OnLevel((spiky ? QPointF(-150, 40) : QPointF(190, -120)) * widths, height);
    const double scale = camera.range() / 300.0;
    const double w = spiky ? 16 : 15 * scale, d = spiky ? 10 : 10 * scale;
    std::vector<testscene::Building> buildings{
        {testscene::Placed({ground->x, ground->y}, {{-w, -d}, {w, -d}, {w, d}, {-w, d}}, spiky ? 15 : 45), height, 212}};
    std::vector<testscene::Spike> spikes;
    if (spiky) {
        // Plates of about 1 x 1.5 m every few metres along the sides, as in the tests.
        const std::vector<QPointF>& f = buildings[0].footprint;
        for (std::size_t i = 0; i < f.size(); ++i) {
            const QPointF a = f[i], e = f[(i + 1) % f.size()] - f[i];
            const double length = std::hypot(e.x(), e.y());
            const QPointF along = e / length, out(along.y(), -along.x());
            for (double u = 2.5; u + 1.0 < length - 1.5; u += 3.5 + std::fmod(u, 2.0)) {
                const QPointF base = a + along * u;
                spikes.push_back({0, {base - out * 1.0, base + along * 1.0 - out * 1.0, base + along * 0.6 + out * 1.5, base + out * 1.2}});
            }
        }
    }
    style.roofNoise = std::max(style.roofNoise, 2);
    return {roofpictures::GaussianBlurred(testscene::Render(camera, buildings, style, spikes), blur), RoofMiddle(camera, buildings[0]),
            testscene::ViewCamera::PlanAltitudeFor(tilt, 150)};
}

void DoubleClickRendered(benchmark::State& state, const RenderedScene& scene)
{
    const roofdetect::GreyPicture grey(scene.picture);
    SetPhotoPictureWidth(static_cast<float>(grey.width()));
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllDataBuildingData();
        state.ResumeTiming();
        const roofdetect::AutoRoofResult r = roofdetect::DetectRoofAndWall(grey, scene.click.x(), scene.click.y(), scene.plan, scene.oblique);
        if (r.outcome != roofdetect::AutoRoofOutcome::Detected) {
            state.SkipWithError("the roof was not found");
            break;
        }
        benchmark::DoNotOptimize(r.height);
    }
}

void BM_DetectRoofAndWallSpikyRoof(benchmark::State& state)
{
    static const RenderedScene scene = Rendered(33.0, true);
    DoubleClickRendered(state, scene);
}
BENCHMARK(BM_DetectRoofAndWallSpikyRoof)->Unit(benchmark::kMillisecond);

void BM_DetectRoofAndWallTallTurned(benchmark::State& state)
{
    static const RenderedScene scene = Rendered(10.0, false);
    DoubleClickRendered(state, scene);
}
BENCHMARK(BM_DetectRoofAndWallTallTurned)->Unit(benchmark::kMillisecond);

// The same tall box on a picture twice as wide, of the same view: the analysis window and the
// roof four times the pixels.
void BM_DetectRoofAndWallTallTurnedTwiceTheWidth(benchmark::State& state)
{
    static const RenderedScene scene = Rendered(10.0, false, {}, 0.0, 2);
    DoubleClickRendered(state, scene);
}
BENCHMARK(BM_DetectRoofAndWallTallTurnedTwiceTheWidth)->Unit(benchmark::kMillisecond);

// The same tall box as a photograph shows it: walls of +-2 levels of grain with rows of windows,
// roofs of +-5 with stains of +-3, blurred by 0.7 px.
testscene::Style PhotographLook()
{
    testscene::Style style;
    style.wallNoise = 2;
    style.windowShade = 0.55;
    style.roofNoise = 5;
    style.roofStains = 3;
    return style;
}

void BM_DetectRoofAndWallPhotographLook(benchmark::State& state)
{
    static const RenderedScene scene = Rendered(20.0, false, PhotographLook(), 0.7);
    DoubleClickRendered(state, scene);
}
BENCHMARK(BM_DetectRoofAndWallPhotographLook)->Unit(benchmark::kMillisecond);

// That photograph twice as wide, of the same view, blurred by as many pixels.
void BM_DetectRoofAndWallPhotographLookTwiceTheWidth(benchmark::State& state)
{
    static const RenderedScene scene = Rendered(20.0, false, PhotographLook(), 0.7, 2);
    DoubleClickRendered(state, scene);
}
BENCHMARK(BM_DetectRoofAndWallPhotographLookTwiceTheWidth)->Unit(benchmark::kMillisecond);

// A large low roof behind a taller building whose roof, 3 levels darker, touches it in the picture
// (tilt 25): the two are found as one roof, and every candidate corner of the nearer building is
// checked along a way through the roof from a click at the farther roof's far side, the longest
// way a click on such roofs takes.
RenderedScene TouchingRoofs()
{
    const QSize size(788, 678);
    const double tilt = 25.0;
    const auto camera = testscene::ViewCamera::FromTilt(tilt, 150, size);
    const double scale = camera.range() / 300.0;
    const double farHeight = 12.0, nearHeight = 36.0, farHalf = 40 * scale, depth = 45 * scale;
    const auto g = camera.OnLevel(QPointF(0, 40), farHeight);
    const QPointF c(g->x, g->y);
    const double front = c.y() - depth / 2, back = c.y() + depth / 2;
    std::vector<testscene::Building> buildings{
        {{{c.x() - farHalf, front}, {c.x() + farHalf, front}, {c.x() + farHalf, back}, {c.x() - farHalf, back}}, farHeight, 212},
        {{{c.x() - farHalf * 0.6, front - 14 * scale}, {c.x() + farHalf * 0.9, front - 14 * scale}, {c.x() + farHalf * 0.9, front},
          {c.x() - farHalf * 0.6, front}},
         nearHeight, 209}};
    testscene::Style style;
    style.roofNoise = 2;
    const auto far = camera.Photo({c.x() - farHalf * 0.8, back - depth * 0.1, farHeight});
    return {testscene::Render(camera, buildings, style, {}), testscene::WholePixel(camera, *far), testscene::ViewCamera::PlanAltitudeFor(tilt, 150)};
}

void BM_DetectRoofAndWallTouchingRoofs(benchmark::State& state)
{
    static const RenderedScene scene = TouchingRoofs();
    DoubleClickRendered(state, scene);
}
BENCHMARK(BM_DetectRoofAndWallTouchingRoofs)->Unit(benchmark::kMillisecond);

// Street pictures as POV-Ray renders them (tests/data/rendered): soft cast shadows, sky light,
// parapets, windows, ledges, balconies, roof fittings, cars and trees. Each iteration
// double-clicks the next of the street's four buildings, so the time is a double-click's mean.
void DoubleClickRealistic(benchmark::State& state, const std::string& set, std::size_t index, realistic::Look look)
{
    const streets::Street s = realistic::Dressed(realistic::Set(set)[index], look);
    const QImage picture(QString(GPSPLAN_TEST_DATA_DIR) + "/rendered/" + QString::fromStdString(realistic::FileName(set, index, look)));
    if (picture.isNull()) {
        state.SkipWithError("the rendered picture is missing");
        return;
    }
    const roofdetect::GreyPicture grey(picture);
    SetPhotoPictureWidth(static_cast<float>(grey.width()));
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAllDataBuildingData();
        const QPointF click = testscene::WholePixel(s.camera, s.clicks[next++ % s.clicks.size()]);
        state.ResumeTiming();
        const roofdetect::AutoRoofResult r = roofdetect::DetectRoofAndWall(grey, click.x(), click.y(), s.plan, streets::kEyeAltitude);
        benchmark::DoNotOptimize(r.height);
    }
}

// A block street at tilt 39, 788 x 678, with materials, and only lit (soft shadows, sky light).
void BM_DetectRoofAndWallRealistic(benchmark::State& state) { DoubleClickRealistic(state, "blocks", 3, realistic::Look::Materials); }
BENCHMARK(BM_DetectRoofAndWallRealistic)->Unit(benchmark::kMillisecond);

void BM_DetectRoofAndWallRealisticLit(benchmark::State& state) { DoubleClickRealistic(state, "blocks", 3, realistic::Look::Lit); }
BENCHMARK(BM_DetectRoofAndWallRealisticLit)->Unit(benchmark::kMillisecond);

// The same street with materials at 1576 x 1356 (the same field of view).
void BM_DetectRoofAndWallRealisticWide(benchmark::State& state) { DoubleClickRealistic(state, "wide", 1, realistic::Look::Materials); }
BENCHMARK(BM_DetectRoofAndWallRealisticWide)->Unit(benchmark::kMillisecond);

}  // namespace
