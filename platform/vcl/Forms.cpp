#include "vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QScreen>
#include <QVariant>
#include <unistd.h>
#include "rtl/CodePage.h"
#include "rtl/Exceptions.h"
#include "vcl/Align.h"
#include "vcl/Buttons.h"
#include "vcl/HandlerEntry.h"
#include "vcl/QtBridge.h"
#include "vcl/QtMessageBox.h"
#include "vcl/WindowPlacement.h"
#include "win32/MessageBox.h"

namespace {

// Constructed before main, when no QApplication exists yet; whatever needs Qt therefore waits for
// Initialize.
TApplication TheApplication;
TScreen TheScreen;
ShowModalExecutor ModalExecutor;

// Qt keeps argc and argv for the application's life; the program reads no
// command line, so it hands Qt its name alone.
int Argc = 1;
// A writable array, because Qt takes argv as char**.
char Arg0[] = "kestrane";
char* Argv[] = {Arg0, nullptr};

}  // namespace

TApplication* Application = &TheApplication;
TScreen* Screen = &TheScreen;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Run leaves nothing behind. What is left when it never ran stays to the
    // process's end: Qt and its web engine cannot be torn down once main has
    // returned.
    (void)OwnApplication.release();
}

void TApplication::Initialize()
{
    if (Initialized) return;
    Initialized = true;
    InitSystemCodePage();
    // The web engine's Chromium refuses to run as root with its sandbox on. A value already set in
    // the environment is kept.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // An application object that already exists is used as it is; OwnApplication then stays empty,
    // and Run leaves that object alone.
    if (!QCoreApplication::instance()) {
        // Qt honours this attribute only when it is set before the application object is created.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        OwnApplication = std::make_unique<QApplication>(Argc, Argv);
    }
    // The program speaks Chinese, and so do Qt's own buttons and dialogs.
    static QTranslator QtTexts;
    if (QtTexts.isEmpty() && QtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTexts);
    // Only the main form's closing ends the program, whatever else is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Never shown here; it gives the application a handle, and ShowException an owner while the
    // main form is not visible.
    Window = new QWidget;
    Window->setObjectName(QStringLiteral("Application"));
    InstallQtMessageBoxPresenter();
}

// Not Qt's display name: Qt appends that to every window's title, and each
// window shows its own caption alone.
void TApplication::SetTitle(AnsiString Value)
{
    FTitle = std::move(Value);
}

HWND TApplication::GetHandle() const
{
    return HandleOf(Window);
}

void TApplication::Adopt(TForm* Form, std::function<void()> Forget)
{
    Forms.push_back({Form, std::move(Forget)});
    if (!FMainForm) FMainForm = Form;
}

void TApplication::Run()
{
    // A Terminate before Run skips the showing and the loop, but the forms are still destroyed.
    if (FMainForm && !FTerminated) {
        FMainForm->Show();
        Running = true;
        QApplication::exec();
        Running = false;
    }
    // Order matters: widgets have to be gone before the QApplication is.
    DestroyForms();
    if (OwnApplication) {
        delete Window;
        OwnApplication.reset();
        // Lets a later Initialize build everything anew.
        Initialized = false;
    }
}

void TApplication::Terminate()
{
    if (FTerminated) return;
    FTerminated = true;
    // Comes before the exit: modal showings run nested loops, which have to end for the main loop
    // to return.
    emit Terminating();
    // Without a running main loop there is nothing to leave; FTerminated alone then makes Run skip
    // it.
    if (Running) QCoreApplication::exit(0);
}

void TApplication::DestroyForms()
{
    // Destroys the forms in the reverse of their adoption, the main form last. Each entry leaves
    // the list before its form is deleted, so code run by the destructor does not find it there;
    // Forget runs once the form is gone.
    while (!Forms.empty()) {
        OwnedForm owned = std::move(Forms.back());
        Forms.pop_back();
        delete owned.Form.data();
        owned.Forget();
    }
    FMainForm = nullptr;
    FTerminated = false;
}

void TApplication::ShowException(const std::exception& E)
{
    QWidget* owner = FMainForm && FMainForm->isVisible() ? static_cast<QWidget*>(FMainForm) : Window.data();
    try {
        MessageBoxA(HandleOf(owner), E.what(), FTitle.c_str(), MB_ICONERROR | MB_OK);
    } catch (const EAbort&) {
        // The program is ending: the box is not shown.
    }
}

void TScreen::SetCursor(TCursor Value)
{
    Current = Value;
    if (Value == crDefault) {
        // Qt stacks override cursors. Pushed keeps this class to one entry, so a single crDefault
        // undoes several crHourGlass in a row.
        if (Pushed) QGuiApplication::restoreOverrideCursor();
        Pushed = false;
    } else if (!Pushed) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Pushed = true;
    }
}

// Qt::Window makes the form a window of its own even when it has a parent.
TForm::TForm(QWidget* Parent) : QWidget(Parent, Qt::Window), TControl(this) {}

AnsiString TForm::GetCaption() const
{
    return FromQString(windowTitle());
}

void TForm::SetCaption(AnsiString Value)
{
    setWindowTitle(ToQString(Value));
}

