#pragma once
// The application object, the screen and the form.

#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <vector>
#include "rtl/AnsiString.h"
#include "vcl/Controls.h"
#include "vcl/Property.h"

class QApplication;
class QEventLoop;
class TForm;

// Modal results of a form.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TApplication : public QObject {
    Q_OBJECT

    const AnsiString& GetTitle() const { return FTitle; }
    void SetTitle(AnsiString Value);
    HWND GetHandle() const;
    TForm* GetMainForm() const { return FMainForm; }
    bool GetTerminated() const { return FTerminated; }

public:
    TApplication();
    ~TApplication() override;

    // Sets the process up for the windows, once: the system code page, Qt's
    // application object when there is none yet, the application window and
    // the Qt message-box presenter. Chromium's sandbox is switched off when,
    // and only when, the process runs as root (Chromium refuses to start so).
    void Initialize();

    // The product name: the caption of every message box and of the
    // exception display.
    TProperty<&TApplication::GetTitle, &TApplication::SetTitle> Title{this};
    // The application window: a hidden window that owns the message boxes
    // and dialogs that must leave the main window usable.
    TProperty<&TApplication::GetHandle> Handle{this};
    // The first form created.
    TProperty<&TApplication::GetMainForm> MainForm{this};
    // Set once the main form has been closed.
    TProperty<&TApplication::GetTerminated> Terminated{this};

    // Creates a form the application owns (its OnCreate runs inside) and sets
    // Reference to it; the first form created becomes the main form.
    template <class T>
    void CreateForm(T*& Reference)
    {
        T* form = new T();
        Reference = form;
        Adopt(form, [&Reference] { Reference = nullptr; });
    }

    // Shows the main form and dispatches events until it is closed; then
    // destroys the forms, and Qt's application object if Initialize made it.
    void Run();
    // Ends the program's loop: what waits in a box is told to give up.
    void Terminate();
    // Destroys the forms, last created first, and forgets the main form, so
    // the application stands as before its first form.
    void DestroyForms();

    // The default display of an exception that a handler let escape: its
    // message in an error box, captioned with the title, owned by the main
    // form when it is shown, else by the application window.
    void ShowException(const std::exception& E);

signals:
    // Emitted once when the main form closes, before the loop ends.
    void Terminating();

private:
    void Adopt(TForm* Form, std::function<void()> Forget);

    struct OwnedForm {
        QPointer<TForm> Form;
        std::function<void()> Forget;
    };

    AnsiString FTitle;
    std::unique_ptr<QApplication> OwnApplication;
    QPointer<QWidget> Window;
    std::vector<OwnedForm> Forms;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool Running = false;
    bool Initialized = false;
};

extern TApplication* Application;

// The screen cursor, over Qt's override cursor.
class TScreen {
    TCursor GetCursor() const { return Current; }
    void SetCursor(TCursor Value);

public:
    TProperty<&TScreen::GetCursor, &TScreen::SetCursor> Cursor{this};

private:
    TCursor Current = crDefault;
    // Whether the override cursor on top is ours: crDefault pops only that.
    bool Pushed = false;
};

extern TScreen* Screen;

enum TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };

// A form: a top-level window set up from its form description.
//
// Settings of the description without a Qt property are dynamic properties
// of the form: "BorderIcons" (a comma-separated list of biSystemMenu,
// biMinimize, biMaximize), "BorderStyle" (bsDialog: a fixed-size dialog frame
// with the close box only, whatever BorderIcons says), "Position"
// (poScreenCenter, poOwnerFormCenter).
class TForm : public QWidget, public TControl {
    Q_OBJECT

    AnsiString GetCaption() const;
    void SetCaption(AnsiString Value);
    int GetClientWidth() const { return width(); }
    void SetClientWidth(int Value) { resize(Value, height()); }
    int GetClientHeight() const { return height(); }
    void SetClientHeight(int Value) { resize(width(), Value); }
    int GetModalResult() const { return FModalResult; }
    void SetModalResult(int Value);

public:
    explicit TForm(QWidget* Parent = nullptr);

    TProperty<&TForm::GetCaption, &TForm::SetCaption> Caption{this};
    TProperty<&TForm::GetClientWidth, &TForm::SetClientWidth> ClientWidth{this};
    TProperty<&TForm::GetClientHeight, &TForm::SetClientHeight> ClientHeight{this};
    // Setting it while the form is shown modally ends ShowModal with it.
    TProperty<&TForm::GetModalResult, &TForm::SetModalResult> ModalResult{this};

    void Show();
    // Shows the form application-modal until a modal result is set (OK 1,
    // Cancel 2; Esc and the close box give 2), then hides it.
    int ShowModal();

signals:
    void OnCreate(TObject* Sender);
    // Each time the form is about to become visible, before it is placed;
    // also before a ShowModal executor answers.
    void OnShow(TObject* Sender);

protected:
    // Applies the description's settings to the form and its controls,
    // aligns them, and runs OnCreate. A derived form calls it once, at the
    // end of its constructor, after its description has been set up.
    void Loaded() override;

    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void PlaceOnFirstShow();
    void DoShow();

    int FModalResult = mrNone;
    QEventLoop* ModalLoop = nullptr;
    TPosition Position = poDesigned;
    bool WasLoaded = false;
    bool WasShown = false;
};

// Tests answer ShowModal through an executor: it gets the form as it is about
// to be shown and gives the modal result. An empty executor (the default)
// shows the form. Gives the previous executor.
using ShowModalExecutor = std::function<int(TForm& Form)>;
ShowModalExecutor SetShowModalExecutor(ShowModalExecutor Executor);
