/*
 * Builds the building input window, loads its starting state and decides what happens when it
 * closes. The constructor builds the menus and controls first, then the PictureEditor over
 * PhotoPic, then the signal connections, and finally Form_Load, which records the site's buildings
 * and then empties the model. The first show runs Form_Activate once: it switches to the oblique
 * view and, after a hand-over, reads back the working file. A close by the user goes through the
 * height check, the save question and the site check before HandOver. A close that hands nothing
 * over restores the recorded site buildings.
 */
#include "InputLineFrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "photoinput/ChangeHeightFrm.h"
#include "photoinput/NorthDial.h"
#include "photoinput/PhotoModel.h"
#include "planview/PlanConversion.h"
#include "planview/PlanDrawing.h"
#include "planview/PlanView.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/OwnedWindow.h"
#include "platform/PictureSurface.h"
#include "site/MapView.h"
#include "site/RunState.h"

namespace {

// Pixel layout: the menu bar's height and the left edge and width of the right-hand control
// column. The window's fixed size is built from these values.
constexpr int kMenuHeight = 24;
constexpr int kColumnLeft = 796;
constexpr int kColumnWidth = 200;

// The three caption tables share their index with the tool number 0..7, so menu entry k, palette
// button k and tooltip k all name the same tool.
const char* const kToolCaptions[8] = {"選択(&S)", "拡大縮小(&Z)", "屋上ライン(&T)", "側壁ライン(&W)",
                                      "移動(&M)", "追加(&A)", "削除(&D)", "ビル屋上(&B)"};
const char* const kToolButtonCaptions[8] = {"選択", "拡大縮小", "屋上ライン", "側壁ライン",
                                            "ポイント移動", "ポイント追加", "ポイント削除", "ビル屋上"};
const char* const kToolTips[8] = {"ラインの選択", "拡大縮小", "屋上ラインの描画", "側壁ラインの描画",
                                  "ポイントの移動", "ポイントの追加", "ポイントの削除", "ビル屋上の自動検出（ダブルクリック）"};

// The parent given to each helper owns the new widget through Qt's parent-child deletion.
QLabel* MakeLabel(QWidget* parent, const QString& text, QRect at)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    return label;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, QRect at)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(at);
    return button;
}

}  // namespace

