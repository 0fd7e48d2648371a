// The receipt form "Emissão de Recibo": the amounts, who paid, who received
// and signs, what it refers to and the issue date, preset from the values
// the caller left in the working context, printed as the commercial receipt.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TRECIBO : public Form
{
    Q_OBJECT
public:
    explicit TRECIBO(QWidget *parent = nullptr);

    QLineEdit *edValor, *edJuros, *edSacado, *edSacadoCNPJ, *edEmitente, *edEmitenteCNPJ, *edEmissao;
    QPlainTextEdit *mmReferente;
    QLabel *lblLinha, *lblColuna;

    // prints the receipt (2 copies, after the preview); a bad amount or date is told
    void Imprimir();
    const TextReport &Impresso() const { return relatorio_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    TextReport relatorio_;
};

void RegistrarRecibo();
#pragma GCC visibility pop
