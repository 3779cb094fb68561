/*
 * Plays the user against the program's real windows, so that a test can click a button whose
 * handler blocks in a modal dialog and still have that dialog answered. A UserScript holds a queue
 * of steps, each a finder and an action; a timer polls for the next step's window, and it also
 * fires inside the loop a dialog runs. The steps therefore have to be queued before the click that
 * opens the window, and Wait comes after it. Paths stay bytes of the ANSI code page and become
 * QString only where a widget shows or takes them. The fixture starts the program for each test
 * and tears its forms down afterwards.
 */
#include "EndToEndSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "MainWindowFixture.h"
#include "Startup.h"
#include "Unit1.h"
#include "Unit2.h"
#include "rtl/CodePage.h"
#include "vcl/Forms.h"
#include "vcl/ShellCtrls.h"

namespace {

// Finds a visible window of type T that Matches accepts, or any visible one when Matches is empty;
// null when there is none. If several qualify, the order of Qt's top-level list decides, so
// callers who care must pass a condition.
template <class T>
T* VisibleTopLevel(const std::function<bool(T&)>& Matches = nullptr)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* found = qobject_cast<T*>(widget);
        if (found && found->isVisible() && (!Matches || Matches(*found))) return found;
    }
    return nullptr;
}

// Closes whatever a script that went wrong left open, so the test fails
// instead of hanging.
void CloseEverythingOpen()
{
    // One window is closed per round and events run in between, so that a window uncovered or
    // opened by the closing is met in the next round. The limit of 20 ends the loop even if some
    // window refuses to go.
    for (int i = 0; i < 20; ++i) {
        if (QMessageBox* box = VisibleTopLevel<QMessageBox>()) {
            box->close();
        } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        } else if (QMenu* menu = VisibleTopLevel<QMenu>()) {
            menu->close();
        } else if (Form2 && Form2->isVisible()) {
            Form2->ModalResult = mrCancel;
        } else {
            return;
        }
        QCoreApplication::processEvents();
    }
}

// Key presses carrying each character, as an input method delivers them
// (QTest's own typing knows only ASCII keys).
void TypeText(QWidget& Widget, const QString& Text)
{
    // Goes through UTF-16 units, so a character outside the basic plane arrives as two key events.
    for (const QChar ch : Text) {
        // Key code 0 names no key; the edit field inserts the text the event carries.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&Widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&Widget, &release);
    }
}

// Selects Node as the user does, by clicking it.
bool ClickNode(QTreeWidget& Tree, QTreeWidgetItem& Node)
{
    // Scrolling comes first: the item's rectangle is in viewport coordinates, and a click on an
    // item out of view would miss it.
    Tree.scrollToItem(&Node);
    const QRect at = Tree.visualItemRect(&Node);
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, at.center());
    if (Tree.currentItem() == &Node && Node.isSelected()) return true;
    ADD_FAILURE() << "clicking " << Node.text(0).toStdString() << " did not select it";
    return false;
}

// Whether Path is Folder or lies below it, compared by whole names: /home/work leads to
// /home/work/top but not to /home/workshop. Neither path may end in a slash, except the root.
bool StartsWithFolder(const std::string& Path, const std::string& Folder)
{
    // The root needs its own case: for /home the general test would look for a slash at index 1
    // and find the h.
    if (Folder == "/") return true;
    return Path == Folder || (Path.size() > Folder.size() && Path.compare(0, Folder.size(), Folder) == 0 &&
                              Path[Folder.size()] == '/');
}

// The root keeps its single slash, and an empty path stays empty.
std::string WithoutTrailingSlash(std::string Path)
{
    while (Path.size() > 1 && Path.back() == '/') Path.pop_back();
    return Path;
}

}  // namespace

QString Shown(const std::string& Path)
{
    return QString::fromStdString(AnsiToUtf8(Path));
}

