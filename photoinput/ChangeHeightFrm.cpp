/*
 * A small dialog that edits the plan height of the roof selected in the owning InputLineFrm. The
 * constructor lays out a fixed-size form and fills the box with that roof's current height. OK, or
 * Enter in the box, reads the roof index from the owner again, parses the text, stores the height,
 * marks the owner's edits unsaved and redraws the plan before closing. Text that is refused leaves
 * the dialog open.
 */
#include "ChangeHeightFrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "photoinput/InputLineFrm.h"
#include "platform/Constants.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/OwnedWindow.h"
#include "platform/NumberText.h"
#include "site/SiteFiles.h"
#include "site/TopAreaModel.h"

namespace {
// A valid roof lies below both the model's roof count and the array bound, so -1 (no selection)
// and an index left over after a removal both fail.
bool IsRoof(int roof) { return roof >= 0 && roof < gEachTopAreaNumber && roof < kMaxTopAreas; }
}  // namespace

ChangeHeightFrm::ChangeHeightFrm(InputLineFrm* owner) : QWidget(owner, platform::OwnedWindowFlags()), owner_(owner)
{
    setObjectName(QStringLiteral("ChangeHeightFrm"));
    // Deleted on close; the owner clears its pointer to this dialog from the destroyed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("高さ変更"));
    setFont(platform::WindowFont(9));
    // The position is given in twips and divided down to pixels.
    move(3000 / platform::kTwipsPerPixel, 1000 / platform::kTwipsPerPixel);
    setFixedSize(220, 80);
    Label1 = new QLabel(QStringLiteral("高さ"), this);
    Label1->setGeometry(12, 14, 40, 22);
    HeightTxt = new QLineEdit(QStringLiteral("0"), this);
    HeightTxt->setObjectName(QStringLiteral("HeightTxt"));
    HeightTxt->setGeometry(56, 12, 90, 24);
    UnitLbl = new QLabel(QStringLiteral("ｍ"), this);
    UnitLbl->setGeometry(152, 14, 20, 22);
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setGeometry(130, 46, 80, 26);
    OKCmd->setDefault(true);
    connect(OKCmd, &QPushButton::clicked, this, &ChangeHeightFrm::OKCmd_Click);
    connect(HeightTxt, &QLineEdit::returnPressed, this, &ChangeHeightFrm::OKCmd_Click);

    const int roof = owner_->selectedRoof();
    // With no valid roof selected, the box keeps its "0".
    if (IsRoof(roof)) HeightTxt->setText(QString::fromStdString(platform::FormatFixed(gFlatTopHeight[roof], "###0.0")));
}

void ChangeHeightFrm::OKCmd_Click()
{
    const int roof = owner_->selectedRoof();
    // The selection may have changed while the dialog was open; an invalid one closes the dialog
    // without any change.
    if (!IsRoof(roof)) {
        close();
        return;
    }
    const std::optional<float> height = RoofHeightOfText(HeightTxt->text().trimmed().toStdString());
    if (!height) {
        platform::ShowMessage(this, QString::fromUtf8(kRoofHeightRefusedMessage));
        return;
    }
    // The height is stored before the redraws so that they show the new value.
    SetTopAreaHeight(roof, *height);
    owner_->setUnsavedEdits(true);
    owner_->ShowFlatLineMap(roof);
    owner_->ShowSelectedRoofHeight();
    close();
}
