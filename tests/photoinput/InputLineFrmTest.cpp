// The building input window driven offscreen: closing and the hand-over, pictures, the dial,
// the plan view and the height dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <deque>

#include "common/FakeMainWindowPort.h"
#include "common/FileNameTypist.h"
#include "common/MenuKeys.h"
#include "common/TitleBarClose.h"
#include "photoinput/ChangeHeightFrm.h"
#include "photoinput/InputLineFrm.h"
#include "photoinput/NorthDial.h"
#include "photoinput/PhotoModel.h"
#include "photoinput/SampleData.h"
#include "planview/PlanDrawing.h"
#include "planview/PlanView.h"
#include "judge/Meshes.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/PictureSurface.h"
#include "site/MapView.h"
#include "site/RunState.h"

namespace {

using platform::MessageAnswer;

// Each test gets an empty temporary start folder with a Sample1 subfolder (where the working file
// TempData1.dat goes), scripted message answers, file dialogs that are counted and cancelled, and
// a site model of two roofs captured before the window opens.
class InputLineFrmTest : public ::testing::Test {
protected:
    // Also called again by the table-driven tests at the start of each row; it resets the site
    // model, the scale settings and both answerers, but not port.calls, messages or fileDialogs,
    // which those tests clear themselves.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // mkpath does nothing when the folder is already there, so a repeated SetUp is harmless;
        // the working-file test replaces this folder with a plain file.
        QDir(folder.path()).mkpath(QStringLiteral("Sample1"));
        SetStartDir(folder.path());
        // The close table expects gBillDataSTS to read -1 after a hand-over and to stay at this 0
        // otherwise.
        SetBillDataSTS(0);
        SetMapScaleTable();
        SetMapScaleIndex(20);
        // Every text is recorded; answers are taken from the front of `answers` in the order the
        // questions come, and once the queue is empty each question gets Ok.
        platform::SetMessageAnswerer([this](const QString& text, platform::MessageButtons) {
            messages << text;
            if (answers.empty()) return MessageAnswer::Ok;
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
        // A count above zero is what the close table reads as "the save dialog came up"; returning
        // an empty name cancels the save.
        platform::SetFileDialogAnswerer([this](platform::FileDialogKind, const platform::FileDialogOptions&) {
            ++fileDialogs;
            return QString();  // cancelled
        });
        // The site's own buildings: two squares.
        ClearTopAreaModel();
        // Each outline ends on its first point again, so the closing point is stored along with
        // the corners.
        const TopAreaPoint a[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        const TopAreaPoint b[] = {{20, 0}, {30, 0}, {30, 10}, {20, 0}};
        AppendTopArea(a, 12.0f);
        AppendTopArea(b, 7.0f);
        // Taken after both roofs are appended; SiteRestored compares the model against this
        // snapshot.
        site = CaptureTopAreaModel();
    }
    // The QPointer is null once the window has been deleted, and deleting null does nothing, so
    // tests whose close already deleted the window need no special case.
    void TearDown() override
    {
        delete window.data();
        // Both answerers are emptied so that no lambda holding this fixture outlives it.
        platform::SetMessageAnswerer({});
        platform::SetFileDialogAnswerer({});
    }

    // The window gets no parent and talks to the main window only through the fake port, whose
    // calls the tests read.
    InputLineFrm* Open()
    {
        window = new InputLineFrm(nullptr, &port);
        window->show();
        return window;
    }
    // Lets a closed window be deleted.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Only these five fields are compared; anything else in the snapshot may differ.
    bool SiteRestored() const
    {
        const TopAreaSnapshot now = CaptureTopAreaModel();
        return now.areas == site.areas && now.points == site.points && now.northX == site.northX &&
               now.height == site.height && now.startNum == site.startNum;
    }
    // Needs both the port entry made with -1 and six roofs, the count of sample set 2; a window
    // holding sample set 1 (seven roofs) never counts as handed over here.
    bool HandedOver() const { return port.calls.contains(QStringLiteral("ShowInputBillTopArea -1")) && gEachTopAreaNumber == 6; }

    QTemporaryDir folder;
    testutil::FakeMainWindowPort port;
    // Turns null when the window is deleted, including the deferred delete after a close.
    QPointer<InputLineFrm> window;
    QStringList messages;
    std::deque<MessageAnswer> answers;
    int fileDialogs = 0;
    TopAreaSnapshot site;
};

// Saved as JPEG whatever the name ends with, so a name such as "site.bmp.txt" still holds JPEG
// data; the result of save is not checked and the path is returned either way.
QString WriteJpeg(const QTemporaryDir& folder, const QString& name, QColor color, QSize size = QSize(200, 100))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = folder.filePath(name);
    picture.save(path, "JPG");
    return path;
}

// A newly opened window starts with no roofs, shows the oblique picture rather than the plan, and
// has its first slope/flat button checked.
TEST_F(InputLineFrmTest, OpeningEmptiesTheSharedRecords)
{
    Open();
    EXPECT_EQ(gEachTopAreaNumber, 0);
    EXPECT_FALSE(window->planShown());
    EXPECT_TRUE(window->SlopeOrFlatRbn[0]->isChecked());
}

// The close button and the title bar's close (a close from the window system) do one thing: the
// plan is handed over, after the save question when there are edits, also on a sample. Only the
// program's own close (when it ends) closes without a hand-over.
TEST_F(InputLineFrmTest, CloseDecisionTable)
{
    // Button clicks CloseCmd, TitleBar sends a close through the window system, Program calls
    // close() directly.
    enum How { Button, TitleBar, Program };
    struct Row {
        const char* name;
        How how;
        bool changed;
        std::deque<MessageAnswer> answers;
        // asked: the save question was shown; saveDialog: a file dialog was opened; open: the
        // window is still visible afterwards.
        bool asked, saveDialog, handedOver, open;
        int billDataSTS;
    };
    // A sample set as loaded holds no edits of the user's; once changed, the work is the user's
    // like any other.
    const Row rows[] = {
        {"button, unchanged", Button, false, {}, false, false, true, false, -1},
        {"button, changed, OK", Button, true, {MessageAnswer::Ok}, true, true, false, true, 0},
        {"button, changed, Cancel", Button, true, {MessageAnswer::Cancel}, true, false, true, false, -1},
        {"title bar, unchanged", TitleBar, false, {}, false, false, true, false, -1},
        {"title bar, changed, OK", TitleBar, true, {MessageAnswer::Ok}, true, true, false, true, 0},
        {"title bar, changed, Cancel", TitleBar, true, {MessageAnswer::Cancel}, true, false, true, false, -1},
        {"program, changed, Cancel", Program, true, {MessageAnswer::Cancel}, true, false, false, false, 0},
        {"program, unchanged", Program, false, {}, false, false, false, false, 0},
        {"program, changed, OK", Program, true, {MessageAnswer::Ok}, true, true, false, true, 0},
    };
    // One fixture serves all nine rows, so each row reruns SetUp and clears the records that SetUp
    // does not touch.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        port.calls.clear();
        messages.clear();
        fileDialogs = 0;
        Open();
        // Every row starts from the same six roofs of sample set 2; setUnsavedEdits alone then
        // decides whether the window counts as changed.
        window->LoadSample2DataMenu_Click();
        window->setUnsavedEdits(r.changed);
        // Copied so that each row's answers are consumed from a fresh queue.
        answers = r.answers;
        if (r.how == Button) {
            QTest::mouseClick(window->CloseCmd, Qt::LeftButton);
        } else if (r.how == TitleBar) {
            testutil::CloseFromTitleBar(window);
        } else {
            window->close();
        }
        // A deleted window counts as closed, since the QPointer is then null.
        const bool open = !window.isNull() && window->isVisible();
        EXPECT_EQ(messages.contains(QStringLiteral("変更を保存しますか？")), r.asked);
        EXPECT_EQ(fileDialogs > 0, r.saveDialog);
        EXPECT_EQ(HandedOver(), r.handedOver);
        EXPECT_EQ(open, r.open);
        EXPECT_EQ(gBillDataSTS, r.billDataSTS);
        // A window that closed without a hand-over must have put the site's own two roofs back
        // into the shared model.
        if (!open && !r.handedOver) {
            EXPECT_TRUE(SiteRestored()) << "the site keeps its buildings";
        }
        if (r.handedOver) {
            // A hand-over writes the working file into the Sample1 folder and leaves gFixDataSTS
            // at 0.
            EXPECT_TRUE(QFile::exists(DataPath("Sample1", "TempData1.dat")));
            EXPECT_EQ(gFixDataSTS, 0);
        }
        // The deferred delete runs first, so a window that closed is gone and the following delete
        // gets null; a window still open is deleted here before the next row opens another.
        Settle();
        delete window.data();
    }
}

// Altitudes that give no plan keep the window open with the work, whichever way it is closed.
TEST_F(InputLineFrmTest, RefusedAltitudesKeepTheWindowOpenAndHandNothingOver)
{
    // Both ways of closing are checked against the same refused state.
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "close button");
        SetUp();
        messages.clear();
        Open();
        window->LoadSample2DataMenu_Click();
        window->setUnsavedEdits(true);
        // Sample set 2's flat altitude is 598, so 590 / 598 ≈ 0.99, well over the 0.9 allowed.
        window->IncliHeightmTxt->setText(QStringLiteral("590"));  // ratio above 0.9
        if (titleBar) {
            testutil::CloseFromTitleBar(window);
        } else {
            QTest::mouseClick(window->CloseCmd, Qt::LeftButton);
        }
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->handedOver());
        // The altitude message comes instead of the save question: the check runs before the
        // window asks about saving.
        EXPECT_TRUE(messages.contains(QStringLiteral("傾斜画像の高度は平面画像の90％以下でなければなりません。")));
        EXPECT_FALSE(messages.contains(QStringLiteral("変更を保存しますか？")));
        EXPECT_FALSE(window->planShown());
        // The second slope/flat button stays unchecked, matching the plan not being shown.
        EXPECT_FALSE(window->SlopeOrFlatRbn[1]->isChecked());
        EXPECT_EQ(gEachTopAreaNumber, 6) << "the work is kept";
        delete window.data();
    }
}

