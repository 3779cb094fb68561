// TForm: the description's settings applied when it loads, OnCreate once,
// and ShowModal's results from the OK and Cancel buttons, Esc and the close box.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include "vcl/Buttons.h"
#include "vcl/Forms.h"

namespace {

// Tests TForm through a small dialog that sets in code, as string properties, what a form
// description would supply. The settings and the OnCreate connection come before Loaded, which
// applies the former and fires the latter. The tests then check the loaded window, the result
// ShowModal gives for different ways of closing, and an executor that answers in its place.
class DialogForm : public TForm {
public:
    DialogForm()
    {
        resize(240, 120);
        setProperty("BorderIcons", QStringLiteral("biSystemMenu,biMinimize"));
        setProperty("Position", QStringLiteral("poScreenCenter"));
        Ok = new TBitBtn(this);
        Ok->setGeometry(20, 80, 75, 25);
        Ok->setProperty("Kind", QStringLiteral("bkOK"));
        Cancel = new TBitBtn(this);
        Cancel->setGeometry(120, 80, 75, 25);
        Cancel->setProperty("Kind", QStringLiteral("bkCancel"));
        QObject::connect(this, &TForm::OnCreate, [this] { ++Created; });
        Loaded();
        // The second call must not fire OnCreate again; Created staying at 1 shows it.
        Loaded();
    }
    // Both buttons are children of the form, which deletes them.
    TBitBtn* Ok;
    TBitBtn* Cancel;
    int Created = 0;
};

TEST(FormTest, LoadingAppliesTheDescriptionAndRunsOnCreateOnce)
{
    DialogForm form;
    EXPECT_EQ(form.Created, 1);
    EXPECT_EQ(form.Ok->Kind, bkOK);
    EXPECT_EQ(form.Cancel->Kind, bkCancel);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // BorderIcons names biSystemMenu and biMinimize but not biMaximize, so this hint must be
    // absent.
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    form.Show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    // Centres are whole pixels, so halving odd sizes can shift them slightly; 2 pixels are
    // allowed.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 2);
}

struct ModalRow {
    const char* Name;
    std::function<void(DialogForm&)> End;
    int Result;
};

TEST(FormTest, ShowModalGivesTheResultOfWhatEndedIt)
{
    const std::vector<ModalRow> rows = {
        {"OK button", [](DialogForm& F) { QTest::mouseClick(F.Ok, Qt::LeftButton); }, mrOk},
        {"Cancel button", [](DialogForm& F) { QTest::mouseClick(F.Cancel, Qt::LeftButton); }, mrCancel},
        {"Enter", [](DialogForm& F) { QTest::keyClick(&F, Qt::Key_Return); }, mrOk},
        {"Esc", [](DialogForm& F) { QTest::keyClick(&F, Qt::Key_Escape); }, mrCancel},
        {"close box", [](DialogForm& F) { F.close(); }, mrCancel},
    };
    DialogForm form;  // shown again and again, as the folder chooser is
    for (const ModalRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Set up before ShowModal, whose event loop fires it. The references stay valid because
        // ShowModal returns only after End has closed the form.
        QTimer::singleShot(20, [&] {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
            row.End(form);
        });
        EXPECT_EQ(form.ShowModal(), row.Result);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(FormTest, AnInstalledExecutorAnswersShowModal)
{
    DialogForm form;
    TForm* seen = nullptr;
    ShowModalExecutor previous = SetShowModalExecutor([&](TForm& Form) {
        seen = &Form;
        return mrOk;
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(seen, &form);
    EXPECT_FALSE(form.isVisible());
    // The executor captures a local and would answer ShowModal in later tests, so the previous one
    // is put back.
    SetShowModalExecutor(std::move(previous));
}

}  // namespace
