/*
 * Each overridden port operation appends one entry to `calls`: its name, then any numeric
 * arguments after single spaces, so a test checks a window's requests and their order with
 * `contains` or list equality. The queries answer from public flags that the test sets before
 * driving the window. isJudging records nothing; MayGiveUpSite and LoadAlmanacDataBase record the
 * call as well as answering. The picture-click pair keeps state: a take stores the client and the
 * mode, and a release zeroes the mode but forgets only the client it is handed.
 */
#pragma once
// A stand-in main window for window tests: records every request a window makes through its
// port, by the port's operation names, and keeps the picture-click client it was given.

#include <QString>
#include <QStringList>

#include "site/MainWindowPort.h"

namespace testutil {

class FakeMainWindowPort : public MainWindowPort {
public:
    QStringList calls;
    bool judging = false;              // what isJudging answers
    bool almanacLoads = true;          // what LoadAlmanacDataBase answers
    PictureClickClient* clickClient = nullptr;  // the holder of the last picture-click request
    // The mode of the last TakePictureClick; any ReleasePictureClick sets it back to 0, whichever
    // client releases.
    int clickMode = 0;

    void InitialDisPlayCmd_Click() override { calls << "InitialDisPlayCmd_Click"; }
    void MoveImgCmd_Click(int index) override { calls << QStringLiteral("MoveImgCmd_Click %1").arg(index); }
    // Answers with the index it was given, so the window sees the roof it asked for; the input
    // tests look for the entry made with -1 as a sign of the hand-over.
    int ShowInputBillTopArea(int index1) override
    {
        calls << QStringLiteral("ShowInputBillTopArea %1").arg(index1);
        return index1;
    }
    void ShowPictureAndResult() override { calls << "ShowPictureAndResult"; }
    void ShowGPSPoint(double x1, double y1) override { calls << QStringLiteral("ShowGPSPoint %1 %2").arg(x1).arg(y1); }
    void HideGPSPoint() override { calls << "HideGPSPoint"; }
    void ShowGPSPointMark() override { calls << "ShowGPSPointMark"; }
    // Not recorded in `calls`, so a test cannot tell from them how often the window asked.
    bool isJudging() const override { return judging; }
    bool mayGiveUpSite = true;         // what MayGiveUpSite answers
    bool MayGiveUpSite() override
    {
        calls << "MayGiveUpSite";
        return mayGiveUpSite;
    }
    void RecomputeSateliteCource(double heightOffset) override
    {
        calls << QStringLiteral("RecomputeSateliteCource %1").arg(heightOffset);
    }
    void ShowBuildingInputManual(QWidget*) override { calls << "ShowBuildingInputManual"; }
    bool LoadAlmanacDataBase() override
    {
        calls << "LoadAlmanacDataBase";
        return almanacLoads;
    }
    void TakePictureClick(PictureClickWindow, int mode, PictureClickClient* client) override
    {
        calls << QStringLiteral("TakePictureClick %1").arg(mode);
        clickClient = client;
        clickMode = mode;
    }
    void ReleasePictureClick(PictureClickWindow, PictureClickClient* client) override
    {
        calls << "ReleasePictureClick";
        // A release by another client leaves the stored client in place, although the mode is
        // still cleared.
        if (clickClient == client) clickClient = nullptr;
        clickMode = 0;
    }
    void SetPickPointer(const QString& cursorPath) override { calls << QStringLiteral("SetPickPointer %1").arg(cursorPath); }
    void HandDemonstrationBack(int nextStep) override { calls << QStringLiteral("HandDemonstrationBack %1").arg(nextStep); }
    // The flag is written as 1 or 0, not as "true" or "false".
    void ShowDemoClickHint(bool shown) override { calls << QStringLiteral("ShowDemoClickHint %1").arg(shown ? 1 : 0); }
    void HideDemoPanels() override { calls << "HideDemoPanels"; }
    void ClickMousePoint(int num1) override { calls << QStringLiteral("ClickMousePoint %1").arg(num1); }
};

}  // namespace testutil