// The plan's zoom step is turned into the map's by taking 10 off and stopping at 0: 34 gives 24,
// 40 gives 30, and both 10 and 5 give 0.
TEST_F(InputLineFrmTest, HandOverZoomStepStaysOnTheMapsTable)
{
    struct Row { int planStep, mapStep; };
    for (const Row& r : {Row{34, 24}, Row{10, 0}, Row{5, 0}, Row{40, 30}}) {
        SetUp();
        port.calls.clear();
        Open();
        window->LoadSample2DataMenu_Click();
        // Button 1 shows the plan, whose zoom step is the one handed over.
        window->PressViewButton(1);
        ASSERT_TRUE(window->planShown());
        SetFlatScaleIndex(r.planStep);  // as the zoom clicks leave it
        // The sample is unchanged, so the close asks nothing and hands over at once.
        window->CloseCmd_Click();
        EXPECT_EQ(gMapScaleIndex, r.mapStep) << r.planStep;
        // The map's rate is the table's entry at the new step, not a value kept from before.
        EXPECT_FLOAT_EQ(gMapScaleRate, gMapScaleRateTable[r.mapStep]) << r.planStep;
        // The closed window is deleted here, so the next row's SetUp and Open start without it.
        Settle();
    }
}

TEST_F(InputLineFrmTest, HandOverTurnsThePlanNorthUpAndTheNextOpeningRestoresIt)
{
    Open();
    window->LoadSampleDataMenu_Click();
    window->PressViewButton(1);
    // The first roof point's plan position before the north angle is applied.
    const float planX = gFlatTopAreaX[0], planY = gFlatTopAreaY[0];
    window->AzimusTxt->setText(QStringLiteral("90"));
    // Key code 13 is Return, which applies the typed angle.
    window->AzimusTxt_KeyDown(13);
    window->CloseCmd_Click();
    // Sample set 1 has seven roofs, which HandedOver (built for six) never accepts, so the seven
    // roofs are accepted in its place.
    ASSERT_TRUE(HandedOver() || gEachTopAreaNumber == 7);
    // Turned counter-clockwise by 90 degrees: (x, y) -> (-y, x).
    EXPECT_NEAR(gNorthTopAreaX[0], -planY, 1e-3);
    EXPECT_NEAR(gNorthTopAreaY[0], planX, 1e-3);
    EXPECT_EQ(gBillDataSTS, -1);
    Settle();
    // The second opening reads the working file back: seven roofs, the plan view, and the angle 90
    // in its box.
    Open();
    EXPECT_EQ(gEachTopAreaNumber, 7);
    EXPECT_TRUE(window->planShown()) << "opens on the plan of the restored buildings";
    EXPECT_EQ(window->AzimusTxt->text(), QStringLiteral("90"));
}

