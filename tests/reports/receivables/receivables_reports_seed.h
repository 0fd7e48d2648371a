// The registers and titles the receivables reports read: two companies, a
// customer of each in the same city and region, a salesperson whose order
// number 500 exists in both companies, species, plans, banks and a returned
// cheque; titles, instalments, settlements and cards are added per test.
#pragma once

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include "tests/reports/support/report_lines.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace semente_relatorios {

// Fixed date that the seeds count from: issue, due and receipt dates are offsets from it, so the
// expected texts never depend on the day the tests run. The report tests also set the report clock
// to it; a due date of -10 then is 07/12/2026 and ten days late. Moving it changes the dates
// written out in the tests.
inline const QDate kHoje(2026, 12, 17);

// Runs one statement on the given connection. Keys of `p` are parameter names without the colon,
// so "R" fills :R, and a name that occurs twice in the SQL needs a single entry in the map.
inline void exec(Connection &c, const QString &sql, const QVariantMap &p = {})
{
    ::Query q(&c);
    // The SQL text goes in first, because the parameters set below belong to it.
    q.setSQL(sql);
    // With the default empty map nothing is bound, which is how the literal inserts of `cadastros`
    // run.
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    q.ExecSQL();
}

// Money is written as text and turned into a Decimal, so "0.02" reaches the database without
// passing through a binary double, which could not hold it exactly.
inline QVariant dinheiro(const char *v) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(v))); }

// Call it once per fresh database, before the per-test helpers: its keys are fixed, so a second
// call would insert the same rows again. The codes collide on purpose: order 500 is approved at
// 2.5 % in company 1 and unapproved at 9 % in company 2, region 5 has another name in company 2,
// and cities 1 and 3 are both called CASCAVEL. A report that forgets the company or groups by name
// then shows a wrong row or figure.
inline void cadastros(Connection &c)
{
    // The rows go in as listed, registers ahead of the customers and orders that carry their
    // codes. Plan 1 gives the "/3" of a printed instalment and the 0.2 % daily interest that the
    // tests calculate with.
    for (const char *sql : {
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, REGIAO) VALUES (1, 'CASCAVEL', 'PR', 1, 5)",
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, REGIAO) VALUES (2, 'TOLEDO', 'PR', 2, 5)",
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, REGIAO) VALUES (3, 'CASCAVEL', 'CE', 3, 6)",
             "INSERT INTO REGIAO (EMPRESA, REGIAO, DESCRICAO) VALUES (1, 5, 'OESTE')",
             "INSERT INTO REGIAO (EMPRESA, REGIAO, DESCRICAO) VALUES (2, 5, 'OESTE DA OUTRA')",
             "INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO UM')",
             "INSERT INTO BANCO (BANCO, NOME) VALUES (237, 'BRADESCO')",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO) VALUES (1, 1, 'BOLETO', '+')",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO) VALUES (2, 1, 'CHEQUE', '+')",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, OPERACAO) VALUES (3, 1, 'DEVOLUCAO', '-')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, JURO_MORA) "
             "VALUES (1, 1, 'P', '30/60/90', 3, 30, 0.2)",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS, JURO_MORA) "
             "VALUES (2, 1, 'V', 'A VISTA', 1, 0, 0)",
             "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 7, 'CARLOS VENDAS')",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, VENDEDOR, "
             "FONEI) VALUES (1, 10, 'J', 'ALFA', 'ALFA COMERCIO LTDA', 1, 'RUA A', 'CENTRO', '85800000', 7, '4530001111')",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, VENDEDOR) "
             "VALUES (1, 11, 'J', 'GAMA', 'GAMA MERCADO LTDA', 3, 'RUA C', 'CENTRO', '60000000', 7)",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, VENDEDOR) "
             "VALUES (2, 20, 'J', 'BETA', 'BETA DA OUTRA EMPRESA', 1, 'RUA B', 'CENTRO', '85800000', 7)",
             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, VENDEDOR, SITUACAO, COMISSAO) VALUES (1, 500, 10, 7, 'S', 2.5)",
             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, VENDEDOR, SITUACAO, COMISSAO) VALUES (1, 501, 10, 7, 'N', 2.5)",
             "INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, VENDEDOR, SITUACAO, COMISSAO) VALUES (2, 500, 20, 7, 'N', 9)",
         })
        exec(c, QString::fromLatin1(sql));
}

