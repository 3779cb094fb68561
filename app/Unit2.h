#pragma once
// The folder chooser: the shell's folder tree, the box that takes the
// subfolders too, and OK and Cancel. Created hidden at start-up and only
// hidden between showings, so its tree, selection, box and place survive.

#include "ui_Unit2.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/ShellCtrls.h"
#include "vcl/StdCtrls.h"

class TForm2 : public TForm, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* Parent = nullptr);

    // Handlers, bound to their events by name in Unit2.ui.
public slots:
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
};

extern TForm2* Form2;
