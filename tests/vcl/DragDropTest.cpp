// Drops from the file manager: a registered window takes drags of local file
// URLs as copies and hands each drop to its window procedure as WM_DROPFILES
// with the paths' bytes; nothing else takes drops, and every other event goes
// on to the window as before.

#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "support/ScriptedPresenter.h"
#include "vcl/DragDrop.h"
#include "vcl/QtBridge.h"
#include "vcl/StdCtrls.h"

namespace {

struct DragOutcome {
    bool Entered = false;
    bool Moved = false;
    bool Dropped = false;
    Qt::DropAction Action = Qt::IgnoreAction;
};

// Drags Data onto Target as the windowing system delivers a drag: enter,
// move, drop. The drop is sent even when the enter was refused, to show it
// is refused too.
DragOutcome Drag(QWidget& Target, const QMimeData& Data, Qt::DropActions Actions = Qt::CopyAction | Qt::MoveAction,
                 Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    const QPoint at = Target.rect().center();
    DragOutcome outcome;
    QDragEnterEvent enter(at, Actions, &Data, Qt::LeftButton, Modifiers);
    QCoreApplication::sendEvent(&Target, &enter);
    outcome.Entered = enter.isAccepted();
    QDragMoveEvent move(at, Actions, &Data, Qt::LeftButton, Modifiers);
    QCoreApplication::sendEvent(&Target, &move);
    outcome.Moved = move.isAccepted();
    QDropEvent drop(QPointF(at), Actions, &Data, Qt::LeftButton, Modifiers);
    QCoreApplication::sendEvent(&Target, &drop);
    outcome.Dropped = drop.isAccepted();
    outcome.Action = drop.dropAction();
    return outcome;
}

QMimeData* UrlData(const std::vector<const char*>& EncodedUrls)
{
    QList<QUrl> urls;
    for (const char* url : EncodedUrls) urls << QUrl::fromEncoded(QByteArray(url));
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// A window with a list registered as the drop target, whose procedure
// records the paths of each drop and finishes it.
class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        List = new TListBox(&Window);
        Other = new QPushButton(&Window);
        DragAcceptFiles(HandleOf(List), TRUE);
        SetWindowProc(HandleOf(List), [this](TMessage& Message) { Record(Message); });
    }

    void Record(TMessage& Message)
    {
        Messages.push_back(Message.Msg);
        const auto drop = reinterpret_cast<HDROP>(Message.WParam);
        std::vector<AnsiString> paths;
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::string path(DragQueryFileA(drop, i, nullptr, 0), '\0');
            DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
            paths.push_back(path);
        }
        Drops.push_back(paths);
        if (OnDrop) OnDrop();
        DragFinish(drop);
    }

    QWidget Window;
    TListBox* List = nullptr;
    QPushButton* Other = nullptr;
    std::vector<UINT> Messages;
    std::vector<std::vector<AnsiString>> Drops;
    std::function<void()> OnDrop;
};

struct TakenRow {
    const char* Name;
    std::vector<const char*> Urls;
    std::vector<AnsiString> Paths;
};

// Each drop reaches the procedure once, as WM_DROPFILES, with the local
// paths in the drag's order and the bytes that the URLs encode.
TEST_F(DragDropTest, ADropOfLocalFilesReachesTheProcedureWithThePathsBytes)
{
    const std::string longName(300, 'n');
    const std::string longUrl = "file:///deep/" + longName;
    const std::vector<TakenRow> rows = {
        {"a plain path", {"file:///tmp/a.txt"}, {"/tmp/a.txt"}},
        {"host localhost, any case", {"file://localhost/tmp/a", "file://LocalHost/tmp/b"}, {"/tmp/a", "/tmp/b"}},
        {"escaped specials", {"file:///tmp/100%25%20a%23b%3Fc"}, {"/tmp/100% a#b?c"}},
        {"UTF-8 Chinese", {"file:///tmp/%E4%B8%AD%E6%96%87"}, {"/tmp/\xE4\xB8\xAD\xE6\x96\x87"}},
        {"bytes that are not UTF-8", {"file:///tmp/%FF%FE.txt"}, {"/tmp/\xFF\xFE.txt"}},
        {"GBK bytes", {"file:///tmp/%D6%D0%CE%C4"}, {"/tmp/\xD6\xD0\xCE\xC4"}},
        {"a folder's trailing delimiter kept", {"file:///tmp/dir/"}, {"/tmp/dir/"}},
        {"the root", {"file:///"}, {"/"}},
        {"a long path whole", {longUrl.c_str()}, {"/deep/" + longName}},
        {"several in order, the remote ones left out",
         {"file:///a", "http://example.invalid/b", "file://elsewhere/c", "file:///d"},
         {"/a", "/d"}},
    };
    for (const TakenRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Drops.clear();
        Messages.clear();
        std::unique_ptr<QMimeData> data(UrlData(row.Urls));

        const DragOutcome outcome = Drag(*List->viewport(), *data);

        EXPECT_TRUE(outcome.Entered);
        EXPECT_TRUE(outcome.Moved);
        EXPECT_TRUE(outcome.Dropped);
        EXPECT_EQ(Messages, std::vector<UINT>{WM_DROPFILES});
        ASSERT_EQ(Drops.size(), 1u);
        EXPECT_EQ(Drops[0], row.Paths);
    }
}