InputLineFrm::InputLineFrm(QWidget* owner, MainWindowPort* port)
    : QWidget(owner, platform::OwnedWindowFlags()), port_(port)
{
    setObjectName(QStringLiteral("InputLineFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("３D写真"));
    setFont(platform::WindowFont(9));
    // Width is the column's right edge plus a 6-pixel margin; height is the menu bar, a 4-pixel
    // gap, the canvas and a 6-pixel margin.
    setFixedSize(kColumnLeft + kColumnWidth + 6, kMenuHeight + 4 + kPlanCanvasPixelHeight + 6);
    BuildMenus();
    BuildControls();
    // The editor needs PhotoPic, so it is created after BuildControls; the cast picks the private
    // PictureEditorHost base as the editor's host.
    editor_ = std::make_unique<PictureEditor>(*PhotoPic, static_cast<PictureEditorHost&>(*this));
    ConnectControls();
    // Form_Load calls SelectRoof, which goes through editor_, so it must run after the editor
    // exists.
    Form_Load();
}

InputLineFrm::~InputLineFrm() = default;

void InputLineFrm::BuildMenus()
{
    MenuBar = new QMenuBar(this);
    MenuBar->setGeometry(0, 0, width(), kMenuHeight);
    FileMenu = MenuBar->addMenu(QStringLiteral("ファイル(&F)"));
    OPenPhotoMenu = FileMenu->addAction(QStringLiteral("画像ファイル読込み(&P)"));
    QMenu* samplePhotos = FileMenu->addMenu(QStringLiteral("サンプル画像"));
    LoadSamplePhotoMenu = samplePhotos->addAction(QStringLiteral("サンプル画像1読込み"));
    LoadSample2PhotoMenu = samplePhotos->addAction(QStringLiteral("サンプル画像2読込み"));
    FileMenu->addSeparator();
    OpenDataMenu = FileMenu->addAction(QStringLiteral("データ読込み(&D)"));
    QMenu* sampleData = FileMenu->addMenu(QStringLiteral("サンプルデータ"));
    LoadSampleDataMenu = sampleData->addAction(QStringLiteral("サンプルデータ1読込み"));
    LoadSample2DataMenu = sampleData->addAction(QStringLiteral("サンプルデータ2読込み"));
    SaveDataMenu = FileMenu->addAction(QStringLiteral("データ保存(&S)"));

    EditPhotoLineMenu = MenuBar->addMenu(QStringLiteral("編集(&E)"));
    DispSlopeMapMenu = EditPhotoLineMenu->addAction(QStringLiteral("傾斜図表示"));
    DispSlopeMapMenu->setCheckable(true);
    DispFlatMapMenu = EditPhotoLineMenu->addAction(QStringLiteral("平面図表示"));
    DispFlatMapMenu->setCheckable(true);
    EditPhotoLineMenu->addSeparator();
    StopDrawLineMenu = EditPhotoLineMenu->addAction(QStringLiteral("中止"));
    EditPhotoLineMenu->addSeparator();
    // The entries are checkable so the menu can show the tool in use, in step with the palette.
    for (int k = 0; k < 8; ++k) {
        InputModeMenu[k] = EditPhotoLineMenu->addAction(QString::fromUtf8(kToolCaptions[k]));
        InputModeMenu[k]->setCheckable(true);
    }
    EditPhotoLineMenu->addSeparator();
    ChangeBillHeightMenu = EditPhotoLineMenu->addAction(QStringLiteral("建物高さ変更"));
    Remove1TopAreaMenu = EditPhotoLineMenu->addAction(QStringLiteral("1屋根削除(&R)"));

    // Help is a plain action on the menu bar, not a drop-down menu.
    HelpMenu = MenuBar->addAction(QStringLiteral("ヘルプ(&H)"));
}

void InputLineFrm::BuildControls()
{
    BasePic = new QFrame(this);
    BasePic->setObjectName(QStringLiteral("BasePic"));
    // BasePic is the canvas-sized dark grey frame; PhotoPic is placed inside it later by
    // RestorePhotoSurface.
    BasePic->setGeometry(4, kMenuHeight + 4, kPlanCanvasPixelWidth, kPlanCanvasPixelHeight);
    BasePic->setAutoFillBackground(true);
    QPalette dark = BasePic->palette();
    dark.setColor(QPalette::Window, QColor(96, 96, 96));
    BasePic->setPalette(dark);
    PhotoPic = new PictureSurface(BasePic);
    PhotoPic->setObjectName(QStringLiteral("PhotoPic"));
    PhotoPic->setMouseTracking(true);  // the rubber lines follow the pointer between presses

    const int top = kMenuHeight + 4;
    AzimusHdLbl = MakeLabel(this, QStringLiteral("方向角（北の向き）"), QRect(kColumnLeft, top, kColumnWidth, 18));
    AzimusPic = new NorthDial(this);
    AzimusPic->setObjectName(QStringLiteral("AzimusPic"));
    AzimusPic->move(kColumnLeft + 10, top + 20);
    AzimusTxt = MakeBox(this, "AzimusTxt", QRect(kColumnLeft + 60, top + 184, 56, 22));
    AzimusTxt->setText(QStringLiteral("0"));
    AzimusLbl = MakeLabel(this, QStringLiteral("度"), QRect(kColumnLeft + 120, top + 186, 20, 18));

    HeightFlm = new QGroupBox(QStringLiteral("画像高度入力データ"), this);
    HeightFlm->setGeometry(kColumnLeft, top + 214, kColumnWidth, 104);
    MakeLabel(HeightFlm, QStringLiteral("平面視高度(ft)"), QRect(8, 22, 110, 20));
    VerHeightmTxt = MakeBox(HeightFlm, "VerHeightmTxt", QRect(120, 20, 70, 22));
    MakeLabel(HeightFlm, QStringLiteral("傾斜視高度(ft)"), QRect(8, 48, 110, 20));
    IncliHeightmTxt = MakeBox(HeightFlm, "IncliHeightmTxt", QRect(120, 46, 70, 22));
    MakeLabel(HeightFlm, QStringLiteral("ﾋﾞﾙの高さ（ｍ）"), QRect(8, 74, 110, 20));
    HeightTxt = MakeBox(HeightFlm, "HeightTxt", QRect(120, 72, 70, 22));

    ViewFlm = new QGroupBox(QStringLiteral("表示設定"), this);
    ViewFlm->setGeometry(kColumnLeft, top + 324, kColumnWidth, 56);
    const QString viewCaptions[2] = {QStringLiteral("傾斜図表示"), QStringLiteral("平面図表示")};
    for (int k = 0; k < 2; ++k) {
        SlopeOrFlatRbn[k] = new QToolButton(ViewFlm);
        SlopeOrFlatRbn[k]->setObjectName(QStringLiteral("SlopeOrFlatRbn_%1").arg(k));
        SlopeOrFlatRbn[k]->setText(viewCaptions[k]);
        SlopeOrFlatRbn[k]->setCheckable(true);
        SlopeOrFlatRbn[k]->setGeometry(8 + k * 94, 22, 90, 26);
    }

    LineEditFlm = new QGroupBox(QStringLiteral("ライン編集"), this);
    LineEditFlm->setGeometry(kColumnLeft, top + 386, kColumnWidth, 140);
    for (int k = 0; k < 8; ++k) {
        InputModeRbn[k] = new QToolButton(LineEditFlm);
        InputModeRbn[k]->setObjectName(QStringLiteral("InputModeRbn_%1").arg(k));
        InputModeRbn[k]->setText(QString::fromUtf8(kToolButtonCaptions[k]));
        InputModeRbn[k]->setToolTip(QString::fromUtf8(kToolTips[k]));
        InputModeRbn[k]->setCheckable(true);
        // The palette is a grid of 2 columns by 4 rows: for k = 5, column 1 and row 2 give x = 102
        // and y = 78.
        InputModeRbn[k]->setGeometry(8 + (k % 2) * 94, 22 + (k / 2) * 28, 90, 26);
    }

    ClearPhotoCmd = MakeButton(this, "ClearPhotoCmd", QStringLiteral("画像消去"), QRect(kColumnLeft, top + 536, 96, 28));
    ResetDataCmd = MakeButton(this, "ResetDataCmd", QStringLiteral("全て消去"), QRect(kColumnLeft + 104, top + 536, 96, 28));
    CloseCmd = MakeButton(this, "CloseCmd", QStringLiteral("閉じる(&C)"), QRect(kColumnLeft, top + 620, kColumnWidth, 32));
    SaveDemoCmd = MakeButton(this, "SaveDemoCmd", QStringLiteral("SaveDemo"), QRect(kColumnLeft, top + 576, 96, 24));
    // The developer buttons stay hidden but are still connected below.
    SaveDemoCmd->hide();
    ComputeCutBillCmd = MakeButton(this, "ComputeCutBillCmd", QStringLiteral("ComputeCutBill"), QRect(kColumnLeft + 104, top + 576, 96, 24));
    ComputeCutBillCmd->hide();
}

void InputLineFrm::ConnectControls()
{
    connect(OPenPhotoMenu, &QAction::triggered, this, &InputLineFrm::OPenPhotoMenu_Click);
    connect(LoadSamplePhotoMenu, &QAction::triggered, this, &InputLineFrm::LoadSamplePhotoMenu_Click);
    connect(LoadSample2PhotoMenu, &QAction::triggered, this, &InputLineFrm::LoadSample2PhotoMenu_Click);
    connect(OpenDataMenu, &QAction::triggered, this, &InputLineFrm::OpenDataMenu_Click);
    connect(LoadSampleDataMenu, &QAction::triggered, this, &InputLineFrm::LoadSampleDataMenu_Click);
    connect(LoadSample2DataMenu, &QAction::triggered, this, &InputLineFrm::LoadSample2DataMenu_Click);
    connect(SaveDataMenu, &QAction::triggered, this, &InputLineFrm::SaveDataMenu_Click);
    connect(DispSlopeMapMenu, &QAction::triggered, this, &InputLineFrm::DispSlopeMapMenu_Click);
    connect(DispFlatMapMenu, &QAction::triggered, this, &InputLineFrm::DispFlatMapMenu_Click);
    connect(StopDrawLineMenu, &QAction::triggered, this, &InputLineFrm::StopDrawLineMenu_Click);
    connect(ChangeBillHeightMenu, &QAction::triggered, this, &InputLineFrm::ChangeBillHeightMenu_Click);
    connect(Remove1TopAreaMenu, &QAction::triggered, this, &InputLineFrm::Remove1TopAreaMenu_Click);
    connect(HelpMenu, &QAction::triggered, this, &InputLineFrm::HelpMenu_Click);
    for (int k = 0; k < 8; ++k) {
        // Each lambda captures its own k by value, so every entry and button passes its own tool
        // number.
        connect(InputModeMenu[k], &QAction::triggered, this, [this, k] { InputModeMenu_Click(k); });
        // clicked delivers the button's new checked state, which InputModeRbn_Click reads as down
        // or up.
        connect(InputModeRbn[k], &QToolButton::clicked, this, [this, k](bool down) { InputModeRbn_Click(k, down); });
    }
    for (int k = 0; k < 2; ++k) {
        // Both view buttons go through PressViewButton, which also releases the other button.
        connect(SlopeOrFlatRbn[k], &QToolButton::clicked, this, [this, k] { PressViewButton(k); });
    }
    connect(VerHeightmTxt, &QLineEdit::textChanged, this, &InputLineFrm::VerHeightmTxt_Change);
    connect(IncliHeightmTxt, &QLineEdit::textChanged, this, &InputLineFrm::IncliHeightmTxt_Change);
    // Enter in the angle box is passed on as the carriage-return key code.
    connect(AzimusTxt, &QLineEdit::returnPressed, this, [this] { AzimusTxt_KeyDown(13); });
    connect(AzimusPic, &NorthDial::released, this, &InputLineFrm::PointImg_MouseUp);
    connect(ClearPhotoCmd, &QPushButton::clicked, this, &InputLineFrm::ClearPhotoCmd_Click);
    connect(ResetDataCmd, &QPushButton::clicked, this, &InputLineFrm::ResetDataCmd_Click);
    connect(CloseCmd, &QPushButton::clicked, this, &InputLineFrm::CloseCmd_Click);
    connect(SaveDemoCmd, &QPushButton::clicked, this, &InputLineFrm::SaveDemoCmd_Click);
    connect(ComputeCutBillCmd, &QPushButton::clicked, this, &InputLineFrm::ComputeCutBillCmd_Click);
    // The keyboard modifiers are dropped; the double-click also drops the position, because the
    // automatic-roof tool uses the editor's working point.
    connect(PhotoPic, &PictureSurface::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPointF at) { PhotoPic_MouseDown(b, at); });
    connect(PhotoPic, &PictureSurface::mouseMoved, this,
            [this](Qt::MouseButtons b, Qt::KeyboardModifiers, QPointF at) { PhotoPic_MouseMove(b, at); });
    connect(PhotoPic, &PictureSurface::mouseReleased, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPointF at) { PhotoPic_MouseUp(b, at); });
    connect(PhotoPic, &PictureSurface::mouseDoubleClicked, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPointF) { PhotoPic_DblClick(b); });
}

