// "About": the maintenance dialog of the master user "SUPERVISOR". Enter in
// "Compilação" writes the typed release into every CONFIG row (the program
// release; the database release is the updater's), F10 opens the data wipe
// and F11 the deletion of movements. For anyone else the dialog refuses to
// open: "Acesso negado !!!" and it closes before it appears.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;

class TAbout : public Form
{
    Q_OBJECT
public:
    explicit TAbout(QWidget *parent = nullptr);

    QLabel *lblCompilacao;
    QLineEdit *txtCompilacao;

    // whether the signed-in user is the master user
    static bool Permitido();
    // Enter: the typed release (eight digits, as 20180429) into RELEASE_SYS
    // of every CONFIG row (RELEASE_DB stays as the updater left it), then "OK!"; anything else is
    // refused with a message and nothing is written
    bool GravarCompilacao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
