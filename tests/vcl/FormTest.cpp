// TForm: the description's settings applied when it loads, OnCreate once,
// ShowModal's results from the OK and Cancel buttons, Enter, Space, Esc and
// the close box, and which button shows as the default one.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

class DialogForm : public TForm {
public:
    DialogForm()
    {
        resize(240, 120);
        setProperty("BorderIcons", QStringLiteral("biSystemMenu,biMinimize"));
        setProperty("Position", QStringLiteral("poScreenCenter"));
        Box = new TCheckBox(this);
        Box->setGeometry(20, 20, 200, 20);
        Ok = new TBitBtn(this);
        Ok->setGeometry(20, 80, 75, 25);
        Ok->setProperty("Kind", QStringLiteral("bkOK"));
        Cancel = new TBitBtn(this);
        Cancel->setGeometry(120, 80, 75, 25);
        Cancel->setProperty("Kind", QStringLiteral("bkCancel"));
        QObject::connect(this, &TForm::OnCreate, [this] { ++Created; });
        Loaded();
        Loaded();
    }
    TCheckBox* Box;  // a control that is no button, first in the tab order
    TBitBtn* Ok;
    TBitBtn* Cancel;
    int Created = 0;
};

// Activates Form and moves the focus with Tab, as the user does, from the
// first control to the one Focused picks.
void TabTo(DialogForm& Form, QWidget* (*Focused)(DialogForm&))
{
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Form.Box->setFocus(Qt::TabFocusReason);
    QWidget* target = Focused(Form);
    for (int i = 0; i < 4 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target);
}

QWidget* TheBox(DialogForm& F) { return F.Box; }
QWidget* TheOk(DialogForm& F) { return F.Ok; }
QWidget* TheCancel(DialogForm& F) { return F.Cancel; }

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

struct KeyRow {
    const char* Name;
    QWidget* (*Focused)(DialogForm&);
    Qt::Key Key;
    int Result;
};

// Enter presses the focused button, and the OK button while the focus is on
// a control that is no button; Space presses the focused button; Esc cancels
// whatever has the focus. A fresh form for each row, so that it is activated
// again (the offscreen platform does not activate a window shown again).
TEST(FormTest, KeysOnTheFocusedControlEndShowModal)
{
    const std::vector<KeyRow> rows = {
        {"Enter on the check box", TheBox, Qt::Key_Return, mrOk},
        {"keypad Enter on the check box", TheBox, Qt::Key_Enter, mrOk},
        {"Enter on the OK button", TheOk, Qt::Key_Return, mrOk},
        {"Enter on the Cancel button", TheCancel, Qt::Key_Return, mrCancel},
        {"keypad Enter on the Cancel button", TheCancel, Qt::Key_Enter, mrCancel},
        {"Space on the Cancel button", TheCancel, Qt::Key_Space, mrCancel},
        {"Space on the OK button", TheOk, Qt::Key_Space, mrOk},
        {"Esc on the check box", TheBox, Qt::Key_Escape, mrCancel},
        {"Esc on the OK button", TheOk, Qt::Key_Escape, mrCancel},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        DialogForm form;
        QTimer::singleShot(20, [&] {
            TabTo(form, row.Focused);
            QTest::keyClick(QApplication::focusWidget(), row.Key);
            // A key that ended nothing must not leave the form open.
            if (form.ModalResult == mrNone) form.ModalResult = -1;
        });
        EXPECT_EQ(form.ShowModal(), row.Result);
    }
}

// The button that Enter would press shows as the default one: the focused
// button, or the OK button while no button has the focus.
TEST(FormTest, TheButtonEnterWouldPressShowsAsTheDefault)
{
    DialogForm form;
    EXPECT_TRUE(form.Ok->isDefault());
    EXPECT_FALSE(form.Cancel->isDefault());
    form.Show();

    struct Row {
        const char* Name;
        QWidget* (*Focused)(DialogForm&);
        bool OkDefault;
        bool CancelDefault;
    };
    // In this order: the focus also leaves each button again.
    const std::vector<Row> rows = {
        {"check box", TheBox, true, false},
        {"OK button", TheOk, true, false},
        {"Cancel button", TheCancel, false, true},
        {"check box after the Cancel button", TheBox, true, false},
        {"Cancel button again", TheCancel, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TabTo(form, row.Focused);
        EXPECT_EQ(form.Ok->isDefault(), row.OkDefault);
        EXPECT_EQ(form.Cancel->isDefault(), row.CancelDefault);
    }
    // From the Cancel button straight to the OK button.
    form.Ok->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(form.Ok->isDefault());
    EXPECT_FALSE(form.Cancel->isDefault());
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
