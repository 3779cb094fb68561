#include "vcl/DragDrop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>
#include <vector>
#include "vcl/HandlerEntry.h"
#include "vcl/QtBridge.h"

namespace {

void OwnWindowProc(TMessage& Message)
{
    if (Message.Msg == WM_DROPFILES) DragFinish(reinterpret_cast<HDROP>(Message.WParam));
}

// The local paths of the drag's file URLs, in the drag's order, as the bytes
// on disk: the percent-encoding is decoded to bytes, since a QString would
// lose a name that is not valid in the code page.
std::vector<AnsiString> LocalPaths(const QMimeData* Data)
{
    std::vector<AnsiString> paths;
    if (!Data || !Data->hasUrls()) return paths;
    for (const QUrl& url : Data->urls()) {
        if (url.scheme() != QLatin1String("file")) continue;
        if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) continue;
        AnsiString path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

bool Takes(const QDropEvent& Event)
{
    return (Event.possibleActions() & Qt::CopyAction) && !LocalPaths(Event.mimeData()).empty();
}

// Stands in for the window procedure of one window: the event filter on the
// window and its viewport that turns drops into WM_DROPFILES.
class WindowProcedure : public QObject {
    Q_OBJECT

public:
    explicit WindowProcedure(QWidget& Window) : QObject(&Window)
    {
        Window.installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(&Window)) area->viewport()->installEventFilter(this);
    }

    static WindowProcedure& Of(QWidget& Window)
    {
        auto* procedure = Window.findChild<WindowProcedure*>(QString(), Qt::FindDirectChildrenOnly);
        return procedure ? *procedure : *new WindowProcedure(Window);
    }

    TWndMethod Procedure = OwnWindowProc;
    bool AcceptsFiles = false;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drag = static_cast<QDropEvent*>(Event);
            if (!AcceptsFiles || !Takes(*drag)) return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            if (Event->type() == QEvent::Drop) Deliver(LocalPaths(drag->mimeData()));
            return true;
        }
        default:
            return false;
        }
    }

private:
    void Deliver(std::vector<AnsiString> Paths)
    {
        TMessage message;
        message.Msg = WM_DROPFILES;
        message.WParam = reinterpret_cast<WPARAM>(CreateDropHandle(std::move(Paths)));
        // Called on a copy: while a box that the procedure opens runs its
        // loop, the procedure may be replaced, or this filter go with its window.
        const TWndMethod procedure = Procedure;
        EnterHandler([&] { procedure(message); });
    }
};

}  // namespace

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    QWidget* window = WidgetOf(hWnd);
    if (!window) return;
    WindowProcedure::Of(*window).AcceptsFiles = fAccept;
    window->setAcceptDrops(fAccept);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) area->viewport()->setAcceptDrops(fAccept);
}

TWndMethod GetWindowProc(HWND hWnd)
{
    QWidget* window = WidgetOf(hWnd);
    return window ? WindowProcedure::Of(*window).Procedure : TWndMethod(OwnWindowProc);
}

void SetWindowProc(HWND hWnd, TWndMethod Procedure)
{
    QWidget* window = WidgetOf(hWnd);
    if (!window) return;
    WindowProcedure::Of(*window).Procedure = Procedure ? std::move(Procedure) : TWndMethod(OwnWindowProc);
}

#include "DragDrop.moc"
