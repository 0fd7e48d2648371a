// What the database tests of the settlements of both sides stand on: the
// rows a settlement writes counted in the side's tables, a failure forced
// into the insert of each table in turn, and a second workstation settling
// the bill this one holds in its open transaction.
#pragma once

#include "core/data/conflict_retry.h"
#include "core/data/dberror.h"
#include "register_db.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// amounts and texts read as such in the failure messages
void PrintTo(const Decimal &v, std::ostream *os);

// the side's tables of a settlement: "RECEBER_PARCELA", "VALOR_RECEBIDO",
// "RECEBER_BAIXA", "RECEBER_BAIXA_LANCAMENTO"
struct TabelasBaixa {
    const char *parcela, *baixado, *baixa, *ligacao;
};

class TitleSettlementDb : public RegisterDbTest
{
protected:
    explicit TitleSettlementDb(const TabelasBaixa &t) : tabelas_(t) {}

    int contar(const char *tabela)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
    // the settled amount of the bill
    Decimal baixado(int fatura)
    {
        return dbvalue::toDecimal(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FATURA = %3")
                                             .arg(QLatin1String(tabelas_.baixado), QLatin1String(tabelas_.parcela))
                                             .arg(fatura)));
    }

    // the rows of the settlements, their postings and their links, and the
    // bill's settled amount (a side adds what it holds beside)
    struct Linhas {
        int baixas, contabil, caixa, ligacoes;
        Decimal baixado, aberto;
        bool operator==(const Linhas &) const = default;
    };
    Linhas linhasDe(int fatura, const Decimal &aberto = {})
    {
        return {contar(tabelas_.baixa), contar("CONTABIL"), contar("CAIXA"), contar(tabelas_.ligacao), baixado(fatura),
                aberto};
    }

    // runs `tentar` with an insert into each of `tabelas` refused in turn
    // (a trigger raising an exception), told by the table's name
    void comFalhaAoInserir(std::initializer_list<const char *> tabelas, const std::function<void()> &tentar)
    {
        dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE EXCEPTION E_TESTE_TITULO 'falha de teste'"));
        for (const char *tabela : tabelas) {
            SCOPED_TRACE(tabela);
            dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE OR ALTER TRIGGER T_TESTE_TITULO FOR %1 BEFORE INSERT AS "
                                                    "BEGIN EXCEPTION E_TESTE_TITULO; END")
                                         .arg(QLatin1String(tabela)));
            tentar();
            dm.CONEXAO.ExecuteDirect(QStringLiteral("DROP TRIGGER T_TESTE_TITULO"));
        }
    }

    // what the other workstation's settlement came to
    struct Desfecho {
        bool gravou = false;
        QString recusa;
    };
    // this workstation writes `estaBaixa` on its connection and holds the
    // transaction while another workstation runs `outraBaixa` (again on a
    // conflict) on a connection of its own; this one commits after a while.
    // `Recusa` is the refusal of the side's settlement routine.
    template <class Recusa>
    Desfecho outraEstacaoBaixa(const std::function<void(Connection &)> &estaBaixa,
                               const std::function<void(Connection &)> &outraBaixa)
    {
        Connection estacao;
        estacao.params() = db.params();
        estacao.Open();
        TransactionScope ts(dm.CONEXAO);
        estaBaixa(dm.CONEXAO);
        Desfecho d;
        std::thread outra([&] {
            try {
                RepetirEmConflito(estacao, [&] {
                    outraBaixa(estacao);
                    return true;
                });
                d.gravou = true;
            } catch (const Recusa &e) {
                d.recusa = e.mensagem();
            } catch (const DbError &e) {
                d.recusa = e.message();
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ts.commit();
        outra.join();
        return d;
    }

private:
    TabelasBaixa tabelas_;
};
