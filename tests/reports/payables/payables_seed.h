// The registers the payables and cheque reports read: two companies, two
// suppliers with the same trade name and one of the other company, species,
// plans, chart accounts and movement accounts of both companies, a customer
// and a bank; titles, instalments, payments, cash rows, cheques and lots
// are added per test. Today is 17/12/2026.
#pragma once

#include "tests/reports/receivables/receivables_reports_seed.h"

namespace semente_pagar {

using semente_relatorios::dinheiro;
using semente_relatorios::exec;
using semente_relatorios::kHoje;

// Inserts the rows that the payables and cheque tests work on. cadastros comes first, because the
// other helpers refer by code to its suppliers, chart accounts and movement accounts. After it,
// parcela hangs on titulo by the PAGAR number and baixa on parcela by FATURA; a cheque can name a
// lot made by lote. Dates are passed as days counted from kHoje, so a test states how early or
// late a row is. No helper updates rows written by another, so related figures have to be given to
// each.
inline void cadastros(Connection &c)
{
    // The qualified name is needed: a plain cadastros(c) in this namespace would call this same
    // function without end.
    semente_relatorios::cadastros(c);
    // Suppliers 5 and 6 share the trade name PAPEIS and differ in code, legal name and city; 6 is
    // active and blocked at once, and 9 is inactive and belongs to company 2. Account 300 exists
    // in both companies with different descriptions, so a join that leaves out the company would
    // show doubled rows or the wrong text.
    for (const char *sql : {
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
             "FONEI, ATIVO, BLOQUEADO) VALUES (1, 5, 'PAPEIS SUL LTDA', 'PAPEIS', '2026-01-01', 'RUA A', 'CENTRO', "
             "'85800000', 1, '4532221111', 'S', 'N')",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
             "ATIVO, BLOQUEADO) VALUES (1, 6, 'PAPEIS NORTE LTDA', 'PAPEIS', '2026-01-01', 'RUA B', 'CENTRO', "
             "'85800000', 2, 'S', 'S')",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
             "ATIVO, BLOQUEADO) VALUES (2, 9, 'ZETA DA OUTRA LTDA', 'ZETA', '2026-01-01', 'RUA C', 'CENTRO', "
             "'85800000', 1, 'N', 'N')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 300, '3.1', '2026-01-01', 'S', 'D', 'S', 'FORNECEDORES')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (2, 300, '3.1', '2026-01-01', 'S', 'D', 'S', 'FORNECEDORES DA OUTRA')",
             "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, MAPA) "
             "VALUES (1, 1, '12345', 'BANCO DO SUL', '2026-01-01', 'S')",
             "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, MAPA) "
             "VALUES (2, 1, '999', 'CAIXA INTERNO', '2026-01-01', 'S')",
             "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA, MAPA) "
             "VALUES (3, 2, '777', 'BANCO DA OUTRA', '2026-01-01', 'S')",
         })
        exec(c, QString::fromLatin1(sql));
}

// a payable: company, supplier, species, plan, chart account
inline void titulo(Connection &c, int pagar, int empresa, int fornecedor, int especie = 1, int plano = 1,
                   int planoContas = 300)
{
    // PARCELAS is 3 whatever number of instalments the test adds. The title and the note are built
    // from the number, so payable 1 is NF1 with COMPRA 1, issued 60 days before today.
    exec(c,
         QStringLiteral("INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, PLANO, ESPECIE, "
                        "CENTROCUSTO, PLANO_CONTAS, ANOTACAO) VALUES (:P, :E, :F, :T, 3, :EM, :PL, :ES, 0, :PC, :A)"),
         {{QStringLiteral("P"), pagar},
          {QStringLiteral("E"), empresa},
          {QStringLiteral("F"), fornecedor},
          {QStringLiteral("T"), QStringLiteral("NF%1").arg(pagar)},
          {QStringLiteral("EM"), kHoje.addDays(-60)},
          {QStringLiteral("PL"), plano},
          {QStringLiteral("ES"), especie},
          {QStringLiteral("PC"), planoContas},
          {QStringLiteral("A"), QStringLiteral("COMPRA %1").arg(pagar)}});
}

// Filled by position in the tests: {101, 1, 1, "100.00", "40.00", "0", 0} is FATURA 101, first
// instalment of payable 1, 100,00 with 40,00 paid, due today. Swapping fields of the same type
// would change those rows without a compile error.
struct Parcela {
    int fatura, pagar, parcela;
    const char *valor, *pago, *desconto;
    int vencimento; // days from today
};

// The paid amount is stored as given and no payment row is written; a test that needs both calls
// baixa as well.
inline void parcela(Connection &c, const Parcela &p)
{
    exec(c,
         QStringLiteral("INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_PAGO, "
                        "VALOR_DESCONTO, BANCO) VALUES (:F, :P, :N, :V, :VE, 30, :PG, :D, 1)"),
         {{QStringLiteral("F"), p.fatura},
          {QStringLiteral("P"), p.pagar},
          {QStringLiteral("N"), p.parcela},
          {QStringLiteral("V"), dinheiro(p.valor)},
          {QStringLiteral("VE"), kHoje.addDays(p.vencimento)},
          {QStringLiteral("PG"), dinheiro(p.pago)},
          {QStringLiteral("D"), dinheiro(p.desconto)}});
}

// a payment of an instalment made `dia` days from today
inline void baixa(Connection &c, int numero, int fatura, const char *valor, const char *juros, const char *descontos,
                  int dia)
{
    // Company, accounts and user are fixed, and the entry date is the payment date, as :D is bound
    // to both. PAGAR_PARCELA is left as it is, so its VALOR_PAGO has to be set by parcela.
    exec(c,
         QStringLiteral("INSERT INTO PAGAR_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_PAGO, DATA_PAGAMENTO, JUROS, DESCONTOS, "
                        "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
                        "VALUES (:N, 1, :F, :V, :D, :J, :DS, 1, 300, 1, 'JOAO', 'CAIXA01', :D, '10:00:00')"),
         {{QStringLiteral("N"), numero},
          {QStringLiteral("F"), fatura},
          {QStringLiteral("V"), dinheiro(valor)},
          {QStringLiteral("D"), kHoje.addDays(dia)},
          {QStringLiteral("J"), dinheiro(juros)},
          {QStringLiteral("DS"), dinheiro(descontos)}});
}

// The first six fields have no default and are given in each use; the rest describe a row that is
// not reconciled, has no cheque and was entered by JOAO on its own date.
struct Caixa {
    int numero, empresa, conta;
    int data; // days from today
    const char *credito, *debito;
    QVariant cheque = QVariant();     // the issued cheque's number (text)
    const char *conciliado = "N";
    QVariant conciliadoData = QVariant();
    QVariant vencimento = QVariant();
    QString usuario = QStringLiteral("JOAO");
    int lactoData = 0; // days from the row's date
};

inline void caixa(Connection &c, const Caixa &x)
{
    // The entry date is counted from the row's own date and not from today: data -3 with lactoData
    // 1 is dated 14/12 and entered on 15/12. The cheque number and the reconciliation date are
    // bound as they come, so a null QVariant becomes NULL.
    exec(c,
         QStringLiteral("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, "
                        "DEBITO, CONCILIADO, CONCILIADO_DATA, CHEQUE, VENCIMENTO, NOMINAL, LACTO_USUARIO, LACTO_TERMINAL, "
                        "LACTO_DATA, LACTO_HORA) VALUES (:N, :E, :D, :C, 300, :H, 'D', :CR, :DB, :CO, :COD, :CH, :VE, "
                        "'PAPEIS SUL', :U, 'CAIXA01', :LD, '10:00:00')"),
         {{QStringLiteral("N"), x.numero},
          {QStringLiteral("E"), x.empresa},
          {QStringLiteral("D"), kHoje.addDays(x.data)},
          {QStringLiteral("C"), x.conta},
          {QStringLiteral("H"), QStringLiteral("LANCAMENTO %1").arg(x.numero)},
          {QStringLiteral("CR"), dinheiro(x.credito)},
          {QStringLiteral("DB"), dinheiro(x.debito)},
          {QStringLiteral("CO"), QString::fromLatin1(x.conciliado)},
          {QStringLiteral("COD"), x.conciliadoData},
          {QStringLiteral("CH"), x.cheque},
          {QStringLiteral("VE"), x.vencimento},
          {QStringLiteral("U"), x.usuario},
          {QStringLiteral("LD"), kHoje.addDays(x.data + x.lactoData)}});
}

// a received cheque; `baixado` "N" until its lot is approved
inline void cheque(Connection &c, int codigo, int empresa, int cliente, const char *valor, int vencimento,
                   const char *baixado, QVariant lote = QVariant(), int banco = 237)
{
    // The cheque number is the code filled to six digits, so code 2 gives 000002. The issue and
    // entry dates are both 40 days before today, which keeps them out of a short period around the
    // due date or the lot's date.
    exec(c,
         QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, EMISSAO, "
                        "VALOR, VENCIMENTO, BAIXADO, LOTE, DEVOLVIDO, LIBERADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                        "LACTO_HORA) VALUES (:E, :C, :N, :B, '1234', '5678', :CL, 'JOSE DA SILVA', :EM, :V, :VE, :BX, :L, "
                        "'N', 'N', 'JOAO', 'CAIXA01', :EM, '10:00:00')"),
         {{QStringLiteral("E"), empresa},
          {QStringLiteral("C"), codigo},
          {QStringLiteral("N"), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'))},
          {QStringLiteral("B"), banco},
          {QStringLiteral("CL"), cliente},
          {QStringLiteral("EM"), kHoje.addDays(-40)},
          {QStringLiteral("V"), dinheiro(valor)},
          {QStringLiteral("VE"), kHoje.addDays(vencimento)},
          {QStringLiteral("BX"), QString::fromLatin1(baixado)},
          {QStringLiteral("L"), lote}});
}

inline void lote(Connection &c, int empresa, int lote, int emissao, const char *situacao)
{
    // The link to the cheques lies on their side: they carry this number in LOTE, so the value
    // passed to cheque must match the one given here.
    exec(c,
         QStringLiteral("INSERT INTO LOTE_CHEQUE (EMPRESA, LOTE, EMISSAO, HISTORICO, SITUACAO, LCT_USUARIO, LCT_TERMINAL, "
                        "LCT_DATA, LCT_HORA) VALUES (:E, :L, :EM, :H, :S, 'JOAO', 'CAIXA01', :EM, '10:00:00')"),
         {{QStringLiteral("E"), empresa},
          {QStringLiteral("L"), lote},
          {QStringLiteral("EM"), kHoje.addDays(emissao)},
          {QStringLiteral("H"), QStringLiteral("DEPOSITO %1").arg(lote)},
          {QStringLiteral("S"), QString::fromLatin1(situacao)}});
}

} // namespace semente_pagar