TEST_F(InputLineFrmTest, TheWorkingFileKeepsThePictureWidthOfTheRoofs)
{
    Open();
    // The 900 × 700 picture is opened before the sample so that the picture width in use is 900.
    ASSERT_TRUE(window->OpenPhotoFile(WriteJpeg(folder, QStringLiteral("wide.jpg"), Qt::gray, QSize(900, 700))));
    window->LoadSample2DataMenu_Click();
    window->PressViewButton(1);
    ASSERT_TRUE(window->planShown());
    const float planX = gFlatTopAreaX[3];
    window->CloseCmd_Click();
    QFile file(DataPath("Sample1", "TempData1.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first line is skipped; the second starts with the height and the width, 700 then 900.
    file.readLine();
    EXPECT_TRUE(file.readLine().startsWith("700,900,")) << "line 2: the picture's height and width";
    Settle();
    // A different width is set so that the 900 after reopening can only come from the working
    // file.
    SetPhotoPictureWidth(785.0f);  // as a later picture elsewhere would leave it
    Open();
    EXPECT_FLOAT_EQ(gPhotoPictureWidth, 900.0f);
    EXPECT_FLOAT_EQ(gFlatTopAreaX[3], planX) << "the same plan as before the hand-over";
}

// A plain file named Sample1 takes the folder's place, so the working file cannot be created
// inside it.
TEST_F(InputLineFrmTest, AFailingWorkingFileWriteIsReported)
{
    QDir(folder.path()).rmdir(QStringLiteral("Sample1"));
    QFile blocker(folder.filePath(QStringLiteral("Sample1")));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Open();
    window->LoadSample2DataMenu_Click();
    window->CloseCmd_Click();
    EXPECT_TRUE(HandedOver()) << "the hand-over completes";
    ASSERT_FALSE(messages.isEmpty());
    // The message that names the working file is the last one shown.
    EXPECT_TRUE(messages.last().contains(QStringLiteral("TempData1.dat")));
}

// A model the working file cannot hold (a typed height past the file's limit) is handed over
// with a message, and no earlier working file is left to bring back an older model.
TEST_F(InputLineFrmTest, AModelTheWorkingFileCannotHoldLeavesNoOlderWorkingFile)
{
    // A first hand-over leaves a working file for the second pass to deal with.
    Open();
    window->LoadSample2DataMenu_Click();
    window->CloseCmd_Click();
    Settle();
    ASSERT_TRUE(QFile::exists(DataPath("Sample1", "TempData1.dat")));
    // SetUp runs again to restore the site and the answerers; the first window was already deleted
    // by Settle, so Open simply replaces the QPointer.
    SetUp();
    Open();
    window->LoadSample2DataMenu_Click();
    gWallEdgeNumber = 0;
    // Roof 0 gets a height far past what the working file holds.
    SetTopAreaHeight(0, 99999.0f);
    messages.clear();
    window->CloseCmd_Click();
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the hand-over completes";
    // Exactly one message: the height one, with no save question or other report.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("屋根の高さが範囲外です。"))) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(DataPath("Sample1", "TempData1.dat")));
}

TEST_F(InputLineFrmTest, StopCancelsTheToolOnlyAndKeepsTheUnsavedEdits)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->setUnsavedEdits(true);
    // Tool 4 is chosen first so that there is a tool for Stop to cancel.
    window->SelectInputMode(4);
    window->StopDrawLineMenu->trigger();
    EXPECT_EQ(window->editor().tool(), 0);
    EXPECT_EQ(window->selectedRoof(), -1);
    EXPECT_TRUE(window->hasUnsavedEdits());
    // Cancel answers the save question, so no save dialog is needed for the close to go on.
    answers = {MessageAnswer::Cancel};
    window->close();
    EXPECT_TRUE(messages.contains(QStringLiteral("変更を保存しますか？"))) << "closing still asks";
}

// A picture is taken for what it holds, whatever its name's ending or its case.
TEST_F(InputLineFrmTest, PictureFilesByWhatTheyHold)
{
    Open();
    struct Row { const char* name; bool taken; };
    // All four hold JPEG data, so each is taken whatever the ending or its case.
    for (const Row& r : {Row{"site.bmp.txt", true}, Row{"site.JPG", true}, Row{"site.jpeg", true}, Row{"site.Jpg", true}}) {
        const QString path = WriteJpeg(folder, QString::fromLatin1(r.name), Qt::gray);
        EXPECT_EQ(window->OpenPhotoFile(path), r.taken) << r.name;
    }
    // The title comes from the last picture opened and keeps the name's case as given.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("３D写真/site.Jpg"));
    EXPECT_EQ(window->PhotoPic->size(), QSize(200, 100));
    EXPECT_FLOAT_EQ(gPhotoPictureWidth, 200.0f);
    // The upper right corner is (W/2, H/2) in photo coordinates.
    EXPECT_NEAR(window->PhotoPic->toUser(QPointF(200, 0)).x(), 100.0, 1e-9);
    EXPECT_NEAR(window->PhotoPic->toUser(QPointF(200, 0)).y(), 50.0, 1e-9);
}

TEST_F(InputLineFrmTest, APictureThatCannotBeDecodedChangesNothing)
{
    Open();
    window->LoadSample2DataMenu_Click();
    const QString title = window->windowTitle();
    QFile broken(folder.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The file ends in .jpg but holds text, so decoding fails and the call answers false.
    EXPECT_FALSE(window->OpenPhotoFile(broken.fileName()));
    EXPECT_EQ(gEachTopAreaNumber, 6);
    EXPECT_EQ(window->windowTitle(), title);
    // Exactly one message, explaining the refusal; the roofs and the title stay as they were.
    EXPECT_EQ(messages.size(), 1) << "said why";
}

TEST_F(InputLineFrmTest, ANewPictureOverUnsavedEditsAsksAndStartsAfresh)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->setUnsavedEdits(true);
    // A north angle of 45 is applied so that the reset can be seen bringing it back to 0.
    window->AzimusTxt->setText(QStringLiteral("45"));
    window->AzimusTxt_KeyDown(13);
    // Hiding the picture changes the button's caption; a new picture must change it back.
    window->ClearPhotoCmd_Click();
    ASSERT_EQ(window->ClearPhotoCmd->text(), QStringLiteral("戻す"));
    const QString path = WriteJpeg(folder, QStringLiteral("site.jpg"), Qt::darkGreen);
    // Cancel to the question about the unsaved edits refuses the picture and keeps the roofs.
    answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(window->OpenPhotoFile(path));
    EXPECT_EQ(gEachTopAreaNumber, 6) << "Cancel keeps the edits";
    answers = {MessageAnswer::Ok};
    EXPECT_TRUE(window->OpenPhotoFile(path));
    EXPECT_EQ(gEachTopAreaNumber, 0);
    EXPECT_FALSE(window->hasUnsavedEdits());
    EXPECT_FLOAT_EQ(gNorthAngle, 0.0f);
    EXPECT_EQ(window->AzimusTxt->text(), QStringLiteral("0")) << "the dial follows the reset north";
    // At north 0 the dial's anchor sits straight up at 90 dial units.
    EXPECT_NEAR(window->AzimusPic->anchor().y(), 90.0, 1e-9);
    EXPECT_EQ(window->ClearPhotoCmd->text(), QStringLiteral("画像消去"));
    EXPECT_TRUE(window->pictureShown());
}

TEST_F(InputLineFrmTest, ResetAllAsksOverUnsavedEdits)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->setUnsavedEdits(true);
    answers = {MessageAnswer::Cancel};
    // The first click meets Cancel and changes nothing; the second meets Ok and empties
    // everything.
    QTest::mouseClick(window->ResetDataCmd, Qt::LeftButton);
    EXPECT_EQ(gEachTopAreaNumber, 6);
    answers = {MessageAnswer::Ok};
    QTest::mouseClick(window->ResetDataCmd, Qt::LeftButton);
    EXPECT_EQ(gEachTopAreaNumber, 0);
    EXPECT_FALSE(window->hasUnsavedEdits());
    // The data file name goes back to the bare pattern, so no earlier file is kept as the current
    // one.
    EXPECT_EQ(window->dataFileName(), QStringLiteral("*.dat"));
}

