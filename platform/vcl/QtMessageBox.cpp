#include "vcl/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include "rtl/Exceptions.h"
#include "vcl/Forms.h"
#include "vcl/QtBridge.h"
#include "vcl/WindowPlacement.h"
#include "win32/MessageBox.h"

namespace {

// A button's text as the button shows it: "&x" shows x, "&&" shows &.
QString ShownText(const QString& Text)
{
    QString shown;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&' && i + 1 < Text.size()) ++i;
        shown += Text[i];
    }
    return shown;
}

// The box as message boxes on the platform the program was designed for give
// it to the clipboard: caption, text and buttons between rules, CR LF ends.
QString ClipboardText(const QMessageBox& Box)
{
    QList<QAbstractButton*> buttons = Box.buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* A, QAbstractButton* B) { return A->x() < B->x(); });
    QString row;
    for (QAbstractButton* button : buttons) row += ShownText(button->text()) + QStringLiteral("   ");
    const QString rule = QStringLiteral("---------------------------");
    const QString text = QString(Box.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = {rule, Box.windowTitle(), rule, text, rule, row, rule, QString()};
    return lines.join(u'\n').replace(u'\n', QStringLiteral("\r\n"));
}

// Qt sizes a box by its text and buttons and leaves its caption little room,
// so a short notice can be too narrow for the window manager to show the
// caption whole. The caption needs its width in the title bar's (bold) font
// and room for the title bar's icon and buttons, about a title bar's height
// each, and the gaps between them.
void MakeRoomForTheCaption(QMessageBox& Box)
{
    auto* buttons = Box.findChild<QDialogButtonBox*>();
    if (!buttons || !Box.layout()) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(Box.windowTitle()) +
                       5 * Box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QMargins margins = Box.layout()->contentsMargins();
    // The button row spans the box, so its least width is the box's.
    buttons->setMinimumWidth(needed - margins.left() - margins.right());
}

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
    // Over the frame of the form it blocks; a box of the application window,
    // whose owner is hidden, over the main form.
    void showEvent(QShowEvent* Event) override
    {
        QMessageBox::showEvent(Event);  // gives the box its size
        if (Event->spontaneous()) return;
        QWidget* over = parentWidget();
        CentreFrameOn(*this, over && over->isVisible() ? over->window()->frameGeometry() : MainFormOrScreen());
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
            Close(EscapeAnswer);
            return;
        }
        // Qt copies a box's text on Windows only; the user keeps, say, the
        // list of failed paths of a notice this way.
        if (Event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(ClipboardText(*this));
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
        QPointer<TAnswerBox> box = new TAnswerBox(blocked ? blocked : WidgetOf(Application->Handle), yesNo ? 0 : IDOK);
        box->setWindowTitle(ToQString(Caption));
        box->setTextFormat(Qt::PlainText);  // paths are text, never markup
        box->setText(ToQString(Text));
        box->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->setIcon(IconOf(Type));
        if (yesNo) {
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton((Type & MB_DEFBUTTON2) ? QMessageBox::No : QMessageBox::Yes);
        } else {
            box->setStandardButtons(QMessageBox::Ok);
            box->setDefaultButton(QMessageBox::Ok);
        }
        MakeRoomForTheCaption(*box);
        box->setWindowModality(blocked ? Qt::WindowModal : Qt::NonModal);

        QEventLoop loop;
        QObject::connect(box, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(Application, &TApplication::Terminating, box, [&box] { box->Close(0); });
        box->show();
        loop.exec(QEventLoop::DialogExec);

        const int answer = box ? box->Answer : 0;
        delete box.data();
        if (Application->Terminated) throw EAbort("");
        return answer;
    }
};

// Lives as long as the program, since only its address is handed over.
TQtMessageBoxPresenter Presenter;

}  // namespace

void InstallQtMessageBoxPresenter()
{
    SetMessageBoxPresenter(&Presenter);
}
