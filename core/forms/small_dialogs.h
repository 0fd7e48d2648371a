// The small shared forms: the full-screen notice, the two fixed alerts
// "Lançamento não localizado !!!" / "Lançamento localizado !!!", the system
// alert form and the notepad.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/query.h"
#include "core/ui/form.h"

class Connection;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// "Aviso": a borderless notice covering the screen. The caller clears
// Mensagem, adds its lines and shows it modally; OK, Enter and Esc close it,
// and closing clears Mensagem for the next caller. The start-up makes one
// instance for the whole run (the row "TfrmDialago" of the creation order),
// frmDialago, which every caller uses.
class TfrmDialago : public Form
{
    Q_OBJECT
public:
    explicit TfrmDialago(QWidget *parent = nullptr);
    QFrame *Panel;
    QLabel *lblSorriso;
    QLabel *lblAviso;
    QPlainTextEdit *Mensagem;
    QPushButton *cmdOK;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;
};

// the start-up's notice; null before the start-up made it (and after the end)
extern TfrmDialago *frmDialago;

// the fixed alert of both kinds: "Atenção" and one line, an OK button
class TfrmAlertaFixo : public Form
{
    Q_OBJECT
public:
    TfrmAlertaFixo(const QString &classe, const QString &texto, int largura, QWidget *parent);
    QLabel *lblAtencao;
    QLabel *lblMensagem;
    QPushButton *cmdOK;

protected:
    void FormShow() override;
};

// Both fixed alerts are known to the form launcher by their class names
// (the catalogue of the main window registers them), so any area opens them
// with AbrirFormulario("TfrmRegistro_Inexistente").
class TfrmRegistro_Inexistente : public TfrmAlertaFixo
{
    Q_OBJECT
public:
    explicit TfrmRegistro_Inexistente(QWidget *parent = nullptr);
};

class TfrmRegistro_Cadastrado : public TfrmAlertaFixo
{
    Q_OBJECT
public:
    explicit TfrmRegistro_Cadastrado(QWidget *parent = nullptr);
};

// "Alerta do Sistema": "Processar" runs the two alert queries of the working
// company (payables and receivables due in 5 days or overdue, uncleared
// cheques due within 7 days); the form shows none of their figures.
class TFrmAlerta : public Form
{
    Q_OBJECT
public:
    explicit TFrmAlerta(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QGroupBox *gbPagar;
    QPushButton *cmdContasPagar;
    QPushButton *cmdPagarAtrasada;
    QPushButton *Button1;
    QStatusBar *StatusBar1;
    ::Query SQL_Alerta;
    ::Query SQL_BANCO;
    void Processar();
};

// "Bloco Notas": a notepad whose text is not kept; Esc closes.
class TfrmBlocoNotas : public Form
{
    Q_OBJECT
public:
    explicit TfrmBlocoNotas(QWidget *parent = nullptr);
    QPlainTextEdit *Nota;

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
