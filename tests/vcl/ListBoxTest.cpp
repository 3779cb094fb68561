// TListBox: its Items keep the lines' bytes and the widget shows them, change
// by change; deleting at -1 does nothing; OnKeyDown reports virtual keys.

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "rtl/Exceptions.h"
#include "support/TempTree.h"
#include "vcl/StdCtrls.h"

namespace {

// Reads the texts back from the widget's own items, not from Items, so comparing the result with
// the expected lines shows what reached the widget. An empty list gives an empty vector.
std::vector<QString> Shown(const TListBox& List)
{
    std::vector<QString> texts;
    for (int i = 0; i < List.count(); ++i) texts.push_back(List.item(i)->text());
    return texts;
}

// Decodes the literals as UTF-8 into the type Shown returns, so that the two vectors compare
// element by element, order included.
std::vector<QString> Texts(std::initializer_list<const char*> Lines)
{
    std::vector<QString> texts;
    for (const char* line : Lines) texts.push_back(QString::fromUtf8(line));
    return texts;
}

TEST(ListBoxTest, TheWidgetFollowsEveryChangeOfItems)
{
    TListBox list;
    list.Items->Add("/a");
    list.Items->Add("/源/b");
    list.Items->Add("/c");
    EXPECT_EQ(Shown(list), Texts({"/a", "/源/b", "/c"}));

    list.Items->Delete(1);
    EXPECT_EQ(Shown(list), Texts({"/a", "/c"}));

    list.Items->Clear();
    EXPECT_TRUE(Shown(list).empty());

    TempTree tree;
    // One line ends in CR LF, one in LF and the last in nothing. All three must come out without a
    // stray CR, and "/old", added just before the load, must be gone.
    const std::string file = tree.File("list.lst", "/x\r\n/y\n/z");
    list.Items->Add("/old");
    list.Items->LoadFromFile(file);
    EXPECT_EQ(Shown(list), Texts({"/x", "/y", "/z"}));
}

// The expected side is taken from the lines Items holds at that moment. The test thus checks that
// widget and Items agree, without fixing which lines a load keeps.
std::vector<QString> ShownItems(const TStrings& Items)
{
    std::vector<QString> texts;
    for (const AnsiString& line : Items.Lines_()) texts.push_back(QString::fromStdString(line));
    return texts;
}

// Lines appended during an update reach the widget together; whatever ends
// the update, the widget shows exactly the lines Items holds.
TEST(ListBoxTest, TheWidgetMatchesItemsAfterEveryUpdate)
{
    struct Row {
        const char* Name;
        std::function<void(TListBox&, const std::string& File)> Change;
    };
    const std::vector<Row> rows = {
        {"a load over lines already there", [](TListBox& l, const std::string& f) { l.Items->LoadFromFile(f); }},
        {"a load stopped by the line limit", [](TListBox& l, const std::string& f) {
             // The load raises partway, so this row checks that the widget still matches Items
             // when an exception ends the update.
             l.Items->SetLineLimit(2);
             EXPECT_THROW(l.Items->LoadFromFile(f), EStringListError);
         }},
        {"a delete inside an update", [](TListBox& l, const std::string&) {
             l.Items->BeginUpdate();
             l.Items->Add("/n1");
             l.Items->Add("/n2");
             // Index 0 is "/old", which was there before the update, while "/n1" and "/n2" were
             // appended within it. The delete must count over both kinds: "/n1", "/n2" and then
             // "/n3" remain.
             l.Items->Delete(0);
             l.Items->Add("/n3");
             l.Items->EndUpdate();
         }},
        {"a clear inside nested updates", [](TListBox& l, const std::string&) {
             l.Items->BeginUpdate();
             l.Items->BeginUpdate();
             l.Items->Add("/n1");
             // Drops "/old" and also "/n1", appended in this same update. Only "/n2" is left once
             // the outer EndUpdate has run.
             l.Items->Clear();
             l.Items->Add("/n2");
             l.Items->EndUpdate();
             l.Items->EndUpdate();
         }},
    };
    TempTree tree;
    // Holds "/x" twice and mixes CR LF, LF and a lone CR.
    const std::string file = tree.File("list.lst", "/x\r\n/Y\n/z\r/x\r\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new list for each row, so that the line limit one row sets does not carry over to the
        // next.
        TListBox list;
        list.Items->Add("/old");
        row.Change(list, file);
        EXPECT_EQ(Shown(list), ShownItems(*list.Items));
    }
}

TEST(ListBoxTest, ItemsKeepBytesThatDoNotDecode)
{
    TListBox list;
    // The bytes FF and FE never occur in UTF-8, so the widget can show only replacement characters
    // for them, while Items must give back the exact bytes. The hyphen also ends the second hex
    // escape; a hex digit there would be read as part of it.
    const std::string bytes = "/data/\xff\xfe-name";
    list.Items->Add(bytes);
    EXPECT_EQ((*list.Items)[0], bytes);
    EXPECT_TRUE(list.item(0)->text().contains(QChar::ReplacementCharacter));
}

TEST(ListBoxTest, DeletingAtMinusOneDoesNothingAndPastTheEndRaises)
{
    TListBox list;
    list.Items->Add("/a");
    EXPECT_EQ(list.ItemIndex, -1);
    list.Items->Delete(list.ItemIndex);
    EXPECT_EQ(list.Items->Count(), 1);
    EXPECT_EQ(list.count(), 1);
    // With one line, 1 is the first index past the end. The count checked afterwards shows that
    // the failed delete left the widget's line alone.
    EXPECT_THROW(list.Items->Delete(1), EStringListError);
    EXPECT_EQ(list.count(), 1);
}

TEST(ListBoxTest, ItemIndexIsTheSingleSelectedLine)
{
    TListBox list;
    for (const char* line : {"/a", "/b", "/c"}) list.Items->Add(line);
    list.show();
    EXPECT_EQ(list.ItemIndex, -1);

    list.ItemIndex = 1;
    EXPECT_EQ(list.ItemIndex, 1);
    EXPECT_EQ(list.selectedItems().size(), 1);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(list.ItemIndex, 2);
    EXPECT_EQ(list.selectedItems().size(), 1) << "one line at most is selected";

    list.Items->Delete(list.ItemIndex);
    EXPECT_EQ(list.ItemIndex, -1) << "deleting the selected line leaves none selected";

    // The delete above already left -1, so a line is selected first to give the assignment of -1
    // something to clear.
    list.ItemIndex = 0;
    list.ItemIndex = -1;
    EXPECT_EQ(list.ItemIndex, -1);
}

struct KeyRow {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    WORD Expected;
    TShiftState Shift;
};

TEST(ListBoxTest, OnKeyDownGetsTheVirtualKeyAndTheModifiers)
{
    const std::vector<KeyRow> rows = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, VK_DELETE, {}},
        {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, VK_DELETE, {ssCtrl}},
        {"Shift+Alt+Delete", Qt::Key_Delete, Qt::ShiftModifier | Qt::AltModifier, VK_DELETE, {ssShift, ssAlt}},
        {"a letter", Qt::Key_A, Qt::NoModifier, 'A', {}},
        {"a digit", Qt::Key_7, Qt::NoModifier, '7', {}},
        {"Down", Qt::Key_Down, Qt::NoModifier, VK_DOWN, {}},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TListBox list;
        std::vector<std::pair<WORD, TShiftState>> seen;
        QObject::connect(&list, &TListBox::OnKeyDown, [&](TObject* Sender, WORD& Key, TShiftState Shift) {
            EXPECT_EQ(Sender, &list);
            seen.emplace_back(Key, Shift);
        });
        QTest::keyClick(&list, row.Key, row.Modifiers);
        // The whole click, press and release, must give one report. ASSERT rather than EXPECT,
        // because seen[0] is read next and the vector could be empty.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, row.Expected);
        EXPECT_TRUE(seen[0].second == row.Shift);
    }
}

