// The rows the cash-book, forecast and map reports read, on the two-company
// report database: movement accounts, chart accounts and cost centres of
// both companies with the same codes, and writers of cash-book rows,
// cheques, lots, instalments and settlements that fill what a table
// requires, so that a test states only what its case is about.
#pragma once

#include "../support/report_db.h"
#include "../support/report_lines.h"

#include "core/report/database_rows.h"
#include "core/report/standard_report.h"

#include <QDate>

#include <ostream>

// a QString in gtest's messages
inline std::ostream &operator<<(std::ostream &o, const QString &s) { return o << s.toStdString(); }

namespace semente_caixa {

using relatorio_teste::D;
using relatorio_teste::kEmpresa;
using relatorio_teste::kOutraEmpresa;

// The day the reports take as today: rodar sets their clock to it, so due and overdue dates in a
// test are chosen relative to 17/12/2026 and not to the day the test runs.
inline const QDate kHoje(2026, 12, 17);

} // namespace semente_caixa

// Fixture for reports on cash movement. SetUp lays down the accounts, chart accounts and cost
// centres; a test then adds its rows through the writers, calling registrosDeMovimento first when
// it needs customers, banks, species or suppliers, and prints through rodar. The writers fix
// company 1, account 1 and the usual codes, so the rows they write refer to one another by the
// same small set of numbers.
class CaixaDbTest : public RelatorioDbTest
{
protected:
    // The base SetUp comes first because the rows below are written on the database it prepares.
    // Chart account 100 and cost centre 5 exist in both companies under different descriptions, so
    // a join on the code alone brings up a text of the other company or a doubled row.
    void SetUp() override
    {
        RelatorioDbTest::SetUp();
        using namespace semente_caixa;
        // account 1 of company 1 and its namesake code of company 2 (codes are
        // unique in CONTA_CORRENTE: the other company's is 9)
        conta(1, kEmpresa, QStringLiteral("BANCO DO BRASIL"), QStringLiteral("12345-6"));
        conta(2, kEmpresa, QStringLiteral("CAIXA LOJA"), QStringLiteral("CX"));
        conta(9, kOutraEmpresa, QStringLiteral("BANCO DA OUTRA"), QStringLiteral("999-9"));
        plano(kEmpresa, 100, QStringLiteral("1.1"), QStringLiteral("VENDAS"));
        plano(kEmpresa, 200, QStringLiteral("2.1"), QStringLiteral("ALUGUEL"));
        plano(kOutraEmpresa, 100, QStringLiteral("1.1"), QStringLiteral("VENDAS DA OUTRA"));
        inserir(QStringLiteral("CENTRO_CUSTO"), {{"EMPRESA", kEmpresa}, {"CODIGO", 5}, {"DESCRICAO", "ADMINISTRATIVO"}});
        inserir(QStringLiteral("CENTRO_CUSTO"), {{"EMPRESA", kOutraEmpresa}, {"CODIGO", 5}, {"DESCRICAO", "OUTRO CENTRO"}});
    }