TEST_F(InputLineFrmTest, OverlayOnTheSamplePicture)
{
    Open();
    window->LoadSamplePhotoMenu_Click();
    window->LoadSampleDataMenu_Click();
    // The sample picture is 785 × 678 pixels.
    EXPECT_EQ(window->PhotoPic->size(), QSize(785, 678));
    // The picture is taller than 657, so it is placed (657 - 678) / 2 = -10 pixels up; C++
    // division truncates -21 / 2 to -10.
    EXPECT_EQ(window->PhotoPic->y(), (657 - 678) / 2);
    // Both points are in photo coordinates: one on a traced roof line and one on a wall line.
    EXPECT_EQ(window->PhotoPic->pointColor({83, 122}), kRoofLineColor);
    EXPECT_EQ(window->PhotoPic->pointColor({79.5, 96}), kWallLineColor);
    // Away from the overlay the picture shows.
    const QPointF pixel = window->PhotoPic->toPixel({-380, -300});
    EXPECT_EQ(window->PhotoPic->pointColor({-380, -300}), window->picture().pixelColor(pixel.toPoint()));
    // Hidden and back.
    window->ClearPhotoCmd_Click();
    EXPECT_EQ(window->PhotoPic->pointColor({-380, -300}), QColor(Qt::white));
    EXPECT_EQ(window->PhotoPic->pointColor({83, 122}), kRoofLineColor);
    window->ClearPhotoCmd_Click();
    EXPECT_EQ(window->PhotoPic->pointColor({-380, -300}), window->picture().pixelColor(pixel.toPoint()));
}

