#pragma once
// Chooses a menu command as a user does: a click on the menu bar's item, then in each menu that
// opens the down arrow to the item named, the right arrow to open a submenu and Return to choose
// a command. Items are named by their captions ("ファイル(&F)", "サンプルデータ", ...); an item on
// the bar that carries no menu is a command of its own, chosen by the click.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace testutil {

inline QAction* ActionCaptioned(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

inline void ChooseMenuPath(QMenuBar* bar, const QStringList& captions)
{
    ASSERT_FALSE(captions.isEmpty());
    QWidget* window = bar->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QAction* action = ActionCaptioned(bar->actions(), captions.front());
    ASSERT_NE(action, nullptr) << captions.front().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
    for (qsizetype k = 1; k < captions.size(); ++k) {
        QMenu* menu = action->menu();
        ASSERT_NE(menu, nullptr) << captions[k - 1].toStdString() << " opens no menu";
        ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }))
            << captions[k - 1].toStdString() << " did not open";
        QAction* item = ActionCaptioned(menu->actions(), captions[k]);
        ASSERT_NE(item, nullptr) << captions[k].toStdString();
        for (qsizetype n = 0; menu->activeAction() != item && n <= menu->actions().size(); ++n) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        ASSERT_EQ(menu->activeAction(), item) << captions[k].toStdString() << " cannot be reached";
        QTest::keyClick(menu, item->menu() ? Qt::Key_Right : Qt::Key_Return);
        action = item;
    }
    ASSERT_EQ(action->menu(), nullptr) << captions.back().toStdString() << " is a menu, not a command";
}

}  // namespace testutil
