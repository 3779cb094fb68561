/*
 * Shows a message box and waits for its answer in a local event loop. Show builds a TAnswerBox,
 * runs the loop until the box finishes or is destroyed, and then reads the answer out of it.
 * Buttons, Esc, the close box and the application's Terminating signal all end in
 * TAnswerBox::Close, where the first one decides.
 */
#include "vcl/QtMessageBox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include "rtl/Exceptions.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"
#include "win32/MessageBox.h"

namespace {

// A message box that reports which answer closed it, 0 for none, and that
// Esc and the close box close without choosing a button of their own.
class TAnswerBox : public QMessageBox {
public:
    TAnswerBox(QWidget* Parent, int EscapeAnswer) : QMessageBox(Parent), EscapeAnswer(EscapeAnswer)
    {
        connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* Button) {
            switch (standardButton(Button)) {
            case QMessageBox::Yes: Close(IDYES); break;
            case QMessageBox::No: Close(IDNO); break;
            default: Close(IDOK); break;
            }
        });
    }

    void Close(int Given)
    {
        // Closing can be asked for more than once, as when Terminating reaches a box already
        // answered; the first answer stands.
        if (Closed) return;
        Closed = true;
        Answer = Given;
        done(Given);
    }

    int Answer = 0;

protected:
    // QMessageBox would take the No button of a Yes/No box for Esc, which would give IDNO; here
    // Esc stays distinct from both buttons.
    void keyPressEvent(QKeyEvent* Event) override
    {
        if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
            Close(EscapeAnswer);
            return;
        }
        QMessageBox::keyPressEvent(Event);
    }

    void closeEvent(QCloseEvent* Event) override
    {
        Event->accept();
        Close(EscapeAnswer);
    }

private:
    const int EscapeAnswer;
    bool Closed = false;
};

QMessageBox::Icon IconOf(UINT Type)
{
    // The icon is one number in bits 4 to 7, not a set of flags: a warning, 0x30, contains the
    // bits of both 0x10 and 0x20, so the whole field is compared.
    switch (Type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The form a box blocks: the window of its owner, unless the owner is the
// application window or there is none.
QWidget* BlockedWindow(HWND Owner)
{
    QWidget* owner = WidgetOf(Owner);
    if (!owner || Owner == Application->Handle) return nullptr;
    // The owner may be a control inside a form; window() climbs to its top-level window.
    return owner->window();
}

class TQtMessageBoxPresenter : public MessageBoxPresenter {
public:
    int Show(HWND Owner, const AnsiString& Text, const AnsiString& Caption, UINT Type) override
    {
        if (Application->Terminated) throw EAbort("");

        const bool yesNo = (Type & 0x0F) == MB_YESNO;
        QWidget* blocked = BlockedWindow(Owner);
        // The parent can be destroyed during the wait and take the box with it; the QPointer then
        // reads null instead of dangling.
        QPointer<TAnswerBox> box = new TAnswerBox(blocked ? blocked : WidgetOf(Application->Handle), yesNo ? 0 : IDOK);
        box->setWindowTitle(ToQString(Caption));
        box->setTextFormat(Qt::PlainText);  // paths are text, never markup
        box->setText(ToQString(Text));
        box->setIcon(IconOf(Type));
        if (yesNo) {
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton((Type & MB_DEFBUTTON2) ? QMessageBox::No : QMessageBox::Yes);
        } else {
            box->setStandardButtons(QMessageBox::Ok);
            box->setDefaultButton(QMessageBox::Ok);
        }
        box->setWindowModality(blocked ? Qt::WindowModal : Qt::NonModal);
        if (!blocked) CentreOverMainForm(*box);

        QEventLoop loop;
        QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
        // Destruction also ends the wait, for a box that goes away without finishing.
        QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(Application, &TApplication::Terminating, box, [&box] { box->Close(0); });
        box->show();
        loop.exec(QEventLoop::DialogExec);

        // A box destroyed during the wait counts as unanswered.
        const int answer = box ? box->Answer : 0;
        delete box.data();
        // The main form may have closed during the wait. The box is deleted before this check, so
        // the throw leaves none behind.
        if (Application->Terminated) throw EAbort("");
        return answer;
    }

private:
    // A box of the application window has no visible parent to be placed on.
    static void CentreOverMainForm(QMessageBox& Box)
    {
        TForm* main = Application->MainForm;
        if (!main || !main->isVisible()) return;
        // The box has not been shown yet, so it gets its size first. A box 300 wide over a form
        // 800 wide at left 100 lands at 100 + 500 / 2 = 350.
        Box.adjustSize();
        const QRect area = main->frameGeometry();
        Box.move(area.left() + (area.width() - Box.width()) / 2, area.top() + (area.height() - Box.height()) / 2);
    }
};

// Lives as long as the program, since only its address is handed over.
TQtMessageBoxPresenter Presenter;

}  // namespace

void InstallQtMessageBoxPresenter()
{
    SetMessageBoxPresenter(&Presenter);
}
