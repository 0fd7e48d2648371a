// "MANUTENÇÃO DE TITULOS A RECEBER" (TPROTESTO_RECEBER), declared on the
// titles' protest form (titles/protest_form.h): the protest of a bill of the
// working company (flag, date, the bank's and the notary's fees, a note),
// with the customer's protest place, its notary and the fees registered for
// the place and for the bill's slip setup for reference.
#pragma once
#pragma GCC visibility push(default)

#include "receivables/collection_notes/collection_data.h"

#include "titles/protest_form.h"

#include <QStringList>

// the reference values of the box "Informações Complementares" and what
// is missing to fill them
struct ReferenciaProtesto {
    QString praca, cartorio;
    Decimal taxaRegistro, taxaBanco;
    QStringList avisos;
};
ReferenciaProtesto LerReferenciaProtesto(Connection &c, int empresa, const FaturaCobranca &f);

class TPROTESTO_RECEBER : public FormularioProtesto
{
    Q_OBJECT
public:
    explicit TPROTESTO_RECEBER(QWidget *parent = nullptr);

    QLabel *lblCliente;
    QLineEdit *txtTaxaBanco, *txtTaxaCartorio, *txtAnotacao;
    QLabel *lblPraca, *lblCartorio, *lblVlrTaxaProtesto, *lblVlrTaxaBanco, *lblAvisos;

    const FaturaCobranca &fatura() const { return fatura_; }

protected:
    ParcelaProtesto Ler(long long fatura) override;
    bool ValidarDoLado() override;
    bool GravarDoLado(const QString &protesto, const QDate &data) override;
    void MostrarDoLado() override;

private:
    FaturaCobranca fatura_;
    ReferenciaProtesto referencia_;
    Decimal taxaBanco_, taxaCartorio_;
};
#pragma GCC visibility pop