void InputLineFrm::Form_Load()
{
    move(0, 0);
    // The site's buildings as they were, put back by every close that hands nothing over.
    siteBuildings_ = CaptureTopAreaModel();
    // Before any picture is loaded, the picture box covers the whole canvas; RestorePhotoSurface
    // places PhotoPic by this rectangle.
    photoRect_ = QRect(0, 0, kPlanCanvasPixelWidth, kPlanCanvasPixelHeight);
    RestorePhotoSurface();
    PhotoPic->setDrawWidth(2);
    SelectRoof(-1);
    SetFlatScaleTable();
    SetBillColorTable();
    // This empties the photo model, which holds the site's own roof records, so the snapshot above
    // must be taken first.
    ResetAllDataBuildingData();
    unsavedEdits_ = false;
    dataFileName_ = QStringLiteral("*.dat");
    Remove1TopAreaMenu->setEnabled(false);
    ChangeBillHeightMenu->setEnabled(false);
}

void InputLineFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // activated_ is set inside Form_Activate, so only the first show runs it.
    if (!activated_) Form_Activate();
}

void InputLineFrm::Form_Activate()
{
    SlopeOrFlatRbn_Click(0, true);
    activated_ = true;
    // HandOver sets the bill-data state to -1; in that state the working file it wrote is read
    // back.
    if (gBillDataSTS == -1) LoadTempLineData();
}