void TForm::Loaded()
{
    // A second call would align the children through further filters and run OnCreate again.
    if (WasLoaded) return;
    WasLoaded = true;

    const QVariant icons = property("BorderIcons");
    if (icons.isValid()) {
        const QStringList names = icons.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // CustomizeWindowHint drops Qt's default title bar buttons, so only the named ones appear:
        // "biSystemMenu,biMinimize" gives close and minimize, but no maximize.
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        for (const QString& name : names) {
            const QString icon = name.trimmed();
            if (icon == QLatin1String("biSystemMenu")) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (icon == QLatin1String("biMinimize")) flags |= Qt::WindowMinimizeButtonHint;
            if (icon == QLatin1String("biMaximize")) flags |= Qt::WindowMaximizeButtonHint;
        }
        setWindowFlags(flags);
    }
    if (property("BorderStyle").toString() == QLatin1String("bsDialog")) {
        // Replaces the flags set from BorderIcons; a dialog has the close button whatever they
        // said.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(size());
    }
    const QString position = property("Position").toString();
    if (position == QLatin1String("poScreenCenter")) Position = poScreenCenter;
    if (position == QLatin1String("poOwnerFormCenter")) Position = poOwnerFormCenter;

    // The form's own margins come first, then those of the controls at every depth, since the
    // alignment below lays out inside them.
    TControl::Loaded();
    for (QWidget* child : findChildren<QWidget*>())
        if (auto* control = dynamic_cast<TControl*>(child)) control->Loaded();
    InstallAlignment(*this);

    // Last, so the handler finds the form fully set up.
    EnterHandler([this] { emit OnCreate(this); });
}

void TForm::PlaceOnFirstShow()
{
    if (WasShown) return;
    WasShown = true;
    QRect area;
    if (Position == poScreenCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    } else if (Position == poOwnerFormCenter) {
        QWidget* owner = parentWidget() ? parentWidget()->window() : static_cast<QWidget*>(Application->MainForm);
        if (owner && owner != this) area = owner->frameGeometry();
    }
    if (!area.isNull()) CentreFrameOn(*this, area);
}

void TForm::DoShow()
{
    EnterHandler([this] { emit OnShow(this); });
}

void TForm::Show()
{
    // OnShow runs before the window appears, and not for a form already visible.
    if (!isVisible()) DoShow();
    PlaceOnFirstShow();
    show();
}

void TForm::SetModalResult(int Value)
{
    FModalResult = Value;
    // Only asks the loop to end; ShowModal returns the result afterwards. mrNone keeps the form
    // open.
    if (ModalLoop && Value != mrNone) ModalLoop->quit();
}

int TForm::ShowModal()
{
    // The executor stands in for the window and its loop, but OnShow still runs first.
    if (ModalExecutor) {
        DoShow();
        return ModalExecutor(*this);
    }
    // Clears the result of an earlier showing.
    FModalResult = mrNone;
    // Has to be set before the window is shown; Qt does not apply a change to a visible one.
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    // While set, this pointer also tells closeEvent and keyPressEvent that the form is modal.
    ModalLoop = &loop;
    // The program's end also ends a modal showing, with Cancel.
    QMetaObject::Connection ending = connect(Application, &TApplication::Terminating, this, [this] { SetModalResult(mrCancel); });
    // After an earlier Terminate the signal will not come again, so the loop is not entered and
    // the result is mrCancel.
    if (!Application->Terminated) loop.exec(QEventLoop::DialogExec);
    disconnect(ending);
    // The loop lives on this stack frame, so the pointer must not outlast it.
    ModalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TForm::closeEvent(QCloseEvent* Event)
{
    Event->accept();
    // Closing a modal form means Cancel, even for the main form; closing another form that is not
    // the main one merely hides it.
    if (ModalLoop) {
        SetModalResult(mrCancel);
    } else if (this == Application->MainForm) {
        Application->Terminate();
    }
}

void TForm::keyPressEvent(QKeyEvent* Event)
{
    // Enter presses the form's OK button and Esc its Cancel button, as the
    // default and cancel buttons of a dialog. A focused button takes Enter
    // itself, so Enter comes here only while no button has the focus.
    TBitBtnKind wanted;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: wanted = bkOK; break;
    case Qt::Key_Escape: wanted = bkCancel; break;
    default: QWidget::keyPressEvent(Event); return;
    }
    // A hidden or disabled button is passed over, so the key goes to the next one of that kind.
    for (TBitBtn* button : findChildren<TBitBtn*>()) {
        if (button->Kind == wanted && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
    // Esc cancels a modal form even without a Cancel button; Enter has no such fallback.
    if (wanted == bkCancel && ModalLoop) {
        SetModalResult(mrCancel);
        return;
    }
    QWidget::keyPressEvent(Event);
}

ShowModalExecutor SetShowModalExecutor(ShowModalExecutor Executor)
{
    // The previous executor goes back to the caller, who can restore it later.
    ShowModalExecutor previous = std::move(ModalExecutor);
    ModalExecutor = std::move(Executor);
    return previous;
}
