// "LANÇAMENTOS FISCAIS" of one outbound invoice (FormularioLivroFiscal):
// its ICMS book rows in DMEscrita.SAIDA_ESCRITA, which the clerk corrects by
// hand, beside its PIS/COFINS rows (DMEscrita_Saida.FEDERAL), the IPI and
// tax-substitution summaries of its items and its tax-group accumulators.
// Opened on NumeroNFSaida by the "SPED" action of the invoice form, for an
// invoice of the working company only. A CFOP of the "1" and "2" groups is
// checked against the state of the invoice's customer.
#pragma once
#pragma GCC visibility push(default)

#include "purchases/inbound_books/book_rows_form.h"

class TfrmNFSAIDA_ESCRITURA : public FormularioLivroFiscal
{
    Q_OBJECT
public:
    explicit TfrmNFSAIDA_ESCRITURA(QWidget *parent = nullptr);

protected:
    int AbrirNota() override;
    void ExcluirEscrituracao(int numero) override;
    void ReabrirEscrituracao(int numero) override;
    QString UfParceiro() override;
    QString UfEmpresa() override;
};

void RegistrarEscrituracaoSaida();
#pragma GCC visibility pop
