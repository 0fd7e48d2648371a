// "MANUTENÇÃO CARTA DE CORREÇÃO": the addressee picked by customer code, our
// and the customer's invoice numbers and dates, the two reference lines and
// the typed irregularities, printed on the text-report path. Nothing is
// stored.
#pragma once
#pragma GCC visibility push(default)

#include "correction_letter_print.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TCARTACORRECAO : public Form
{
    Q_OBJECT
public:
    explicit TCARTACORRECAO(QWidget *parent = nullptr);

    QLineEdit *txtCliente;
    QLabel *pnlCliente;
    QLineEdit *txtNossaNF;
    QLineEdit *txtNossaEmissao;
    QLineEdit *txtSuaNF;
    QLineEdit *txtSuaEmissao;
    QLineEdit *txtReferente1;
    QLineEdit *txtReferente2;
    QPlainTextEdit *memIrregularidades;
    QPushButton *cmdImprimir;
    QPushButton *cmdSair;

    TextReport RELATORIO;
    void Listagem();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarCliente();
};

void RegistrarCartaCorrecao();
#pragma GCC visibility pop