TEST_F(InputLineFrmTest, BackFromThePlanRestoresThePictureAndPhotoCoordinates)
{
    Open();
    window->LoadSamplePhotoMenu_Click();
    window->LoadSampleDataMenu_Click();
    // The oblique view's scale origin, recorded so that its restoring can be checked.
    const double left = window->PhotoPic->scaleLeft(), top = window->PhotoPic->scaleTop();
    window->DispFlatMapMenu->trigger();
    ASSERT_TRUE(window->planShown());
    // The plan is drawn 657 pixels high with its left edge at -380.
    EXPECT_EQ(window->PhotoPic->size(), QSize(785, 657));
    EXPECT_DOUBLE_EQ(window->PhotoPic->scaleLeft(), -380.0);
    window->DispSlopeMapMenu->trigger();
    EXPECT_FALSE(window->planShown());
    EXPECT_EQ(window->PhotoPic->size(), QSize(785, 678));
    EXPECT_DOUBLE_EQ(window->PhotoPic->scaleLeft(), left);
    EXPECT_DOUBLE_EQ(window->PhotoPic->scaleTop(), top);
    const QPointF pixel = window->PhotoPic->toPixel({-380, -300});
    // After coming back, the same point shows the picture's pixel again, so the mapping and the
    // picture are both restored.
    EXPECT_EQ(window->PhotoPic->pointColor({-380, -300}), window->picture().pixelColor(pixel.toPoint()));
    EXPECT_EQ(window->PhotoPic->pointColor({83, 122}), kRoofLineColor);
}

// The event's own button is always the left one; `buttons` gives the held buttons, which is none
// on release; the global position is mapped from the widget.
void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Dragging from the anchor at north 0, (0, 90), to (50, 50) points 45 degrees away; the anchor
// snaps back onto the 90-unit circle at 90 · cos 45° ≈ 63.64.
TEST_F(InputLineFrmTest, DraggedMarkerSnapsAndTurnsThePlan)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->PressViewButton(1);
    const QPointF before = window->planFrame().toCanvas(gFlatTopAreaX[0], gFlatTopAreaY[0]);
    // The first roof point shows the plan's roof colour before the turn, so its colour can be
    // checked again after it moves.
    EXPECT_EQ(window->PhotoPic->pointColor(before), kPlanRoofColor);
    NorthDial* dial = window->AzimusPic;
    SendMouse(dial, QEvent::MouseButtonPress, NorthDial::toPixel({0, 90}), Qt::LeftButton);
    SendMouse(dial, QEvent::MouseMove, NorthDial::toPixel({25, 60}), Qt::LeftButton);
    SendMouse(dial, QEvent::MouseMove, NorthDial::toPixel({50, 50}), Qt::LeftButton);
    SendMouse(dial, QEvent::MouseButtonRelease, NorthDial::toPixel({50, 50}), Qt::NoButton);
    EXPECT_EQ(window->AzimusTxt->text(), QStringLiteral("45"));
    EXPECT_FLOAT_EQ(gNorthAngle, 45.0f);
    EXPECT_NEAR(dial->anchor().x(), 63.64, 0.01);
    // The marker is drawn at the snapped anchor, not where it was dropped.
    const QImage shown = dial->grab().toImage();
    // The same offset is taken from the snapped anchor and from the drop point; the marker's red
    // must show only at the former.
    const QPointF tip = NorthDial::toPixel({63.64, 63.64}) - QPointF(4, -4);
    EXPECT_EQ(shown.pixelColor(tip.toPoint()), QColor(220, 30, 30));
    const QPointF dropped = NorthDial::toPixel({50, 50}) - QPointF(4, -4);
    EXPECT_NE(shown.pixelColor(dropped.toPoint()), QColor(220, 30, 30));
    // The plan is drawn again north-up: roof 0's first vertex turned by 45 degrees, the mark in
    // the upper left.
    const QPointF turned = window->planFrame().toCanvas(gFlatTopAreaX[0], gFlatTopAreaY[0]);
    // After the turn the first vertex has moved more than 20 canvas units.
    EXPECT_GT(std::hypot(turned.x() - before.x(), turned.y() - before.y()), 20.0);
    EXPECT_EQ(window->PhotoPic->pointColor(turned), kPlanRoofColor);
    // The north mark is drawn at (-330, 200) in the picture's coordinates.
    EXPECT_EQ(window->PhotoPic->pointColor({-330, 200}), kNorthMarkColor);
}

TEST_F(InputLineFrmTest, PlanSelectionAndTheHeightDialog)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->PressViewButton(1);
    ASSERT_TRUE(window->planShown());
    // With no roof selected the menu entry is disabled, and calling its handler directly opens no
    // dialog either.
    EXPECT_FALSE(window->ChangeBillHeightMenu->isEnabled());
    window->ChangeBillHeightMenu_Click();
    EXPECT_EQ(window->findChild<ChangeHeightFrm*>(), nullptr) << "no roof selected: nothing";
    // Double-click at the middle of roof 2's plan outline.
    double sx = 0, sy = 0;
    // The outline's last point repeats its first, so it is left out of the average of the corners.
    const int start = gEachTopAreaStartNum[2], count = gEachTopAreaPointNum[2] - 1;
    for (int k = start; k < start + count; ++k) {
        sx += gFlatTopAreaX[k];
        sy += gFlatTopAreaY[k];
    }
    // Plan units times planScale give the picture's coordinates, which toPixel then turns into a
    // widget pixel.
    const QPointF centre(sx / count * window->planScale(), sy / count * window->planScale());
    const QPoint pixel = window->PhotoPic->toPixel(centre).toPoint();
    // A single click, then the double click, as a user produces them.
    QTest::mouseClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, pixel);
    QTest::mouseDClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, pixel);
    ASSERT_EQ(window->selectedRoof(), 2);
    ASSERT_TRUE(window->ChangeBillHeightMenu->isEnabled());
    window->ChangeBillHeightMenu->trigger();
    ChangeHeightFrm* dialog = window->findChild<ChangeHeightFrm*>();
    ASSERT_NE(dialog, nullptr);
    // The dialog shows the roof's current height formatted as "###0.0".
    EXPECT_EQ(dialog->HeightTxt->text(), QString::fromStdString(platform::FormatFixed(gFlatTopHeight[2], "###0.0")));
    const float before = gFlatTopHeight[2];
    // A value too large, a negative one and letters are each refused by OK and leave the height
    // unchanged.
    for (const char* refused : {"501", "-1", "abc"}) {
        dialog->HeightTxt->setText(QString::fromLatin1(refused));
        dialog->OKCmd_Click();
        EXPECT_FLOAT_EQ(gFlatTopHeight[2], before) << refused;
    }
    // Guards the dialog so that its deletion after OK can be seen once the deferred deletes have
    // run.
    QPointer<ChangeHeightFrm> alive(dialog);
    dialog->HeightTxt->setText(QStringLiteral("42.5"));
    QTest::mouseClick(dialog->OKCmd, Qt::LeftButton);
    EXPECT_FLOAT_EQ(gFlatTopHeight[2], 42.5f);
    EXPECT_EQ(window->selectedRoof(), 2) << "redrawn with the roof highlighted";
    EXPECT_TRUE(window->hasUnsavedEdits());
    Settle();
    EXPECT_TRUE(alive.isNull());
}

