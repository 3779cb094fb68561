// Every event of the layer's controls enters its handler through the layer:
// what the handler lets escape is shown by the default display and goes no
// further.

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>
#include "rtl/CodePage.h"
#include "rtl/Exceptions.h"
#include "support/ScriptedPresenter.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace {

// A form whose handlers, bound by name as a form description binds them,
// raise what the test asks for.
class ThrowingForm : public TForm {
    Q_OBJECT

public:
    // Inside the initializer, Raise means the parameter. The member must hold a callable before
    // the body runs, because Loaded already enters a handler that calls it.
    explicit ThrowingForm(std::function<void()> Raise) : Raise(std::move(Raise))
    {
        Button = new TButton(this);
        Box = new TCheckBox(this);
        List = new TListBox(this);
        Speed = new TSpeedButton(this);
        Menu = new TPopupMenu(this);
        Item = new TMenuItem(Menu);
        // These connections are matched by signature text at run time. A signature that does not
        // match gives only a warning and no connection, and the handler is then never entered.
        connect(this, SIGNAL(OnCreate(TObject*)), this, SLOT(Handle(TObject*)));
        connect(Button, SIGNAL(OnClick(TObject*)), this, SLOT(Handle(TObject*)));
        connect(Box, SIGNAL(OnClick(TObject*)), this, SLOT(Handle(TObject*)));
        connect(List, SIGNAL(OnKeyDown(TObject*,WORD&,TShiftState)), this, SLOT(KeyDown(TObject*,WORD&,TShiftState)));
        connect(Speed, SIGNAL(OnMouseDown(TObject*,TMouseButton,TShiftState,int,int)), this,
                SLOT(MouseDown(TObject*,TMouseButton,TShiftState,int,int)));
        connect(Item, SIGNAL(OnClick(TObject*)), this, SLOT(Handle(TObject*)));
        // Comes after the connections because it fires OnCreate, so Entered is already 1 when the
        // constructor returns.
        Loaded();
    }

    TButton* Button;
    TCheckBox* Box;
    TListBox* List;
    TSpeedButton* Speed;
    TPopupMenu* Menu;
    TMenuItem* Item;
    // Can be replaced after construction: most tests build the form with an empty function and put
    // in one that throws afterwards.
    std::function<void()> Raise;
    int Entered = 0;
    bool Finished = false;

public slots:
    void Handle(TObject*) { Run(); }
    void KeyDown(TObject*, WORD&, TShiftState) { Run(); }
    void MouseDown(TObject*, TMouseButton, TShiftState, int, int) { Run(); }

private:
    void Run()
    {
        // Counted before Raise and marked finished after it, so a throw leaves Entered raised and
        // Finished unchanged.
        ++Entered;
        Raise();
        Finished = true;
    }
};

class HandlerEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Application is shared by all tests, so its title is saved here and put back in TearDown.
        SavedTitle = Application->Title;
        Application->Title = "Kestrane";
    }
    void TearDown() override { Application->Title = SavedTitle; }

    ScriptedPresenter Boxes;
    AnsiString SavedTitle;
};

struct RaiseRow {
    const char* Name;
    std::function<void()> Raise;
    // False means that no box may appear; Text is then not looked at.
    bool Shown;
    std::string Text;
};

const std::vector<RaiseRow>& RaiseRows()
{
    // Built on the first call, so Utf8ToAnsi does not run during the program's static
    // initialization.
    static const std::vector<RaiseRow> rows = {
        {"Exception", [] { throw Exception(Utf8ToAnsi("出错了")); }, true, Utf8ToAnsi("出错了")},
        {"EInOutError", [] { throw EInOutError(2, "File not found"); }, true, "File not found"},
        {"std::exception", [] { throw std::runtime_error("bad thing"); }, true, "bad thing"},
        {"EAbort", [] { throw EAbort(""); }, false, ""},
    };
    return rows;
}

TEST_F(HandlerEntryTest, WhatAHandlerRaisesIsShownWithTheTitleAndTheErrorIcon)
{
    for (const RaiseRow& row : RaiseRows()) {
        SCOPED_TRACE(row.Name);
        // Boxes lives for the whole test, so the boxes of the previous row are dropped first.
        Boxes.Shown.clear();
        ThrowingForm form([] {});
        form.show();
        form.Raise = row.Raise;  // creation done; from now on the handlers raise
        // The quiet run at creation set this to true; without the reset the check after the click
        // would fail.
        form.Finished = false;
        QTest::mouseClick(form.Button, Qt::LeftButton);
        // One entry from OnCreate and one from the click.
        EXPECT_EQ(form.Entered, 2);
        EXPECT_FALSE(form.Finished);
        // EAbort ends the handler like the others, but silently: Finished is still false and no
        // box is shown.
        if (!row.Shown) {
            EXPECT_TRUE(Boxes.Shown.empty());
            continue;
        }
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, row.Text);
        EXPECT_EQ(Boxes.Shown[0].Caption, "Kestrane");
        EXPECT_EQ(Boxes.Shown[0].Type, MB_ICONERROR | MB_OK);
    }
}

struct EventRow {
    const char* Name;
    // Triggers one event on the form; unlike the function of the same name in RaiseRow, it does
    // not throw itself.
    std::function<void(ThrowingForm&)> Raise;
};

TEST_F(HandlerEntryTest, EveryKindOfEventIsEnteredThroughTheLayer)
{
    // Setting Checked from code fires OnClick just as a user's click would, so it has a row too.
    const std::vector<EventRow> rows = {
        {"button click", [](ThrowingForm& F) { QTest::mouseClick(F.Button, Qt::LeftButton); }},
        {"check box from code", [](ThrowingForm& F) { F.Box->Checked = true; }},
        {"list key", [](ThrowingForm& F) { QTest::keyClick(F.List, Qt::Key_Delete); }},
        {"speed button press", [](ThrowingForm& F) {
             QTest::mousePress(F.Speed, Qt::RightButton);
             // The handler is bound to the press; the release only ends the gesture and must not
             // add a second box.
             QTest::mouseRelease(F.Speed, Qt::RightButton);
         }},
        {"menu item", [](ThrowingForm& F) { F.Item->trigger(); }},
    };
    for (const EventRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Boxes.Shown.clear();
        ThrowingForm form([] {});
        form.show();
        form.Raise = [] { throw Exception("raised"); };
        row.Raise(form);
        // Exactly one box also shows that each event enters its handler once.
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Text, "raised");
    }
}

TEST_F(HandlerEntryTest, AFormWhoseCreationHandlerRaisesIsCreatedAllTheSame)
{
    // Here the handler raises inside the constructor, through Loaded. If the exception got out,
    // the construction would fail and there would be no form to check.
    ThrowingForm form([] { throw Exception("creation failed"); });
    EXPECT_EQ(form.Entered, 1);
    EXPECT_FALSE(form.Finished);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "creation failed");
    EXPECT_EQ(Boxes.Shown[0].Owner, Application->Handle) << "no main form is shown yet";
}

}  // namespace

#include "HandlerEntryTest.moc"
