#pragma once
// Tests of the source list on the real main window: the dialogs answered by
// their executors, the boxes by a script, drops sent as Qt's drag events,
// every path inside the test's own tree.

#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "MainWindowFixture.h"
#include "support/ScriptedPresenter.h"
#include "support/TempTree.h"
#include "vcl/Dialogs.h"
#include "vcl/ShlObj.h"

class SourcesTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        SetFileDialogExecutor(nullptr);
        SetBrowseForFolderExecutor(nullptr);
        MainWindowTest::TearDown();
    }

    static std::vector<std::string> Sources() { return Form1->ListBox1->Items->Lines_(); }
    static std::vector<std::string> Staged() { return Form1->ListBox3->Items->Lines_(); }
    static void SetLines(TListBox& List, const std::vector<std::string>& Lines)
    {
        List.Items->Clear();
        for (const std::string& line : Lines) List.Items->Add(line);
    }

    // The drive-root notice as it must be shown: owned by the application
    // window, information icon, the title as caption.
    static void ExpectDriveRootNotice(const ShownBox& Box)
    {
        EXPECT_EQ(Box.Owner, Application->Handle);
        EXPECT_EQ(Box.Text, Ansi("不能对整个驱动器（磁盘）进行复制！"));
        EXPECT_EQ(Box.Caption, "Kestrane");
        EXPECT_EQ(Box.Type, MB_OK | MB_ICONINFORMATION);
    }

    TempTree Tree;
    ScriptedPresenter Boxes;
};

inline std::string Upper(std::string S)
{
    std::transform(S.begin(), S.end(), S.begin(), [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return S;
}

// The file URL that a file manager gives for Path: its bytes percent-encoded.
inline QUrl FileUrl(const std::string& Path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(Path).toPercentEncoding("/"));
}

struct DropOutcome {
    bool Entered;
    bool Dropped;
};

// Drags Paths from the file manager onto Target and drops them there, as the
// windowing system delivers it. The drop is sent even when the enter was
// refused, to show it is refused too.
inline DropOutcome DropOn(QWidget& Target, const std::vector<std::string>& Paths)
{
    QList<QUrl> urls;
    for (const std::string& path : Paths) urls << FileUrl(path);
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = Target.rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Target, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Target, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

// Where Qt delivers the drags for the source list.
inline QWidget& SourceListDropSite()
{
    return *Form1->ListBox1->viewport();
}