// Tool 1 zooms: a left click steps in, a right press steps out, and the index stays between 0 and
// 40.
TEST_F(InputLineFrmTest, PlanZoomClicksStayWithinTheTable)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->PressViewButton(1);
    window->SelectInputMode(1);
    ASSERT_EQ(window->editor().tool(), 1);
    const int fitted = gFlatScaleIndex;
    QTest::mouseClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    // From the fitted step one click adds 1, but never beyond 40.
    EXPECT_EQ(gFlatScaleIndex, std::min(fitted + 1, 40));
    // Forty-five presses are more than the 40 steps, so the lower bound is reached from any start.
    for (int k = 0; k < 45; ++k) window->PhotoPic_MouseDown(Qt::RightButton, {0, 0});
    EXPECT_EQ(gFlatScaleIndex, 0);
    for (int k = 0; k < 45; ++k) window->PhotoPic_MouseDown(Qt::LeftButton, {0, 0});
    EXPECT_EQ(gFlatScaleIndex, 40);
}

TEST_F(InputLineFrmTest, MenuToolsRunTheAltitudeCheck)
{
    Open();
    // In a fresh window the altitudes do not pass the check, so each of these tools is refused
    // with one message and no tool is set.
    for (int tool : {2, 3, 7}) {
        messages.clear();
        window->InputModeMenu[tool]->trigger();
        EXPECT_EQ(window->editor().tool(), 0) << tool;
        EXPECT_EQ(messages.size(), 1) << tool;
    }
    // 134 / 589 ≈ 0.23, well under the 0.9 allowed, so the check passes and tool 3 is set.
    window->VerHeightmTxt->setText(QStringLiteral("589"));
    window->IncliHeightmTxt->setText(QStringLiteral("134"));
    window->InputModeMenu[3]->trigger();
    EXPECT_EQ(window->editor().tool(), 3);
}

TEST_F(InputLineFrmTest, AltitudeBoxEmptiedOnARefusedValue)
{
    Open();
    window->VerHeightmTxt->clear();
    // Typed key by key, so the box checks each keystroke; only the fourth digit makes the value
    // too large.
    QTest::keyClicks(window->VerHeightmTxt, QStringLiteral("1600"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("入力値が適切ではありません")}) << "refused at the fourth digit";
    EXPECT_TRUE(window->VerHeightmTxt->text().isEmpty());
}

