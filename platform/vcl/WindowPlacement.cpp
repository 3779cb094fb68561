#include "vcl/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include "vcl/Forms.h"

namespace {

QPoint CentredOn(const QRect& Area, const QSize& Frame)
{
    return {std::max(0, Area.left() + (Area.width() - Frame.width()) / 2),
            std::max(0, Area.top() + (Area.height() - Frame.height()) / 2)};
}

bool Framed(const QWidget& Window)
{
    return Window.frameGeometry().size() != Window.size();
}

// The frame comes a moment after the window is shown, with the move, resize
// or first paint that follows the window manager's framing; the window is
// centred again then, once. Without a window manager no frame ever comes, and
// the watch ends with the showing.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& Window, const QRect& Area) : QObject(&Window), Area(Area) { Window.installEventFilter(this); }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        auto& window = static_cast<QWidget&>(*Watched);
        const bool framed = window.isVisible() && Framed(window);
        if (framed || Event->type() == QEvent::Hide) {
            window.removeEventFilter(this);
            deleteLater();
        }
        if (framed) window.move(CentredOn(Area, window.frameGeometry().size()));
        return false;
    }

private:
    const QRect Area;
};

}  // namespace

void CentreFrameOn(QWidget& Window, const QRect& Area)
{
    Window.move(CentredOn(Area, Window.frameGeometry().size()));
    if (!Framed(Window)) new FrameWatch(Window, Area);
}

QRect MainFormOrScreen()
{
    TForm* main = Application->MainForm;
    if (main && main->isVisible()) return main->frameGeometry();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
