// "MANUTENÇÃO DE TITULOS A RECEBER" (TPROTESTO_RECEBER): the protest of a
// bill of the working company (flag, date, the bank's and the notary's
// fees, a note), with the customer's protest place, its notary and the fees
// registered for the place and for the bill's slip setup for reference.
#pragma once

#include "receivables/collection_notes/collection_data.h"
#include "receivables/collection_notes/note_form_base.h"

#include <QStringList>

class QComboBox;

// the reference values of the box "Informações Complementares" and what
// is missing to fill them
struct ReferenciaProtesto {
    QString praca, cartorio;
    Decimal taxaRegistro, taxaBanco;
    QStringList avisos;
};
ReferenciaProtesto LerReferenciaProtesto(Connection &c, int empresa, const FaturaCobranca &f);

class TPROTESTO_RECEBER : public FormFaturaCobranca
{
    Q_OBJECT
public:
    explicit TPROTESTO_RECEBER(QWidget *parent = nullptr);

    QLabel *lblCliente, *lblEmissao, *lblVencimento, *lblValor, *lblAtraso, *lblJuros;
    QComboBox *cbProtesto;
    QLineEdit *txtDataProtesto, *txtTaxaBanco, *txtTaxaCartorio, *txtAnotacao;
    QLabel *lblPraca, *lblCartorio, *lblVlrTaxaProtesto, *lblVlrTaxaBanco, *lblAvisos;

protected:
    void aoCarregar() override;
    void mostrar() override;
    bool gravar() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    ReferenciaProtesto referencia_;
};
