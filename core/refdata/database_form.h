// "Database" (TfrmDatabase): the installer's loader of the reference tables
// of a database, opened from the login with F11 after the supervisor's
// release. One button a step; each writes the rows of its list that are not
// there yet (CarregadorReferencias) and ends with its message. The company
// steps work for the company typed in txtEmpresa.
//
// The steps that read files placed beside the program join the form by their
// button's name (RegistrarEtapaArquivo); a button without one says so. CFOP,
// CNAE and the legal natures load the public tables inside the program
// unless the step's file (cfop.txt, cnae.txt, NatJuridica.txt) is in the
// folder IMPORTACAO beside it.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QMap>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmDatabase : public Form
{
    Q_OBJECT
public:
    explicit TfrmDatabase(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *txtEmpresa;
    QStatusBar *sb;

    // the program folder with its trailing separator, set when shown
    QString PastaPrograma() const { return pasta_; }
    // the company of the company steps; throws ErroConversao for a text that
    // is not a number
    int Empresa() const;
    // the status bar's text, repainted at once
    void Status(const QString &texto);

    using EtapaArquivo = std::function<void(TfrmDatabase &)>;
    // the step of a file-based button ("Button16", "Button15", "Button33",
    // "Button34", "Button4", "Button5"); it shows its own closing message
    static void RegistrarEtapaArquivo(const QString &botao, EtapaArquivo etapa);

protected:
    void FormShow() override;

private:
    // runs `etapa` and shows `mensagem` (none when empty); an error ends the
    // step and goes to the application's error handler
    void executar(const std::function<void()> &etapa, const QString &mensagem);
    void etapaArquivo(const QString &botao);
    // whether the import folder holds a file of this name (any case)
    bool arquivoDeImportacao(const QString &nome) const;
    QPushButton *botao(const char *nome, const QString &texto);

    QString pasta_;
};
#pragma GCC visibility pop
