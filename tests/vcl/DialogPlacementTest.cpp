// Where the dialogs and boxes of the application window open. Their owner is
// hidden and has no place of its own, so each opens with its frame centred
// over the main form while that is shown, else on the screen; a box of the
// main form opens over it likewise.

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include "ShellTreeTestSupport.h"
#include "support/qt/QtTestHelpers.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/ShlObj.h"
#include "win32/MessageBox.h"

namespace {

// Runs Act with the first dialog that is shown, from the loop that waits for it.
void WhenDialogOpens(std::function<void(QDialog&)> Act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, Act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            Act(*dialog);
            return;
        }
    });
    poll->start(10);
}

struct OpenRow {
    const char* Name;
    std::function<void()> Open;  // opens the dialog of the application window and waits for it
};

TEST(DialogPlacementTest, DialogsOfTheApplicationWindowOpenCentredOverTheMainFormOrTheScreen)
{
    TempTree tree;
    ShellHome home(tree);
    const std::vector<OpenRow> rows = {
        {"open dialog", [] { TOpenDialog().Execute(Application->Handle); }},
        {"save dialog", [] { TSaveDialog().Execute(Application->Handle); }},
        {"folder-browse dialog",
         [] {
             BROWSEINFOA info;
             info.hwndOwner = Application->Handle;
             info.lpszTitle = "";
             info.ulFlags = BIF_RETURNONLYFSDIRS;
             CoTaskMemFree(SHBrowseForFolderA(&info));
         }},
        {"message box", [] { MessageBoxA(Application->Handle, "text", "Kestrane", MB_OK | MB_ICONINFORMATION); }},
        // Not of the application window: over the form it blocks.
        {"message box of the main form",
         [] { MessageBoxA(Application->MainForm->Handle, "text", "Kestrane", MB_OK | MB_ICONINFORMATION); }},
    };
    ModalWatchdog watchdog;
    for (bool mainShown : {true, false}) {
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->resize(500, 400);
        if (mainShown) {
            main->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
            main->move(150, 120);
            QTest::qWait(20);
        }
        const QRect area = mainShown ? main->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
        for (const OpenRow& row : rows) {
            SCOPED_TRACE(std::string(row.Name) + (mainShown ? ", main form shown" : ", no main form shown"));
            bool opened = false;
            WhenDialogOpens([&](QDialog& Dialog) {
                opened = true;
                EXPECT_EQ(FramePlaceOnceCentredOn(Dialog, area), CentredOn(area, Dialog.frameGeometry().size()));
                Dialog.reject();
            });
            row.Open();
            EXPECT_TRUE(opened);
        }
        Application->DestroyForms();
    }
}

}  // namespace
