#include "Startup.h"

#include <QApplication>
#include <QIcon>
#include "KestraneVersion.h"
#include "Unit1.h"
#include "Unit2.h"
#include "vcl/Forms.h"

// Resources of a static library are registered by hand.
static void InitResources()
{
    Q_INIT_RESOURCE(kestrane);
}

void StartKestrane()
{
    Application->Initialize();
    // The title comes before any window: the main window and every box take it.
    Application->Title = KESTRANE_PRODUCT_NAME;
    QCoreApplication::setApplicationName(QStringLiteral(KESTRANE_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRANE_PRODUCT_VERSION));
    InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrane.png")));

    Application->CreateForm(Form1);
    // The folder chooser: hidden until the destination list asks for it, and
    // kept with its tree, selection and box until the program ends.
    Application->CreateForm(Form2);
}