// Letters are refused with the box's message, not read as 0 or as the number before them.
TEST_F(InputLineFrmTest, LettersInTheAltitudeAndAngleBoxesAreRefused)
{
    Open();
    for (QLineEdit* box : {window->VerHeightmTxt, window->IncliHeightmTxt}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        messages.clear();
        // "1.5e" could still go on as an exponent, so none of its keystrokes is refused.
        QTest::keyClicks(box, QStringLiteral("1.5e"));
        EXPECT_TRUE(messages.isEmpty()) << "the start of a number is no letter";
        box->clear();
        QTest::keyClicks(box, QStringLiteral("2x"));
        EXPECT_EQ(messages, QStringList{QStringLiteral("入力値が適切ではありません")});
        EXPECT_TRUE(box->text().isEmpty());
    }
    // The angle is first set to 90 so that the refused entries can be seen to leave it in place.
    window->PointImg_MouseUp(90.0);
    for (const char* typed : {"2x", "abc"}) {
        messages.clear();
        window->AzimusTxt->clear();
        QTest::keyClicks(window->AzimusTxt, QString::fromLatin1(typed));
        // The angle box is checked on Return, not on each key as the altitude boxes are.
        QTest::keyClick(window->AzimusTxt, Qt::Key_Return);
        EXPECT_EQ(messages, QStringList{QStringLiteral("入力値が適切ではありません")}) << typed;
        EXPECT_EQ(gNorthAngle, 90.0f) << "the angle in use stays";
        EXPECT_EQ(window->AzimusTxt->text(), QStringLiteral("90"));
    }
    messages.clear();
    window->AzimusTxt->clear();
    QTest::keyClicks(window->AzimusTxt, QStringLiteral("45"));
    QTest::keyClick(window->AzimusTxt, Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(gNorthAngle, 45.0f);
}

TEST_F(InputLineFrmTest, DataFilesSavedAndOpenedAgain)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->setUnsavedEdits(true);
    QString answer = folder.filePath(QStringLiteral("site.dat"));
    // The lambda holds `answer` by reference, so each later assignment to it changes what the next
    // dialog answers.
    platform::SetFileDialogAnswerer([&answer](platform::FileDialogKind, const platform::FileDialogOptions&) { return answer; });
    // Saving clears the edit flag and leaves the plan on screen.
    window->SaveDataMenu_Click();
    ASSERT_TRUE(QFile::exists(answer));
    EXPECT_FALSE(window->hasUnsavedEdits());
    EXPECT_TRUE(window->planShown()) << "saved from the plan";
    // The demonstration's own names are refused.
    answer = folder.filePath(QStringLiteral("LineData5.dat"));
    window->setUnsavedEdits(true);
    window->SaveDataMenu_Click();
    EXPECT_FALSE(QFile::exists(answer));
    // The refusal is reported and the file is not written.
    EXPECT_EQ(messages.last(), QStringLiteral("このデータは保存できません。"));
    EXPECT_TRUE(window->hasUnsavedEdits()) << "nothing saved: the edits stay unsaved";
    // Opened again into an emptied window, with the oblique view and the file's calibration.
    window->setUnsavedEdits(false);
    QTest::mouseClick(window->ResetDataCmd, Qt::LeftButton);
    ASSERT_EQ(gEachTopAreaNumber, 0);
    // Emptied so that the 598 seen after opening can only come from the file.
    window->VerHeightmTxt->clear();
    answer = folder.filePath(QStringLiteral("site.dat"));
    window->OpenDataMenu_Click();
    // The file brings back the six roofs and ten wall edges and opens on the oblique view.
    EXPECT_EQ(gEachTopAreaNumber, 6);
    EXPECT_EQ(gWallEdgeNumber, 10);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("データファイル/site.dat"));
    EXPECT_EQ(window->VerHeightmTxt->text(), QStringLiteral("598"));
    EXPECT_FALSE(window->planShown());

    // A file whose eye altitude the boxes would refuse is refused as it opens.
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Only the eye altitude in the file's text is changed, from 598 to 3000, a value the altitude
    // box refuses.
    text.replace("598,126.9125,102", "3000,126.9125,102");
    answer = folder.filePath(QStringLiteral("high.dat"));
    QFile high(answer);
    ASSERT_TRUE(high.open(QIODevice::WriteOnly));
    high.write(text);
    high.close();
    messages.clear();
    // The file is refused as it opens, with one message; the altitude box and the roofs already
    // loaded stay as they were.
    window->OpenDataMenu_Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("データが壊れています。"))) << messages[0].toStdString();
    EXPECT_EQ(window->VerHeightmTxt->text(), QStringLiteral("598"));
    EXPECT_EQ(gEachTopAreaNumber, 6);
}

TEST_F(InputLineFrmTest, FootprintDeveloperButtonFillsTheGridAndDraws)
{
    Open();
    window->LoadSample2DataMenu_Click();
    window->PressViewButton(1);
    window->ComputeCutBillCmd_Click();
    ASSERT_FALSE(window->footprintCrossings().empty());
    // Roof 0 covers the cell of its first plan point's north-up position (north 0 here).
    const int i = 150 + static_cast<int>(std::lround(gFlatTopAreaX[1])), j = 150 + static_cast<int>(std::lround(gFlatTopAreaY[1]));
    int covered = 0;
    // A 5 × 5 block around that cell is searched for a covered cell (value 1), leaving room for
    // rounding at the outline.
    for (int di = -2; di <= 2; ++di)
        for (int dj = -2; dj <= 2; ++dj) covered += gBillHeightMesh.at(i + di, j + dj) == 1.0f;
    EXPECT_GT(covered, 0);
    // The cell's centre is taken back to plan units and scaled into the picture, where it must be
    // drawn in footprint colour 0.
    const QPointF cell((i - 150 + 0.5) * window->planScale(), (j - 150 + 0.5) * window->planScale());
    int drawn = 0;
    for (int di = -2; di <= 2; ++di)
        for (int dj = -2; dj <= 2; ++dj)
            drawn += window->PhotoPic->pointColor(cell + QPointF(di, dj) * window->planScale()) == FootprintColor(0);
    EXPECT_GT(drawn, 0);
}

TEST_F(InputLineFrmTest, HelpGoesThroughThePort)
{
    Open();
    window->HelpMenu->trigger();
    EXPECT_TRUE(port.calls.contains(QStringLiteral("ShowBuildingInputManual")));
}

}  // namespace

