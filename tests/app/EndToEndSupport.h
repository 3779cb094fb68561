#pragma once
// The program as a user meets it: started through the program's own start-up
// with HOME and the XDG folders inside the test's tree, its real windows,
// message boxes and dialogs answered by finding them on screen and clicking
// their buttons, as the user would.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/TempTree.h"
#include "vcl/ShellTreeTestSupport.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What a message box showed when it was answered.
struct SeenBox {
    QString Text;
    QString Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool Yes = false, No = false, Ok = false;  // its buttons
    QString YesText, NoText;                   // as they read
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
    bool BlocksMainWindow = false;  // window-modal over Form1
    int Progress = -1;              // ProgressBar1 while it was open
    bool CopyEnabled = true;        // BtnCopy while it was open
    bool Hourglass = false;         // the hourglass while it was open
};

// The user's answers to what the program opens, in order. Each step waits
// until its window is on screen (polled from whatever event loop runs then),
// acts on it from a fresh turn of that loop (so a handler that the act
// starts may open its own loop), and hands on to the next step.
class UserScript {
public:
    UserScript();
    ~UserScript();
    UserScript(const UserScript&) = delete;
    UserScript& operator=(const UserScript&) = delete;

    // A message box whose text contains Text: what it showed goes to Seen,
    // then Button is clicked.
    UserScript& AnswerNextBox(const QString& Text, QMessageBox::StandardButton Button, SeenBox* Seen = nullptr);
    // The file dialog: Folder shown, Names typed into its name field (one
    // name as it is, several each in quotes), its accept button clicked.
    // The name it offered goes to Offered.
    UserScript& ChooseInFileDialog(const std::string& Folder, const std::vector<std::string>& Names,
                                   QString* Offered = nullptr);
    // The file dialog: a full path given as its folder and name, accepted.
    UserScript& TypeInFileDialog(const std::string& Path, QString* Offered = nullptr);
    // The file dialog cancelled.
    UserScript& CancelFileDialog();
    // The folder-browse dialog: Path selected in its tree, OK clicked.
    UserScript& ChooseInFolderBrowser(const std::string& Path);
    // The folder chooser Form2: Path selected in its tree, its box ticked or
    // cleared as WithSubfolders says (by clicking it), 确定 clicked.
    UserScript& ChooseInFolderChooser(const std::string& Path, bool WithSubfolders);
    // The popup menu: the item whose text is Text clicked.
    UserScript& ChooseMenuItem(const QString& Text);

    // Lets events run until every step has acted and no modal window or box
    // of the script is left open; fails (closing what is open) after TimeoutMs.
    void Wait(int TimeoutMs = 20000);
    bool Done() const { return Next >= Steps.size(); }

private:
    struct Step {
        std::string What;
        std::function<QWidget*()> Find;
        std::function<void(QWidget*)> Act;
    };
    UserScript& Add(std::string What, std::function<QWidget*()> Find, std::function<void(QWidget*)> Act);
    void Poll();

    std::vector<Step> Steps;
    size_t Next = 0;
    std::vector<QPointer<QWidget>> Handled;
    QTimer Timer;
};

// The node of Tree for Path, expanding the nodes on the way from the root
// (which reads their children); nullptr when there is none.
QTreeWidgetItem* ExpandTo(QTreeWidget& Tree, const std::string& Path);

// How many message boxes, and popup menus, are on screen.
int OpenMessageBoxCount();
int OpenMenuCount();

// A click with the left button, as the user gives it.
void Click(QWidget* Widget);

// Drags Paths from the file manager onto Widget and drops them; true when the
// drop was taken.
bool DropOnto(QWidget& Widget, const std::vector<std::string>& Paths);

// The program started as it starts, in a tree of the test's own: HOME and the
// XDG folders are set inside it (with a desktop folder) before the windows
// are created, since the folder trees read them.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::vector<std::string> Sources();
    static std::vector<std::string> Destinations();
    static bool HourglassShown();

    TempTree Tree;
    ShellHome Env{Tree};
    std::string Home;     // Tree/home
    std::string Desktop;  // the tree's root folder
};

// Every folder and file below Root, by path relative to it, with a file's
// contents ("/" marks a folder); links are listed, not followed.
using TreeState = std::map<std::string, std::string>;
TreeState StateOf(const std::string& Root);

// Path text as a widget shows it.
QString Shown(const std::string& Path);
// Path followed by the separator.
std::string Slash(const std::string& Path);