// A drag proposed as a move (Shift held) is taken as a copy: the file
// manager must not remove what was dropped on the list.
TEST_F(DragDropTest, ADropIsTakenAsACopyWhateverIsProposed)
{
    std::unique_ptr<QMimeData> data(UrlData({"file:///tmp/a"}));
    QDropEvent proposed(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(proposed.proposedAction(), Qt::MoveAction) << "the drag must propose a move for this test";

    const DragOutcome outcome = Drag(*List->viewport(), *data, Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier);

    EXPECT_TRUE(outcome.Dropped);
    EXPECT_EQ(outcome.Action, Qt::CopyAction);
}

struct RefusedRow {
    const char* Name;
    std::function<QMimeData*()> Data;
    Qt::DropActions Actions;
};

// A drag without a local file, or one that cannot be a copy, is not taken
// and the procedure hears nothing of it.
TEST_F(DragDropTest, DragsWithoutLocalFilesOrACopyAreRefused)
{
    const std::vector<RefusedRow> rows = {
        {"a web address", [] { return UrlData({"http://example.invalid/a.txt"}); }, Qt::CopyAction},
        {"a file on another host", [] { return UrlData({"file://elsewhere/tmp/a"}); }, Qt::CopyAction},
        {"text only",
         [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("/tmp/a"));
             return data;
         },
         Qt::CopyAction},
        {"a move only", [] { return UrlData({"file:///tmp/a"}); }, Qt::MoveAction},
        {"a link only", [] { return UrlData({"file:///tmp/a"}); }, Qt::LinkAction},
    };
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::unique_ptr<QMimeData> data(row.Data());

        const DragOutcome outcome = Drag(*List->viewport(), *data, row.Actions);

        EXPECT_FALSE(outcome.Entered);
        EXPECT_FALSE(outcome.Dropped);
        EXPECT_TRUE(Messages.empty());
    }
}

// Only the registered window takes drops, on its viewport or its frame; its
// neighbours and its parent refuse them, and withdrawing the registration
// makes it refuse them too.
TEST_F(DragDropTest, OnlyARegisteredWindowTakesDrops)
{
    std::unique_ptr<QMimeData> data(UrlData({"file:///tmp/a"}));
    EXPECT_TRUE(List->acceptDrops());
    EXPECT_TRUE(List->viewport()->acceptDrops());
    EXPECT_FALSE(Other->acceptDrops());
    EXPECT_FALSE(Window.acceptDrops());

    EXPECT_TRUE(Drag(*List, *data).Dropped);
    EXPECT_FALSE(Drag(*Other, *data).Dropped);
    EXPECT_FALSE(Drag(Window, *data).Dropped);
    EXPECT_EQ(Drops.size(), 1u);

    DragAcceptFiles(HandleOf(List), FALSE);
    EXPECT_FALSE(List->acceptDrops());
    EXPECT_FALSE(List->viewport()->acceptDrops());
    EXPECT_FALSE(Drag(*List->viewport(), *data).Dropped);
    EXPECT_EQ(Drops.size(), 1u);
}

// The filter stands in for the window procedure for drops alone: keys and
// clicks still reach the list's own handling.
TEST_F(DragDropTest, OtherEventsGoOnToTheWindow)
{
    List->Items->Add("/a");
    List->Items->Add("/b");
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier, List->visualItemRect(List->item(0)).center());
    EXPECT_EQ(List->ItemIndex, 0);
    QTest::keyClick(List, Qt::Key_Down);
    EXPECT_EQ(List->ItemIndex, 1);
    EXPECT_TRUE(Messages.empty());
}

// A drop taken while the procedure of an earlier drop still runs (a box's
// loop lets it in) gets a handle of its own; the earlier one is still whole
// when the later one has been finished.
TEST_F(DragDropTest, ADropInsideAnotherGetsItsOwnHandle)
{
    std::unique_ptr<QMimeData> outer(UrlData({"file:///outer/1", "file:///outer/2"}));
    std::unique_ptr<QMimeData> inner(UrlData({"file:///inner"}));
    std::vector<UINT> outerCountAfterInner;
    const TWndMethod recorder = GetWindowProc(HandleOf(List));
    bool first = true;
    SetWindowProc(HandleOf(List), [&](TMessage& Message) {
        if (std::exchange(first, false)) {
            EXPECT_TRUE(Drag(*List->viewport(), *inner).Dropped);
            outerCountAfterInner.push_back(DragQueryFileA(reinterpret_cast<HDROP>(Message.WParam), 0xFFFFFFFF, nullptr, 0));
        }
        recorder(Message);
    });

    EXPECT_TRUE(Drag(*List->viewport(), *outer).Dropped);

    EXPECT_EQ(outerCountAfterInner, std::vector<UINT>{2});
    ASSERT_EQ(Drops.size(), 2u);
    EXPECT_EQ(Drops[0], std::vector<AnsiString>{"/inner"});
    EXPECT_EQ(Drops[1], (std::vector<AnsiString>{"/outer/1", "/outer/2"}));
}

// What a procedure lets escape is shown by the default display and goes no
// further than the drop.
TEST_F(DragDropTest, AnExceptionOfTheProcedureIsShownAndStopsThere)
{
    ScriptedPresenter boxes;
    SetWindowProc(HandleOf(List), [](TMessage& Message) {
        DragFinish(reinterpret_cast<HDROP>(Message.WParam));
        throw std::runtime_error("drop failed");
    });
    std::unique_ptr<QMimeData> data(UrlData({"file:///tmp/a"}));

    EXPECT_TRUE(Drag(*List->viewport(), *data).Dropped);

    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, "drop failed");
}

// An empty procedure puts the window's own back, which takes the drop and
// lets it go.
TEST_F(DragDropTest, AnEmptyProcedurePutsTheWindowsOwnBack)
{
    SetWindowProc(HandleOf(List), nullptr);
    std::unique_ptr<QMimeData> data(UrlData({"file:///tmp/a"}));

    EXPECT_TRUE(Drag(*List->viewport(), *data).Dropped);

    EXPECT_TRUE(Messages.empty());
}

}  // namespace