namespace {

// The automatic-roof tool on the built-in pictures: a double-click inside a roof stores it as the
// active roof with the busy pointer only while it runs, and shows the building's height when the
// roof's wall is found (roof 2 of picture 2, 23.2 m; roof 5 of picture 1, 16.5 m) or empties the
// height box when it is not (roof 1 of picture 2, whose wall the roof in front of it hides). A
// second double-click there is refused.
TEST_F(InputLineFrmTest, AutomaticRoofDoubleClick)
{
    struct Case {
        int picture, roof;
        bool wall;
        double height;
    };
    // No SetUp runs between cases: each case opens its own window and deletes it at the end, and
    // the roofs are emptied by hand.
    for (const Case c : {Case{2, 2, true, 23.2}, Case{1, 5, true, 16.5}, Case{2, 1, false, 0}}) {
        SCOPED_TRACE("picture " + std::to_string(c.picture) + " roof " + std::to_string(c.roof));
        Open();
        if (c.picture == 1) {
            window->LoadSamplePhotoMenu_Click();
        } else {
            window->LoadSample2PhotoMenu_Click();
        }
        const SampleSet& set = SampleDataSet(c.picture);
        // The set's own altitudes are typed in so that the altitude check lets tool 7 be chosen.
        window->VerHeightmTxt->setText(QString::number(set.data.sourceHeight));
        window->IncliHeightmTxt->setText(QString::number(set.data.slideHeight));
        window->SelectInputMode(7);
        ASSERT_EQ(window->editor().tool(), 7);
        // The roofs are emptied after the tool is chosen, so the only roof afterwards is the one
        // the double-click finds.
        ResetAllDataBuildingData();
        messages.clear();
        // A height is typed first: a found wall must replace it and a missing one must empty the
        // box.
        window->HeightTxt->setText(QStringLiteral("12.3"));
        // The middle of the roof as traced in the sample set, pressed with the pointer's hot spot
        // 10 units right of and 10 below the tip.
        const LineRoof& roof = set.data.roofs[c.roof];
        QPointF centre;
        // The average of the roof's corners; the closing point, which repeats the first, is left
        // out.
        for (int k = roof.start; k < roof.start + roof.count - 1; ++k) {
            centre += QPointF(set.data.points[k].x, set.data.points[k].y) / double(roof.count - 1);
        }
        const QPoint pixel = window->PhotoPic->toPixel(centre + QPointF(10, -10)).toPoint();
        QTest::mouseClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, pixel);
        QTest::mouseDClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, pixel);
        ASSERT_EQ(gEachTopAreaNumber, 1);
        EXPECT_EQ(window->selectedRoof(), 0);
        EXPECT_TRUE(window->hasUnsavedEdits()) << "the found roof is an edit";
        EXPECT_NEAR(window->editor().workingPoint().x(), centre.x(), 1.0);
        EXPECT_NEAR(window->editor().workingPoint().y(), centre.y(), 1.0);
        // Neither the window nor the picture keeps the busy pointer once the search is over.
        EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
        EXPECT_NE(window->PhotoPic->cursor().shape(), Qt::WaitCursor);
        if (c.wall) {
            EXPECT_EQ(gWallEdgeNumber, 1);
            bool number = false;
            // The text must read as a number, within 0.5 of the expected height.
            EXPECT_NEAR(window->HeightTxt->text().toDouble(&number), c.height, 0.5);
            EXPECT_TRUE(number) << window->HeightTxt->text().toStdString();
        } else {
            EXPECT_EQ(gWallEdgeNumber, 0);
            EXPECT_EQ(window->HeightTxt->text(), QString());
        }
        EXPECT_TRUE(messages.isEmpty());

        // The same spot again is refused with one message, and the roof count stays at 1.
        QTest::mouseClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, pixel);
        QTest::mouseDClick(window->PhotoPic, Qt::LeftButton, Qt::NoModifier, pixel);
        EXPECT_EQ(gEachTopAreaNumber, 1);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.back(), QStringLiteral("この屋上は既にセットされています。"));
        delete window.data();
    }
}

}  // namespace

// The open dialogs take a name typed into them whatever its ending: a picture named .png or a
// building-data file named .bin is opened, as what it holds is what the command reads; a file
// that is not is refused with a message. Nothing is passed over in silence. The real dialog, the
// name typed into its name box; the commands chosen from the file menu.
TEST_F(InputLineFrmTest, OpenDialogsReadTypedNamesOfAnyEnding)
{
    Open();
    window->LoadSample2DataMenu_Click();
    const QString data = folder.filePath(QStringLiteral("site.bin"));
    // Sample set 2's geometry is written under a .bin name, as data for the data command to read.
    ASSERT_TRUE(SaveLineDataFile(data.toStdString(), window->SurfaceGeometry()));
    QImage picture(QSize(300, 200), QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString png = folder.filePath(QStringLiteral("site.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    QFile notes(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // Text bytes under a picture's name, which neither command should accept.
    notes.write("a note, not a picture, not building data\r\n");
    notes.close();
    // With no answerer the real dialog comes up, and FileNameTypist fills in its name.
    platform::SetFileDialogAnswerer({});
    struct Row {
        const char* name;
        const char* command;
        QString file;
        bool opened;
    };
    const Row rows[] = {
        {"a picture named .png", "画像ファイル読込み(&P)", png, true},
        {"text named .png as a picture", "画像ファイル読込み(&P)", notes.fileName(), false},
        {"building data named .bin", "データ読込み(&D)", data, true},
        {"text as building data", "データ読込み(&D)", notes.fileName(), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from no roofs; nothing is marked as an edit, so the reset asks nothing.
        QTest::mouseClick(window->ResetDataCmd, Qt::LeftButton);
        ASSERT_EQ(gEachTopAreaNumber, 0);
        const QString title = window->windowTitle();
        messages.clear();
        // Lives for the row; its timer polls every 10 ms while the menu command runs the dialog's
        // own event loop.
        testutil::FileNameTypist typist(r.file);
        ASSERT_NO_FATAL_FAILURE(testutil::ChooseMenuPath(window->MenuBar, {QStringLiteral("ファイル(&F)"), QString::fromUtf8(r.command)}));
        ASSERT_TRUE(typist.taken());
        // Picture rows are told apart by their command's caption.
        const bool picture = QString::fromUtf8(r.command).startsWith(QStringLiteral("画像"));
        if (picture) {
            EXPECT_EQ(window->windowTitle(), r.opened ? QStringLiteral("３D写真/site.png") : title);
            if (r.opened) EXPECT_EQ(window->PhotoPic->size(), QSize(300, 200));
        } else {
            // Data rows show the six roofs when opened; a refused file leaves the emptied window
            // at 0.
            EXPECT_EQ(gEachTopAreaNumber, r.opened ? 6 : 0);
        }
        // An opened file brings no message; a refused one brings exactly one.
        if (r.opened) {
            EXPECT_EQ(messages, QStringList{});
        } else {
            EXPECT_EQ(messages.size(), 1) << "said why";
        }
    }
}
