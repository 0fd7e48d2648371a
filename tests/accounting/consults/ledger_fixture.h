/*
 * Gives both companies the same three accounts, so a query that forgets the company picks up
 * foreign rows and its totals change. Tests add journal rows on top and keep the returned entry
 * numbers to compare with what the code under test lists.
 */
#pragma once

// A chart of two companies sharing access codes, and journal rows written
// by date, accounts, amount and history.
#include "tests/accounting/chart_fixture.h"

class LedgerDatabase : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        for (int empresa : {1, 2}) {
            conta(empresa, 10, QStringLiteral("1.1.01"), QStringLiteral("BANCO DO POVO"));
            conta(empresa, 20, QStringLiteral("2.1.01"), QStringLiteral("FORNECEDORES"));
            conta(empresa, 30, QStringLiteral("3.1.01"), QStringLiteral("RECEITAS"));
        }
    }
    // Shared by both companies, so the first entry is 1001 and a number alone identifies one row
    // written by entrada.
    int proximo_ = 1000;
    // The amount travels as text into Decimal, so 0.125 is not bent by binary floating point.
    int entrada(int empresa, const char *data, int debito, int credito, const char *valor, const QString &historico,
                const QString &tipo = QStringLiteral("N"))
    {
        const int n = ++proximo_;
        exec(QStringLiteral("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, TIPO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, "
                            "VALOR, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (:E, :D, :N, :T, :DEB, :CRED, :H, "
                            ":V, 'Joao', 'Caixa01', '2026-03-01', '10:00:00')"),
             {empresa, QDate::fromString(QString::fromLatin1(data), Qt::ISODate), n, tipo, debito, credito, historico,
              QVariant::fromValue(Decimal::fromString(QString::fromLatin1(valor)))});
        return n;
    }
    static QDate dia(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
};