void InputLineFrm::ResetAllDataBuildingData()
{
    ::ResetAllDataBuildingData();
    SelectRoof(-1);
    unsavedEdits_ = false;
    editor_->ResetStrokes();
    PressViewButton(0);
}

bool InputLineFrm::ConfirmDiscardEdits(const QString& question)
{
    // Without unsaved edits the command goes on without asking.
    if (!unsavedEdits_) return true;
    return platform::ShowMessage(this, question, platform::MessageButtons::OkCancel) == platform::MessageAnswer::Ok;
}

void InputLineFrm::CloseCmd_Click()
{
    // The flag is true only while close() runs closeEvent, so a later close by the program is not
    // taken for the user's.
    closingByButton_ = true;
    close();
    closingByButton_ = false;
}

bool InputLineFrm::QueryCloseWithHandOver()
{
    // Nothing traced: there is nothing to hand over, and the site keeps its buildings.
    if (gEachTopAreaNumber <= 0) return Form_QueryUnload();
    // Showing the plan converts the picture; if the conversion fails, the check below keeps the
    // window open.
    if (!planShown_) PressViewButton(1);
    // A plan that could not be made (altitudes refused, no usable camera) is not handed over;
    // the message said why and the window stays open with the work.
    if (!planShown_ || !planConverted_) return false;
    // Roof heights are checked before the save question, so a user who stays to enter heights is
    // not asked to save first.
    if (!RoofsWithoutHeightMayGo()) return false;
    if (unsavedEdits_ &&
        platform::ShowMessage(this, QStringLiteral("変更を保存しますか？"), platform::MessageButtons::OkCancel) ==
            platform::MessageAnswer::Ok) {
        // After saving, the window stays open; a successful save clears unsavedEdits_, so the next
        // close skips this question.
        SaveDataMenu_Click();
        return false;
    }
    if (!SiteMayTakeThePlan()) return false;
    HandOver();
    return true;
}

