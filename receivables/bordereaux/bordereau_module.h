// Collection bordereaux: the list of receivable instalments of the working
// company one collector is sent out to collect (BORDERO, BORDERO_ITEM), and
// the mark RECEBER_PARCELA.BORDERO of the bordereau that listed an
// instalment last.
//
// TDMFinanceiro holds the bordereau, its items (each with the open amount,
// interest and discount of its instalment as of today) and the collector.
// A save writes the header, the items and the marks in one transaction; a
// delete takes the items and clears the marks with the header. Only the
// working company's bordereaux and instalments are read, marked or printed.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QDate>
#include <QString>

#include <vector>

class Connection;
class TextReport;

// what an item shows and prints of its instalment on a day: the open
// amount, the days late (negative before the due date), the interest
// (daily rate x open amount x days late), the discount granted up to the
// due date only, and open + interest - discount
struct ValoresItemBordero {
    Decimal valor, juros, desconto, total;
    int atraso = 0;
};
ValoresItemBordero CalcularItemBordero(const Decimal &valor, const Decimal &recebido, const Decimal &desconto,
                                       const Decimal &juroMora, const QDate &vencimento, const QDate &hoje);

class TDMFinanceiro
{
public:
    explicit TDMFinanceiro(Connection &c);

    Connection &conexao() const { return conn_; }

    ::Query SQL_BORDERO; // :EMPRESA, :BORDERO
    DataSetProvider DSP_BORDERO;
    ClientDataSet BORDERO; // with the calculated NOME_COBRADOR
    ::Query SQL_ITEM;      // :EMPRESA, :BORDERO
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM; // with the instalment's calculated fields
    ::Query SQL_FATURA; // one instalment of the working company
    ::Query SQL_COBRADOR;

    bool AbrirBordero(int bordero);
    int Ultimo();      // the next bordereau number (GEN_BORDERO)
    int MostraUltimo(); // the company's highest bordereau number
    // whether the last item calculated found its instalment
    bool faturaEncontrada() const { return faturaEncontrada_; }

    // the header and items pending, and every item's instalment marked, in
    // one transaction; a refusal passes on and the pending rows stay
    void Grava();
    // the header of the working company, its items and its marks, together
    bool Excluir(int bordero);
    // the count of the items and the sum of their totals
    std::pair<int, Decimal> CalcularTotal();

private:
    void calcularItem(ClientDataSet &ds);
    void calcularBordero(ClientDataSet &ds);
    Connection &conn_;
    bool faturaEncontrada_ = false;
};

// one line of the printed bordereau
struct LinhaBordero {
    int cliente = 0, empresa = 0, fatura = 0, parcela = 0, parcelas = 0;
    QString razao, especie;
    QDate vencimento;
    ValoresItemBordero valores;
};
struct DadosBordero {
    int bordero = 0;
    QString cobrador, historico, anotacao;
    std::vector<LinhaBordero> linhas; // by customer name, then due date
};
// the bordereau of the working company as it prints on the day
DadosBordero LerDadosBordero(Connection &c, int empresa, int bordero, const QDate &hoje);
// the printed bordereau on a report of 66 lines by 96 columns
void ImprimirBordero(TextReport &rel, const DadosBordero &d, const QString &empresaFantasia, const QString &usuario,
                     const QDateTime &agora);
#pragma GCC visibility pop
