#pragma once
// Answers the next file dialog as a user does: puts a path into the real dialog's name box (as
// pasted there; tests set no answerer, so platform::AskFileName shows the dialog) and presses
// Return. The dialog is looked for while it runs its own event loop, so the test goes on once it
// closes.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QTimer>

namespace testutil {

class FileNameTypist : public QObject {
public:
    explicit FileNameTypist(QString path) : path_(std::move(path))
    {
        connect(&timer_, &QTimer::timeout, this, [this] { TypeIntoTheDialog(); });
        timer_.start(10);
    }
    // True once a dialog came up and took the typed name (it closed on Return).
    bool taken() const { return taken_; }

private:
    void TypeIntoTheDialog()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer_.stop();
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!box) {
            dialog->reject();
            return;
        }
        // The name as a whole (typed key by key the dialog's completion would step into the
        // folders on the way), then Return.
        box->setFocus();
        box->setText(path_);
        QTest::keyClick(box, Qt::Key_Return);
        taken_ = !dialog->isVisible();
        if (!taken_) dialog->reject();  // refused by the dialog: the command gets no name
    }

    QString path_;
    QTimer timer_;
    bool taken_ = false;
};

}  // namespace testutil