bool InputLineFrm::RoofsWithoutHeightMayGo()
{
    std::vector<int> roofs;
    for (int i = 0; i < gEachTopAreaNumber && i < kMaxTopAreas; ++i) {
        // The negated comparison also collects negative heights and NaN. Example: heights {12.5,
        // 0, -1} give roofs {1, 2}, a count of 2.
        if (!(gFlatTopHeight[i] > 0.0f)) roofs.push_back(i);
    }
    if (roofs.empty()) return true;
    const QString question =
        QStringLiteral("高さのない屋上が %1 棟あります（平面図で「0m」の屋上）。\n"
                       "このまま閉じると、高さ 0 m の建物として配置図に渡されます。\n"
                       "閉じずに高さを入力しますか？")
            .arg(roofs.size());
    // Any answer other than Yes lets the roofs go as 0 m buildings.
    if (platform::ShowMessage(this, question, platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
        return true;
    }
    // The first roof without a height is selected and highlighted in the plan, and false keeps the
    // window open for 建物高さ変更.
    SelectRoof(roofs.front());
    ShowFlatLineMap(roofs.front());
    RoofSelected(roofs.front());
    return false;
}

bool InputLineFrm::SiteMayTakeThePlan()
{
    // With no main window, or a site without buildings, nothing can be lost.
    if (!port_ || siteBuildings_.areas <= 0) return true;
    // The plan is turned north-up before it is captured, so it compares like the buildings a
    // hand-over gives.
    ComputeNorthTopArea();
    const TopAreaSnapshot plan = CaptureTopAreaModel();
    // The site holds the buildings this window began with (its own last hand-over, brought back
    // from the working file) or those it would hand back: no building made outside it is lost.
    if (SameBuildings(siteBuildings_, startPlan_) || SameBuildings(siteBuildings_, plan)) return true;
    // The site's own buildings stand in the model while the main window asks, so that a Yes
    // saves them rather than the plan.
    RestoreTopAreaModel(siteBuildings_);
    const bool mayGo = port_->MayGiveUpSite();
    // The plan goes back into the model whatever the answer, so a hand-over that follows hands
    // over the plan.
    RestoreTopAreaModel(plan);
    return mayGo;
}

void InputLineFrm::HandOver()
{
    ComputeNorthTopArea();
    // The plan's step less 10, kept within the site map's steps 0..40 by the setter.
    SetMapScaleIndex(gFlatScaleIndex - 10);
    // The map is redrawn only after its scale step is set.
    if (port_) port_->ShowInputBillTopArea(-1);
    unsavedEdits_ = false;
    // A failed save of the working file shows its message but does not stop the hand-over.
    SaveTempLineData();
    SetBillDataSTS(-1);
    SetFixDataSTS(0);
    // With this set, closeEvent neither asks again nor restores the site's earlier buildings.
    handedOver_ = true;
}

bool InputLineFrm::Form_QueryUnload()
{
    if (!unsavedEdits_) return true;
    if (platform::ShowMessage(this, QStringLiteral("変更を保存しますか？"), platform::MessageButtons::OkCancel) ==
        platform::MessageAnswer::Ok) {
        // OK saves and keeps the window open; Cancel gives up the edits and lets it close.
        SaveDataMenu_Click();
        return false;
    }
    // The bill-data state is set to 0 when the edits are given up.
    SetBillDataSTS(0);
    return true;
}

void InputLineFrm::closeEvent(QCloseEvent* event)
{
    if (!handedOver_) {
        // The user's close, from the close button or from the title bar, hands the plan over;
        // the program's own close (when it ends) only asks about unsaved edits.
        const bool byUser = closingByButton_ || event->spontaneous();
        if (!(byUser ? QueryCloseWithHandOver() : Form_QueryUnload())) {
            // Ignoring the event keeps the window open with the work.
            event->ignore();
            return;
        }
    }
    // handedOver_ is tested again because QueryCloseWithHandOver may just have set it.
    if (!handedOver_) {
        // Nothing handed over: the site gets its own buildings back.
        RestoreTopAreaModel(siteBuildings_);
        // No redraw is asked while the main window reports it is judging.
        if (port_ && !port_->isJudging()) port_->ShowInputBillTopArea(-1);
    }
    event->accept();
}

void InputLineFrm::SelectRoof(int roof)
{
    // The editor holds the selection; the height box is refreshed to follow it.
    editor_->setSelectedRoof(roof);
    ShowSelectedRoofHeight();
}

void InputLineFrm::ShowSelectedRoofHeight()
{
    const int roof = editor_->selectedRoof();
    std::optional<double> height;
    // In the plan view only a positive height is shown, so a roof of 0 m leaves the box empty. In
    // the oblique view RoofHeightNow decides.
    if (planShown_) {
        if (roof >= 0 && roof < gEachTopAreaNumber && gFlatTopHeight[roof] > 0.0f) height = gFlatTopHeight[roof];
    } else {
        height = RoofHeightNow(roof);
    }
    HeightTxt->setText(height ? QString::fromStdString(platform::FormatFixed(*height, "##0.0")) : QString());
}

void InputLineFrm::DispSlopeMapMenu_Click() { PressViewButton(0); }

void InputLineFrm::DispFlatMapMenu_Click() { PressViewButton(1); }

void InputLineFrm::Remove1TopAreaMenu_Click()
{
    if (editor_->selectedRoof() < 0) return;
    // Edits are marked only when the model reports the removal done; the selection is dropped
    // either way.
    if (RemoveActiveTopArea(editor_->selectedRoof()) == PhotoEdit::Done) unsavedEdits_ = true;
    SelectRoof(-1);
    Remove1TopAreaMenu->setEnabled(false);
    if (!planShown_) ShowPhotoLine(-1, -1);
}

void InputLineFrm::ChangeBillHeightMenu_Click()
{
    // This guard also rejects an index at or past the roof count, such as one left over from a
    // removal.
    if (editor_->selectedRoof() < 0 || editor_->selectedRoof() >= gEachTopAreaNumber) return;
    // Only one height dialog exists at a time. It deletes itself on close, and the destroyed
    // signal clears the pointer so the next command creates a new one.
    if (!heightFrm_) {
        heightFrm_ = new ChangeHeightFrm(this);
        connect(heightFrm_, &QObject::destroyed, this, [this] { heightFrm_ = nullptr; });
    }
    platform::ShowOwnedWindow(heightFrm_);
}

void InputLineFrm::HelpMenu_Click()
{
    // Without a main window there is no manual to show.
    if (port_) port_->ShowBuildingInputManual(this);
}