// a title: company, customer, species, plan, order (0: none)
inline void titulo(Connection &c, int receber, int empresa, int cliente, int especie = 1, int plano = 1,
                   int pedido = 0)
{
    // The title's number is made from its key, so receber 1 prints as NF1. The issue date is sixty
    // days back, 18/10/2026. Nothing checks that the customer belongs to the company, which lets a
    // test file customer 10 under company 2.
    exec(c,
         QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE, PEDIDO) "
                        "VALUES (:R, :E, :C, :T, :EM, :P, :ES, :PD)"),
         {{QStringLiteral("R"), receber},
          {QStringLiteral("E"), empresa},
          {QStringLiteral("C"), cliente},
          {QStringLiteral("T"), QStringLiteral("NF%1").arg(receber)},
          {QStringLiteral("EM"), kHoje.addDays(-60)},
          {QStringLiteral("P"), plano},
          {QStringLiteral("ES"), especie},
          {QStringLiteral("PD"), pedido}});
}

// Filled by position in braces, so the order of the fields is part of its use: the three leading
// integers can be swapped without a compile error. New fields belong at the end, with a default.
struct Parcela {
    // `receber` must be the key given to `titulo`; `fatura` is the key that `baixa` refers to.
    int fatura, receber, parcela;
    // Decimal texts with a point. The pointers are borrowed, which suits string literals; a
    // temporary string would have to live until `parcela` returns.
    const char *valor, *recebido, *desconto;
    // Negative is overdue, 0 is due today, positive is still to come.
    int vencimento; // days from today
    int banco = 1;
    // An invalid QVariant means no value at all, which is a different case from an empty string;
    // the collection test seeds both.
    QVariant cobranca = QVariant(), protesto = QVariant();
};

inline void parcela(Connection &c, const Parcela &p)
{
    // The protest date is derived: three days before today, 14/12/2026, when `protesto` holds a
    // value, and none otherwise. The test is `isValid()`, so even an empty string would bring a
    // date with it.
    exec(c,
         QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VALOR_RECEBIDO, VALOR_DESCONTO, "
                        "VENCIMENTO, DIAS, BANCO, COBRANCA, PROTESTO, PROTESTO_DATA) "
                        "VALUES (:F, :R, :P, :V, :RC, :D, :VE, 30, :B, :CO, :PR, :PRD)"),
         {{QStringLiteral("F"), p.fatura},
          {QStringLiteral("R"), p.receber},
          {QStringLiteral("P"), p.parcela},
          {QStringLiteral("V"), dinheiro(p.valor)},
          {QStringLiteral("RC"), dinheiro(p.recebido)},
          {QStringLiteral("D"), dinheiro(p.desconto)},
          {QStringLiteral("VE"), kHoje.addDays(p.vencimento)},
          {QStringLiteral("B"), p.banco},
          {QStringLiteral("CO"), p.cobranca},
          {QStringLiteral("PR"), p.protesto},
          {QStringLiteral("PRD"), p.protesto.isValid() ? QVariant(kHoje.addDays(-3)) : QVariant()}});
}

// a settlement of an instalment, received `dia` days from today
inline void baixa(Connection &c, int numero, int empresa, int fatura, const char *valor, const char *juros,
                  const char *descontos, int dia, int atraso, int especie = 1, int cheque = 0)
{
    // `atraso` is stored as given and not worked out from `dia` and the due date, so the caller
    // keeps them consistent or sets them apart on purpose. The instalment is not touched either:
    // its received value has to be seeded through `parcela`. :D serves both the receipt date and
    // the entry date.
    exec(c,
         QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, ATRASO, "
                        "JUROS, DESCONTOS, CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, CHEQUE, LACTO_USUARIO, LACTO_TERMINAL, "
                        "LACTO_DATA, LACTO_HORA) VALUES (:N, :E, :F, :V, :D, :A, :J, :DS, 1, 100, :ES, :CH, 'JOAO', "
                        "'CAIXA01', :D, '10:00:00')"),
         {{QStringLiteral("N"), numero},
          {QStringLiteral("E"), empresa},
          {QStringLiteral("F"), fatura},
          {QStringLiteral("V"), dinheiro(valor)},
          {QStringLiteral("D"), kHoje.addDays(dia)},
          {QStringLiteral("A"), atraso},
          {QStringLiteral("J"), dinheiro(juros)},
          {QStringLiteral("DS"), dinheiro(descontos)},
          {QStringLiteral("ES"), especie},
          {QStringLiteral("CH"), cheque}});
}

