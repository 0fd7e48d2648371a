// TDMEscrita_Entrada: the datasets of one inbound invoice (object
// DMEscrita_Entrada of the inbound-invoice form): the header ENTRADA and its
// items ITEM, written by key; the book rows ICMS, FEDERAL and ACUMULADOR and
// the summaries IPI and SUBSTITUICAO, read only. Every dataset is of the
// working company (EmpresaAtual) and loads by the invoice's NUMERO.
//
// The calculated fields are filled whenever a row is read: the header's
// status and the names of its codes (transaction, document situation,
// supplier with its city and state, payment plan, carrier, model, series,
// the weekdays of its dates), and of each item the product's data from its
// tax set for the invoice's transaction and states (or, without a tax set,
// from the product row, with the description marked "( - Falta Conjunto de
// tributação !!!").
//
// The IPI and ICMS-ST summaries add the stored bases of the items as they
// are, as the ICMS book rows do: a base of an item is the base of its whole
// line, never multiplied by the quantity again.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

#include <QHash>
#include <QString>

#include <optional>

class Connection;

// the product of an item with its tax set for the invoice (SqlTributacaoProduto)
struct ConjuntoEntrada {
    QHash<QString, QVariant> valores; // by column
    QVariant valor(const char *coluna) const;
};
std::optional<ConjuntoEntrada> ConjuntoDoProduto(Connection &c, int empresa, long long produto, long long transacao,
                                                 const QString &ufOrigem, const QString &ufDestino);

struct TributacaoFaltante;
// what the box about a product without a tax set names: the product, its
// group, the transaction and the two states
TributacaoFaltante ConjuntoFaltante(Connection &c, int empresa, long long produto, long long transacao,
                                    const QString &ufOrigem, const QString &ufDestino);

class TDMEscrita_Entrada
{
public:
    explicit TDMEscrita_Entrada(Connection &c);
    TDMEscrita_Entrada(const TDMEscrita_Entrada &) = delete;
    TDMEscrita_Entrada &operator=(const TDMEscrita_Entrada &) = delete;

    ::Query SQL_ENTRADA;
    DataSetProvider DSP_ENTRADA;
    ClientDataSet ENTRADA;
    ::Query SQL_ITEM;
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM;
    ::Query SQL_ICMS;
    DataSetProvider DSP_ICMS;
    ClientDataSet ICMS;
    ::Query SQL_FEDERAL;
    DataSetProvider DSP_FEDERAL;
    ClientDataSet FEDERAL;
    ::Query SQL_ACUMULADOR;
    DataSetProvider DSP_ACUMULADOR;
    ClientDataSet ACUMULADOR;
    ::Query SQL_IPI;
    DataSetProvider DSP_IPI;
    ClientDataSet IPI;
    ::Query SQL_SUBSTITUICAO;
    DataSetProvider DSP_SUBSTITUICAO;
    ClientDataSet SUBSTITUICAO;

    // the header (true when the company has it) and every other dataset of
    // the invoice; 0 opens them empty
    bool Abrir(int numero);
    // the items alone, again (after a change made by SQL)
    void AbrirItens(int numero);
    // the book rows and summaries, again (after a rebuild)
    void AbrirEscrituracao(int numero);

    // the states the tax sets of the open invoice are looked up for
    QString UfFornecedor();
    QString UfEmpresa();

    Connection &conexao() { return c_; }

private:
    void calcularEntrada(ClientDataSet &ds);
    void calcularItem(ClientDataSet &ds);
    void calcularNomes(ClientDataSet &ds, const char *tabelaCst);
    Connection &c_;
    QString ufEmpresa_;
};
#pragma GCC visibility pop