TEST(ListBoxTest, AHandlerThatClearsTheKeyKeepsItFromTheList)
{
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "key cleared" : "key passed on");
        TListBox list;
        for (const char* line : {"/a", "/b"}) list.Items->Add(line);
        list.show();
        list.setCurrentRow(0);
        QObject::connect(&list, &TListBox::OnKeyDown, [cleared](TObject*, WORD& Key, TShiftState) {
            // Key is a reference, so the zero gets back to the list, which must then ignore the
            // key: Down leaves row 0 current, where an untouched key moves it to row 1.
            if (cleared) Key = 0;
        });
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(list.currentRow(), cleared ? 0 : 1);
    }
}

TEST(ListBoxTest, RepaintPaintsTheLinesBeforeReturning)
{
    TListBox list;
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Counts the paint events on their way to the viewport, where a scroll area draws its content.
    // Returning false lets each event go on, so the painting itself is unchanged.
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint) ++Paints;
            return false;
        }
    } counter;
    // Installed only after the window is exposed, so the paints of the first showing before that
    // do not count. No events are processed between Add and the check, so the count has to come
    // from within Repaint.
    list.viewport()->installEventFilter(&counter);
    list.Items->Add("/new line");
    list.Repaint();
    EXPECT_GE(counter.Paints, 1);
}

// A walk appends a line and repaints it, folder after folder, and lets no
// events through meanwhile. Nothing may pile up for each line: every event
// posted later is matched against the pile, so the walk's time would grow
// with the square of the list. The bar still shows once there is something
// to scroll, with the range a full layout gives.
TEST(ListBoxTest, AppendingLineByLineLeavesNoWorkPilingUp)
{
    TListBox list;
    list.resize(300, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Qt delivers a queued call as a MetaCall event, so Calls is the number of queued calls that
    // were waiting.
    struct Delivered : QObject {
        int Calls = 0;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::MetaCall) ++Calls;
            return false;
        }
    } delivered;
    for (int i = 0; i < 2000; ++i) {
        list.Items->Add("/line " + std::to_string(i));
        list.Repaint();
    }
    // On the application object the filter sees events for every object of the main thread.
    // Installing it after the loop loses nothing that was queued, as the loop never runs the event
    // loop itself; processEvents then delivers the pile. One call per line would give about 2000,
    // far above the limit of 10.
    QCoreApplication::instance()->installEventFilter(&delivered);
    QApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&delivered);
    EXPECT_LT(delivered.Calls, 10) << "one queued call per line waited in the event queue";

    // Read before doItemsLayout forces a full layout, so that the range reached by appending is
    // compared with the one computed afresh.
    const int range = list.verticalScrollBar()->maximum();
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    list.doItemsLayout();
    EXPECT_EQ(list.verticalScrollBar()->maximum(), range);
}

}  // namespace
