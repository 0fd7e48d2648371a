// One instalment of a receivable with its setup, as the slip preparation
// reads them: a title of three instalments of 100,00 due 04/02/2026.
#pragma once

#include "receivables/slips/slip_preparation.h"

#include <QString>

#include <ostream>

// Supplies the slip tests with one instalment and one bank setup that fit together, plus two small
// helpers. A test takes both for the same bank number, changes the fields it is about, and hands
// them to the slip preparation. The functions return by value, so a change in one test does not
// reach another. PrintTo is the hook by which googletest shows a QString as readable text in a
// failure; it stands in the global namespace, where QString lives, so that it is found.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

inline ParcelaBoleto parcelaDeTeste(int banco)
{
    ParcelaBoleto p;
    p.receber = 34;
    p.titulo = QStringLiteral("NF123");
    p.anotacao = QStringLiteral("REF : NF123");
    p.emissao = QDate(2026, 1, 5);
    p.fatura = 345;
    p.parcela = 1;
    p.parcelas = 3;
    p.banco = banco;
    p.codigoCobranca = 1;
    p.valor = dec("100.00");
    // 30 days after the issue date of 5 January.
    p.vencimento = QDate(2026, 2, 4);
    p.empresaRazao = QStringLiteral("LOJA TESTE LTDA");
    p.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    p.cliente = 10;
    p.razao = QStringLiteral("MERCADO BOM LTDA");
    p.fantasia = QStringLiteral("MERCADO BOM");
    p.pessoa = QStringLiteral("J");
    p.cnpj = QStringLiteral("12.345.678/0001-95");
    p.endereco = QStringLiteral("RUA B");
    p.numero = 12;
    p.bairro = QStringLiteral("CENTRO");
    p.cep = QStringLiteral("80.000-000");
    p.cidade = QStringLiteral("CURITIBA");
    p.uf = QStringLiteral("PR");
    return p;
}

inline SetupBoleto setupDeTeste(int banco)
{
    SetupBoleto s;
    s.codigo = 1;
    s.banco = banco;
    s.agencia = QStringLiteral("1234");
    s.agenciaDigito = QStringLiteral("5");
    s.conta = QStringLiteral("12345");
    s.contaDigito = QStringLiteral("6");
    // The blanks at the end are deliberate: the tests expect the code as 987654, so the
    // preparation has to trim it.
    s.cedente = QStringLiteral("987654    ");
    s.cedenteDigito = QStringLiteral("1");
    // BASA's free field takes a four-digit agreement
    s.convenio = banco == 3 ? QStringLiteral("1234") : QStringLiteral("1234567");
    s.cooperado = 12;
    s.carteira = QStringLiteral("17");
    s.localPagamento = QStringLiteral("PAGAVEL PREFERENCIALMENTE NO BRADESCO");
    s.mensagens[0] = QStringLiteral("NAO RECEBER APOS 30 DIAS");
    s.mensagens[1] = QStringLiteral("MSG 2");
    // Message index 2 is left empty on purpose, to show whether a gap between messages is kept.
    s.mensagens[3] = QStringLiteral("MSG 4");
    s.mensagens[4] = QStringLiteral("MSG 5");
    return s;
}
