#include "vcl/SHDocVw.h"

#include <QUrl>

TWebBrowser::TWebBrowser(QWidget* Parent) : QWebEngineView(Parent), TControl(this) {}

void TWebBrowser::Navigate(const WideString& URL)
{
    load(QUrl(URL));
}