// A snapshot for comparing the disk before and after: a folder's value is "/", a link's is an
// arrow and its target, a file's is its content. A Root that cannot be opened gives an empty
// snapshot.
TreeState StateOf(const std::string& Root)
{
    namespace fs = std::filesystem;
    TreeState state;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(Root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string rel = fs::relative(it->path(), Root).string();
        // Links are tested first because is_directory follows them and would take a link to a
        // folder for a folder.
        if (it->is_symlink()) state[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory()) state[rel] = "/";
        else {
            // Binary mode keeps line ends such as "\r\n" as they lie on the disk.
            std::ifstream in(it->path(), std::ios::binary);
            state[rel] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return state;
}

// Adds the slash without looking, so Path must come without one.
std::string Slash(const std::string& Path)
{
    return Path + "/";
}

// --- the script -------------------------------------------------------------

UserScript::UserScript()
{
    Timer.setInterval(10);
    // The handler holds this, so a script must stay where it was built. The timer is started by
    // Add, not here.
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
}

UserScript::~UserScript()
{
    Timer.stop();
}

// Steps run strictly in the order they were added. Starting a timer that already runs only begins
// its interval anew.
UserScript& UserScript::Add(std::string What, std::function<QWidget*()> Find, std::function<void(QWidget*)> Act)
{
    Steps.push_back({std::move(What), std::move(Find), std::move(Act)});
    Timer.start();
    return *this;
}

// Handles at most one step per tick and looks only for that step's window; a later step's window
// is left alone until its turn.
void UserScript::Poll()
{
    if (Done()) return;
    QWidget* found = Steps[Next].Find();
    if (!found) return;
    // An answered window can stay visible for a few ticks, and a next step of the same kind would
    // hit it again. A window that is hidden and reused, like Form2, can thus be answered once per
    // script; each showing needs a new one.
    for (const QPointer<QWidget>& handled : Handled)
        if (handled == found) return;  // still closing after its answer
    Handled.emplace_back(found);
    QPointer<QWidget> target(found);
    // Copied, because the call below runs after this function has returned and must not depend on
    // Steps.
    std::function<void(QWidget*)> act = Steps[Next].Act;
    ++Next;
    // From a fresh turn of the loop: what the act starts may run its own loop,
    // and this poll must go on meanwhile.
    QTimer::singleShot(0, [target, act] {
        if (target) act(target);
        else ADD_FAILURE() << "the window went before it was answered";
    });
}

// Runs the event loop until the script is through. On timeout the test is marked as failed and the
// open windows are closed, but the call still returns normally.
void UserScript::Wait(int TimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Done turns true when the last action is scheduled, not when it has run; the checks for open
    // windows bridge that gap. Message boxes are looked for separately because one may be open
    // without being modal.
    while (!Done() || QApplication::activeModalWidget() || VisibleTopLevel<QMessageBox>()) {
        if (clock.elapsed() > TimeoutMs) {
            ADD_FAILURE() << "the user was still waiting for: "
                          << (Done() ? std::string("a window to close") : Steps[Next].What);
            CloseEverythingOpen();
            // Drops the steps left over, so that later ticks cannot act on windows the test opens
            // afterwards.
            Next = Steps.size();
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The last answer's consequences (the handler going on) are delivered now.
    QCoreApplication::processEvents();
}

// Text need only be a part of the box's message. Seen is filled through a plain pointer when the
// box appears, so it must live at least until Wait returns.
UserScript& UserScript::AnswerNextBox(const QString& Text, QMessageBox::StandardButton Button, SeenBox* Seen)
{
    return Add(
        "a message box saying " + Text.toStdString(),
        [Text] {
            return VisibleTopLevel<QMessageBox>([&Text](QMessageBox& Box) { return Box.text().contains(Text); });
        },
        [Button, Seen](QWidget* Widget) {
            auto& box = static_cast<QMessageBox&>(*Widget);
            // Everything is read before the click, while the box is up: in the emptying test the
            // progress is 100 here and back to 0 once the box is answered.
            if (Seen) {
                Seen->Text = box.text();
                Seen->Title = box.windowTitle();
                Seen->Icon = box.icon();
                Seen->Yes = box.button(QMessageBox::Yes) != nullptr;
                Seen->No = box.button(QMessageBox::No) != nullptr;
                Seen->Ok = box.button(QMessageBox::Ok) != nullptr;
                if (Seen->Yes) Seen->YesText = box.button(QMessageBox::Yes)->text();
                if (Seen->No) Seen->NoText = box.button(QMessageBox::No)->text();
                Seen->Default = box.standardButton(box.defaultButton());
                // True only for a modal box whose parent is the main window; a modal box owned by
                // anything else reads false.
                Seen->BlocksMainWindow = box.windowModality() != Qt::NonModal && box.parentWidget() == Form1;
                // -1 means there was no main window to ask.
                Seen->Progress = Form1 ? Form1->ProgressBar1->Position : -1;
                Seen->CopyEnabled = Form1 && Form1->BtnCopy->Enabled;
                const QCursor* cursor = QGuiApplication::overrideCursor();
                Seen->Hourglass = cursor && cursor->shape() == Qt::WaitCursor;
            }
            QAbstractButton* button = box.button(Button);
            // The box is closed even so, to let the handler waiting for its answer go on.
            if (!button) {
                ADD_FAILURE() << "the box \"" << box.text().toStdString() << "\" has no such button";
                box.close();
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        });
}

// Serves opening and saving alike, by typing the names and pressing the accept button. Offered
// receives what the name field held beforehand.
UserScript& UserScript::ChooseInFileDialog(const std::string& Folder, const std::vector<std::string>& Names,
                                           QString* Offered)
{
    return Add(
        "the file dialog", [] { return VisibleTopLevel<QFileDialog>(); },
        [Folder, Names, Offered](QWidget* Widget) {
            auto& dialog = static_cast<QFileDialog&>(*Widget);
            dialog.setDirectory(Shown(Folder));
            // The dialog may open with an entry of the folder it came from still
            // selected in its views; the user's choice is what is typed.
            for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
                if (view->selectionModel()) view->clearSelection();
            QString typed;
            // One name is typed bare; several are each quoted and followed by a space, so a.txt
            // and b.txt become "a.txt" "b.txt".
            if (Names.size() == 1) {
                typed = Shown(Names[0]);
            } else {
                for (const std::string& name : Names) typed += u'"' + Shown(name) + QStringLiteral("\" ");
            }
            // This is the object name inside Qt's own dialog; a native file dialog has no such
            // child.
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                ADD_FAILURE() << "the file dialog has no name field";
                dialog.reject();
                return;
            }
            // Has to be read before the field is cleared, or the suggested name is lost.
            if (Offered) *Offered = edit->text();
            edit->clear();
            TypeText(*edit, typed);
            // The name field's completion list would take the click meant for the button.
            if (QCompleter* completer = edit->completer(); completer && completer->popup()) completer->popup()->hide();
            QAbstractButton* accept = AcceptButton(&dialog);
            if (!accept || !accept->isEnabled()) {
                ADD_FAILURE() << "the file dialog cannot be accepted with " << typed.toStdString() << " (its field reads " << edit->text().toStdString() << ")";
                dialog.reject();
                return;
            }
            QTest::mouseClick(accept, Qt::LeftButton);
            // The click is delivered at once, so a dialog still visible here has not accepted the
            // names. Rejecting it lets the program's call return.
            if (dialog.isVisible()) {
                QMessageBox* box = VisibleTopLevel<QMessageBox>();
                ADD_FAILURE() << "the file dialog refused " << typed.toStdString() << " in "
                              << dialog.directory().path().toStdString() << " selecting "
                              << dialog.selectedFiles().join(u',').toStdString()
                              << (box ? " saying " + box->text().toStdString() : std::string());
                dialog.reject();
            }
        });
}

UserScript& UserScript::TypeInFileDialog(const std::string& Path, QString* Offered)
{
    // Splits at the last slash, which Path must contain: /home/lists/plain gives /home/lists and
    // plain. For /plain the slash is at 0, and one character is kept so that the folder is the
    // root and not empty.
    const size_t slash = Path.rfind('/');
    return ChooseInFileDialog(Path.substr(0, slash == 0 ? 1 : slash), {Path.substr(slash + 1)}, Offered);
}

UserScript& UserScript::CancelFileDialog()
{
    // Rejects the dialog directly instead of clicking its cancel button.
    return Add("the file dialog", [] { return VisibleTopLevel<QFileDialog>(); },
               [](QWidget* Widget) { static_cast<QFileDialog*>(Widget)->reject(); });
}

UserScript& UserScript::ChooseInFolderBrowser(const std::string& Path)
{
    return Add(
        "the folder-browse dialog",
        [] {
            // Only the active modal dialog counts, so the step waits while another modal window
            // lies over this one.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return dialog && dialog->objectName() == QStringLiteral("BrowseForFolderDialog") ? dialog : nullptr;
        },
        [Path](QWidget* Widget) {
            auto& dialog = static_cast<QDialog&>(*Widget);
            auto* tree = dialog.findChild<TShellTreeView*>();
            // A missing tree and a folder the tree does not offer end the same way: a failure, and
            // the dialog rejected.
            QTreeWidgetItem* node = tree ? ExpandTo(*tree, Path) : nullptr;
            if (!node) {
                ADD_FAILURE() << "the folder-browse dialog does not offer " << Path;
                dialog.reject();
                return;
            }
            if (!ClickNode(*tree, *node)) {
                dialog.reject();
                return;
            }
            Click(AcceptButton(&dialog));
        });
}

UserScript& UserScript::ChooseInFolderChooser(const std::string& Path, bool WithSubfolders)
{
    return Add(
        "the folder chooser",
        [] { return Form2 && Form2->isVisible() && QApplication::activeModalWidget() == Form2 ? Form2 : nullptr; },
        [Path, WithSubfolders](QWidget*) {
            // The showing is ended through BitBtn2 whenever the folder cannot be selected, so the
            // click that opened the chooser returns.
            QTreeWidgetItem* node = ExpandTo(*Form2->ShellTreeView1, Path);
            if (!node) {
                ADD_FAILURE() << "the folder chooser does not offer " << Path;
                Click(Form2->BitBtn2);
                return;
            }
            if (!ClickNode(*Form2->ShellTreeView1, *node)) {
                Click(Form2->BitBtn2);
                return;
            }
            // The tick survives from one showing to the next and a click flips it, so it is
            // clicked only when it differs from what is wanted.
            if (Form2->CheckBox1->Checked != WithSubfolders) Click(Form2->CheckBox1);
            Click(Form2->BitBtn1);
        });
}

UserScript& UserScript::ChooseMenuItem(const QString& Text)
{
    return Add(
        "the popup menu", [] { return VisibleTopLevel<QMenu>(); },
        [Text](QWidget* Widget) {
            auto& menu = static_cast<QMenu&>(*Widget);
            const QList<QAction*> actions = menu.actions();
            // The item's text must match in full, unlike that of a message box.
            auto item = std::find_if(actions.begin(), actions.end(), [&](QAction* A) { return A->text() == Text; });
            if (item == actions.end()) {
                ADD_FAILURE() << "the menu has no item " << Text.toStdString();
                menu.close();
                return;
            }
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(*item).center());
        });
}

// --- single actions -------------------------------------------------------------

QTreeWidgetItem* ExpandTo(QTreeWidget& Tree, const std::string& Path)
{
    // Walks down from the first top-level item, at each level taking the child whose path comes
    // nearest to Path, until the paths are equal. Returns null when no child leads there. Both
    // sides lose their trailing slashes, so the caller may pass either form.
    const std::string wanted = WithoutTrailingSlash(Path);
    QTreeWidgetItem* node = Tree.topLevelItem(0);
    while (node) {
        const std::string here = WithoutTrailingSlash(TShellTreeView::PathOf(node));
        if (here == wanted) return node;
        // Opened before its children are read, and so that the node finally returned lies under
        // open parents and can be clicked.
        Tree.expandItem(node);
        QTreeWidgetItem* next = nullptr;
        // The deepest child that leads to Path; the home node and a desktop
        // folder may both lead there, the longer path is the nearer.
        size_t best = 0;
        std::vector<QTreeWidgetItem*> candidates;
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem* child = node->child(i);
            // Real folders compete directly; any other child is opened and its own folders compete
            // in its place, one level down only.
            if (TShellTreeView::IsFileSystemFolder(child)) {
                candidates.push_back(child);
                continue;
            }
            // A virtual folder (the computer) holds the volumes.
            Tree.expandItem(child);
            for (int k = 0; k < child->childCount(); ++k)
                if (TShellTreeView::IsFileSystemFolder(child->child(k))) candidates.push_back(child->child(k));
        }
        for (QTreeWidgetItem* child : candidates) {
            const std::string path = WithoutTrailingSlash(TShellTreeView::PathOf(child));
            // For /home/u/work, the root scores 2 and /home/u scores 8, so the walk goes on from
            // /home/u. Of equal scores the first wins.
            if (StartsWithFolder(wanted, path) && path.size() + 1 > best) {
                best = path.size() + 1;
                next = child;
            }
        }
        node = next;
    }
    return nullptr;
}

int OpenMessageBoxCount()
{
    int count = 0;
    // The condition adds 0 or 1; a box that is hidden but not yet destroyed is not counted.
    for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    return count;
}

int OpenMenuCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<QMenu*>(widget) && widget->isVisible();
    return count;
}

// The press and release are handled before this returns, so if the handler opens a modal dialog,
// the call lasts until that dialog is closed. A null Widget fails the test but leaves only this
// function.
void Click(QWidget* Widget)
{
    ASSERT_NE(Widget, nullptr);
    QTest::mouseClick(Widget, Qt::LeftButton);
}

// Sends the enter, move and drop events a file manager would cause. False means the widget refused
// the drag at the start, in which case no drop is sent, or did not accept the drop itself.
bool DropOnto(QWidget& Widget, const std::vector<std::string>& Paths)
{
    QList<QUrl> urls;
    // Percent-encoding the raw bytes lets names that are not valid UTF-8 pass through the URL;
    // only the slashes are left as they are, so "a b" becomes "a%20b".
    for (const std::string& path : Paths)
        urls << QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = Widget.rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Widget, &drop);
    return drop.isAccepted();
}

// --- the fixture --------------------------------------------------------------------

void EndToEndTest::SetUp()
{
    // The desktop folder is made before the program starts, so it is already there when the folder
    // trees are built.
    Home = Env.Home;
    Desktop = Tree.Folder("home/Desktop");
    StartProgramShown();
}

void EndToEndTest::TearDown()
{
    // A window left open is a failure in itself, and it is closed before the forms it may belong
    // to are destroyed.
    if (QApplication::activeModalWidget() || VisibleTopLevel<QMessageBox>()) {
        ADD_FAILURE() << "a window was left open";
        CloseEverythingOpen();
    }
    Application->DestroyForms();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // Override cursors stack, hence the loop above; with this one reset too, an hourglass left by
    // a failed test does not reach the next.
    Screen->Cursor = crDefault;
}

// The lines as the list holds them, in its order and in code page bytes, not as displayed text.
std::vector<std::string> EndToEndTest::Sources()
{
    return Form1->ListBox1->Items->Lines_();
}

std::vector<std::string> EndToEndTest::Destinations()
{
    return Form1->ListBox2->Items->Lines_();
}

bool EndToEndTest::HourglassShown()
{
    // Null when no override is set, which counts as no hourglass.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}