    // The column CONTA_CORRENTE takes the printed account number, while codigo is what the
    // cash-book rows and settlements refer to.
    void conta(int codigo, int empresa, const QString &descricao, const QString &numero, const char *mapa = "S")
    {
        inserir(QStringLiteral("CONTA_CORRENTE"), {{"CODIGO", codigo}, {"EMPRESA", empresa}, {"CONTA_CORRENTE", numero},
                                                   {"DESCRICAO", descricao}, {"ABERTURA", QDate(2020, 1, 1)}, {"MAPA", mapa}});
    }
    // codigo is the key the movements carry in PLANO_CONTAS, conta the dotted number of the chart,
    // as 100 and 1.1.
    void plano(int empresa, int codigo, const QString &conta, const QString &descricao)
    {
        inserir(QStringLiteral("PLANO_CONTAS"), {{"EMPRESA", empresa}, {"CODIGO", codigo}, {"CONTA", conta},
                                                 {"ABERTURA", QDate(2020, 1, 1)}, {"ATIVA", "S"}, {"TIPO", "A"},
                                                 {"LANCTO", "S"}, {"DESCRICAO", descricao}});
    }
    // a cash-book row of company 1, account 1, chart account 100, reconciled
    void caixa(int numero, const QDate &data, const char *credito, const char *debito, const QVariantMap &mais = {})
    {
        // Both sides are always written, so an entry on one side passes "0" for the other. The
        // number also makes the history, number 3 giving LANCAMENTO 3, which lets a test find its
        // row in the printed lines. The reconciliation and entry dates follow data; a test about
        // rows reconciled later or not at all has to say so in mais.
        inserir(QStringLiteral("CAIXA"),
                {{"NUMERO", numero}, {"EMPRESA", semente_caixa::kEmpresa}, {"DATA", data}, {"CONTA_CORRENTE", 1},
                 {"PLANO_CONTAS", 100}, {"HISTORICO", QStringLiteral("LANCAMENTO %1").arg(numero)}, {"TIPO", "C"},
                 {"CREDITO", relatorio_teste::D(credito)}, {"DEBITO", relatorio_teste::D(debito)},
                 {"CONCILIADO", "S"}, {"CONCILIADO_DATA", data}, {"LACTO_USUARIO", "JOAO"},
                 {"LACTO_TERMINAL", "CAIXA01"}, {"LACTO_DATA", data}, {"LACTO_HORA", QTime(10, 0)}},
                mais);
    }
    // a received cheque of company 1 from customer 10
    void cheque(int codigo, const char *valor, const QDate &vencimento, const QVariantMap &mais = {})
    {
        // Issue and entry lie 30 days before the due date: a cheque due on 17/12/2026 is issued on
        // 17/11/2026. It starts as neither settled nor returned. Customer 10 and bank 237 are
        // written by registrosDeMovimento, not by SetUp.
        inserir(QStringLiteral("CHEQUE"),
                {{"EMPRESA", semente_caixa::kEmpresa}, {"CODIGO", codigo}, {"CHEQUE", QString::number(codigo)},
                 {"BANCO", 237}, {"AGENCIA", "1"}, {"CONTA", "2"}, {"CLIENTE", 10}, {"TITULAR", "JOSE DA SILVA"},
                 {"EMISSAO", vencimento.addDays(-30)}, {"VALOR", relatorio_teste::D(valor)}, {"VENCIMENTO", vencimento},
                 {"BAIXADO", "N"}, {"DEVOLVIDO", "N"}, {"LIBERADO", "S"}, {"LACTO_USUARIO", "JOAO"},
                 {"LACTO_TERMINAL", "CAIXA01"}, {"LACTO_DATA", vencimento.addDays(-30)}, {"LACTO_HORA", QTime(10, 0)}},
                mais);
    }
    // the registers of the receipts, orders and payments
    void registrosDeMovimento()
    {
        using namespace semente_caixa;
        cliente(10, QStringLiteral("ALFA COMERCIO"));
        cliente(11, QStringLiteral("BETA MERCADO"));
        inserir(QStringLiteral("BANCO"), {{"BANCO", 237}, {"NOME", "BRADESCO"}});
        // Both species add, so a test about one that subtracts has to write its own.
        inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 1}, {"EMPRESA", 1}, {"DESCRICAO", "DINHEIRO"}, {"OPERACAO", "+"}});
        inserir(QStringLiteral("ESPECIE"), {{"ESPECIE", 2}, {"EMPRESA", 1}, {"DESCRICAO", "CHEQUE"}, {"OPERACAO", "+"}});
        inserir(QStringLiteral("FORMAPGTO"), {{"FORMAPGTO", 1}, {"EMPRESA", 1}, {"TIPO", "V"}, {"DESCRICAO", "A VISTA"},
                                              {"PARCELAS", 1}, {"INTERVALOS", "0"}});
        // The trade name takes a letter from the number, 1 giving FORN A and 3 giving FORN C, so
        // that it differs from the company name FORNECEDOR 1 and a test can tell which of the two
        // was printed.
        for (int f = 1; f <= 3; ++f)
            inserir(QStringLiteral("FORNECEDOR"),
                    {{"EMPRESA", 1}, {"FORNECEDOR", f}, {"RAZAO", QStringLiteral("FORNECEDOR %1").arg(f)},
                     {"FANTASIA", QStringLiteral("FORN %1").arg(QChar(u'A' + f - 1))}, {"CADASTRO", QDate(2020, 1, 1)},
                     {"ENDERECO", "RUA"}, {"BAIRRO", "CENTRO"}, {"CEP", "80000000"}, {"CIDADE", relatorio_teste::kCidade}});
    }
    // a receivable title with one instalment (fatura = receber)
    void aReceber(int receber, int empresa, const char *valor, const char *recebido, const QDate &vencimento)
    {
        // The title is issued on 01/01/2026 whatever its due date, and its text comes from the
        // number: 12 gives NF12.
        inserir(QStringLiteral("RECEBER"), {{"RECEBER", receber}, {"EMPRESA", empresa}, {"CLIENTE", 10},
                                            {"TITULO", QStringLiteral("NF%1").arg(receber)}, {"EMISSAO", QDate(2026, 1, 1)},
                                            {"PLANO", 1}, {"ESPECIE", 1}});
        // FATURA repeats the title's number, so the same number serves as fatura in recebimento.
        // What has been received is given by the caller; the writers here do not bring it in line
        // with the settlements.
        inserir(QStringLiteral("RECEBER_PARCELA"),
                {{"FATURA", receber}, {"RECEBER", receber}, {"PARCELA", 1}, {"VALOR", relatorio_teste::D(valor)},
                 {"VALOR_RECEBIDO", relatorio_teste::D(recebido)}, {"VENCIMENTO", vencimento}, {"DIAS", 30}, {"BANCO", 1}});
    }
    // a payable title with one instalment (fatura = pagar)
    void aPagar(int pagar, int empresa, const char *valor, const char *pago, const QDate &vencimento, int fornecedor = 1)
    {
        // The title text is padded to seven digits, 12 giving DUP0000012. Cost centre 5 is seeded
        // for both companies but chart account 200 only for company 1, so a payable of the other
        // company needs a chart account of its own if the report shows one.
        inserir(QStringLiteral("PAGAR"), {{"PAGAR", pagar}, {"EMPRESA", empresa}, {"FORNECEDOR", fornecedor},
                                          {"TITULO", QStringLiteral("DUP%1").arg(pagar, 7, 10, QLatin1Char('0'))},
                                          {"PARCELAS", 1}, {"EMISSAO", QDate(2026, 1, 1)}, {"PLANO", 1}, {"ESPECIE", 1},
                                          {"CENTROCUSTO", 5}, {"PLANO_CONTAS", 200}});
        // As with the receivables, FATURA equals the title's number and is what pagamento takes;
        // valor less pago is the balance still open.
        inserir(QStringLiteral("PAGAR_PARCELA"),
                {{"FATURA", pagar}, {"PAGAR", pagar}, {"PARCELA", 1}, {"VALOR", relatorio_teste::D(valor)},
                 {"VALOR_PAGO", relatorio_teste::D(pago)}, {"VENCIMENTO", vencimento}, {"DIAS", 30}, {"BANCO", 1}});
    }
    // a settlement of a receivable or a payable instalment on `dia`
    void recebimento(int numero, int fatura, int especie, const char *valor, const QDate &dia)
    {
        // Only the columns whose names or codes differ between the two settlement tables are given
        // here; receipts go to chart account 100, the sales account.
        baixa(QStringLiteral("RECEBER_BAIXA"), {{"VALOR_RECEBIDO", relatorio_teste::D(valor)}, {"DATA_RECEBIMENTO", dia},
                                                {"PLANO_CONTAS", 100}},
              numero, fatura, especie, dia);
    }
    // Mirrors recebimento for the payable side, on chart account 200, the rent account.
    void pagamento(int numero, int fatura, int especie, const char *valor, const QDate &dia)
    {
        baixa(QStringLiteral("PAGAR_BAIXA"), {{"VALOR_PAGO", relatorio_teste::D(valor)}, {"DATA_PAGAMENTO", dia},
                                              {"PLANO_CONTAS", 200}},
              numero, fatura, especie, dia);
    }
    // Writes the part both settlement tables share, while proprias brings the amount, the date and
    // the chart account. Interest and discounts are zero, so the settled amount is exactly the
    // valor of the caller. The row is always of company 1 and account 1, even when the title
    // belongs to the other company.
    void baixa(const QString &tabela, const QVariantMap &proprias, int numero, int fatura, int especie, const QDate &dia)
    {
        inserir(tabela,
                {{"NUMERO", numero}, {"EMPRESA", 1}, {"FATURA", fatura}, {"JUROS", relatorio_teste::D("0")},
                 {"DESCONTOS", relatorio_teste::D("0")}, {"CONTA_CORRENTE", 1}, {"ESPECIE", especie},
                 {"LACTO_USUARIO", "JOAO"}, {"LACTO_TERMINAL", "CAIXA01"}, {"LACTO_DATA", dia}, {"LACTO_HORA", QTime(10, 0)}},
                proprias);
    }

    // runs the report for company 1 over the period with the panel's codes
    const ReportDocument &rodar(StandardReport &r, const QString &inicio, const QString &fim,
                                const QVariantMap &codigos = {})
    {
        // Company, clock, period, codes and source must all be set before Imprimir, which builds
        // the document from them.
        r.contexto.EmpresaAtual = semente_caixa::kEmpresa;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        r.contexto.agora = [] { return QDateTime(semente_caixa::kHoje, QTime(9, 30)); };
        r.textoInicio = inicio;
        r.textoFinal = fim;
        // The whole map is replaced, so a call without codes clears those of an earlier run on the
        // same report.
        r.Parametros = codigos;
        // The report gets the address of the fixture's own source, which has to stay alive while
        // it prints.
        r.setFonte(&fonte);
        r.Imprimir();
        // nothing falls below the page's 66 lines
        EXPECT_LE(linhas_relatorio::UltimaLinhaEscrita(r.RELATORIO), 66);
        // The document belongs to the report, so r must outlive the returned reference. The check
        // above does not end the test, and the caller still gets a document that runs too long.
        return r.RELATORIO.Documento();
    }
    // Searches the printed lines and not the records, so the text must be given as the report
    // prints it; an empty list means that no line holds it.
    static QStringList comTexto(const ReportDocument &d, const QString &texto)
    {
        return linhas_relatorio::LinhasCom(linhas_relatorio::Linhas(d), texto);
    }

    // This initializer runs when the fixture is constructed, before SetUp, and takes only the
    // connection's address, so dm must exist by then.
    FonteBancoDados fonte{&dm.CONEXAO};
};
