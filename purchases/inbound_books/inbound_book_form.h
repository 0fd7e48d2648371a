// "LANÇAMENTOS FISCAIS" of one inbound invoice (FormularioLivroFiscal): its
// ICMS book rows, which the clerk corrects by hand, beside its PIS/COFINS
// rows, tax-group accumulators and the IPI and tax-substitution summaries of
// its items. Opened on NumeroNFEntrada by the inbound invoice form.
#pragma once
#pragma GCC visibility push(default)

#include "book_rows_form.h"

#include <memory>

class Connection;
class TDMEscrita_Entrada;

class TfrmNFENTRADA_ESCRITURA : public FormularioLivroFiscal
{
    Q_OBJECT
public:
    explicit TfrmNFENTRADA_ESCRITURA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmNFENTRADA_ESCRITURA() override;

    TDMEscrita_Entrada &modulo() { return *dm_; }

protected:
    int AbrirNota() override;
    void ExcluirEscrituracao(int numero) override;
    void ReabrirEscrituracao(int numero) override;
    QString UfParceiro() override;
    QString UfEmpresa() override;

private:
    Connection &conn_;
    std::unique_ptr<TDMEscrita_Entrada> dm_;
};

void RegistrarEscrituracaoEntrada();
#pragma GCC visibility pop
