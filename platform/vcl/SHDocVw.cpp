#include "vcl/SHDocVw.h"

#include <QUrl>

TWebBrowser::TWebBrowser(QWidget* Parent) : QWebEngineView(Parent), TControl(this)
{
    // The engine takes dropped files by default and would open them in the
    // help page; only the windows registered with DragAcceptFiles take drops.
    setAcceptDrops(false);
}

void TWebBrowser::Navigate(const WideString& URL)
{
    load(QUrl(URL));
}
