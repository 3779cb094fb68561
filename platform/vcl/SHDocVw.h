#pragma once
// The embedded web browser.

#include <QString>
#include <QWebEngineView>
#include "vcl/Controls.h"

// Text of 16-bit characters.
using WideString = QString;

class TWebBrowser : public QWebEngineView, public TControl {
    Q_OBJECT

public:
    explicit TWebBrowser(QWidget* Parent = nullptr);

    // Asks the browser to load the address and returns at once; the page,
    // or the browser's own error page, loads inside the control.
    void Navigate(const WideString& URL);
};