// a cheque of customer `cliente` given for order `pedido`, due `vencimento` days from today
inline void cheque(Connection &c, int codigo, int empresa, int cliente, int pedido, const char *valor, int vencimento,
                   const char *devolvido, const char *liberado)
{
    // The cheque number is the code padded to six digits, 1 becoming 000001. The return date is
    // two days after the due date and is written whatever `devolvido` says: a cheque due at -10,
    // on 07/12/2026, comes back on 09/12/2026. The due date also fills DATA_BAIXA.
    exec(c,
         QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, EMISSAO, "
                        "VALOR, VENCIMENTO, PEDIDO, DEVOLVIDO, DEVOLVIDO_DATA, LIBERADO, DATA_BAIXA, LACTO_USUARIO, "
                        "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:E, :C, :N, 237, '1234', '5678', :CL, "
                        "'JOSE DA SILVA', :EM, :V, :VE, :P, :DV, :DVD, :L, :VE, 'JOAO', 'CAIXA01', :EM, '10:00:00')"),
         {{QStringLiteral("E"), empresa},
          {QStringLiteral("C"), codigo},
          {QStringLiteral("N"), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'))},
          {QStringLiteral("CL"), cliente},
          {QStringLiteral("EM"), kHoje.addDays(-40)},
          {QStringLiteral("V"), dinheiro(valor)},
          {QStringLiteral("VE"), kHoje.addDays(vencimento)},
          {QStringLiteral("P"), pedido},
          {QStringLiteral("DV"), QString::fromLatin1(devolvido)},
          {QStringLiteral("DVD"), kHoje.addDays(vencimento + 2)},
          {QStringLiteral("L"), QString::fromLatin1(liberado)}});
}

// The card that `lancamento` adds entries to; its number is the link, as the entries carry no
// company.
inline void ficha(Connection &c, int empresa, int ficha, int cliente, const QString &descricao)
{
    // Inside the body `ficha` is the parameter, which hides the function of the same name.
    exec(c,
         QStringLiteral("INSERT INTO FICHA (EMPRESA, FICHA, SITUACAO, CLIENTE, DESCRICAO, LCTO_USUARIO, LCTO_TERMINAL, "
                        "LCTO_DATA, LCTO_HORA) VALUES (:E, :F, 'A', :C, :D, 'JOAO', 'CAIXA01', :H, '10:00:00')"),
         {{QStringLiteral("E"), empresa},
          {QStringLiteral("F"), ficha},
          {QStringLiteral("C"), cliente},
          {QStringLiteral("D"), descricao},
          {QStringLiteral("H"), kHoje}});
}

// Takes a real date instead of an offset, since the card tests place entries on either side of a
// period's first day. The side that does not apply is passed as "0".
inline void lancamento(Connection &c, int ficha, int lancamento, const QDate &data, const char *credito,
                       const char *debito)
{
    // The history text carries the entry number, so entry 2 can be recognised on the page as
    // LANCAMENTO 2.
    exec(c,
         QStringLiteral("INSERT INTO FICHA_ITEM (FICHA, LANCAMENTO, DATA, HISTORICO, CREDITO, DEBITO, LCTO_USUARIO, "
                        "LCTO_TERMINAL, LCTO_DATA, LCTO_HORA) VALUES (:F, :L, :D, :H, :C, :DB, 'JOAO', 'CAIXA01', :D, "
                        "'10:00:00')"),
         {{QStringLiteral("F"), ficha},
          {QStringLiteral("L"), lancamento},
          {QStringLiteral("D"), data},
          {QStringLiteral("H"), QStringLiteral("LANCAMENTO %1").arg(lancamento)},
          {QStringLiteral("C"), dinheiro(credito)},
          {QStringLiteral("DB"), dinheiro(debito)}});
}

} // namespace semente_relatorios
