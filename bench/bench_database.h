// A fresh embedded database for one benchmark, made the way every new
// database is (schema and first rows), in a folder of its own under /tmp
// that goes with the object; and the program's working setting on it (the
// main data module connected, company 1, user and terminal), with the
// small statement helpers the benchmarks' fixtures use.
#pragma once

#include "core/config/new_database.h"
#include "core/config/password_hash.h"
#include "core/data/command_count.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"

#include <QTemporaryDir>
#include <QVariant>

#include <cstdlib>

struct BancoDeMedicao {
    QTemporaryDir pasta{QStringLiteral("/tmp/erp-bench-XXXXXX")};
    NewDatabase::Options opcoes;

    explicit BancoDeMedicao(const QString &arquivo)
    {
        opcoes.address = pasta.filePath(arquivo);
        opcoes.dbPassword = passwords::randomText(QStringLiteral("********")); // the embedded engine ignores it
        opcoes.firstUserPassword = QStringLiteral("BENCH");
        // ERP_BENCH_ESCRITA_ASSINCRONA=1 turns forced writes off on this
        // throwaway file only, to tell the disk's wait at each commit from
        // the work (the program never changes a database's write mode)
        opcoes.forcedWrites = !std::getenv("ERP_BENCH_ESCRITA_ASSINCRONA");
        NewDatabase::create(opcoes);
    }
};

// The database of the benchmark with the program's main data module
// connected to it, as after a login: company 1, user BENCH, terminal
// CAIXA01.
struct ProgramaDeMedicao {
    BancoDeMedicao banco;
    RAVAzorudi dm;

    explicit ProgramaDeMedicao(const QString &arquivo) : banco(arquivo)
    {
        ServidorBanco = banco.opcoes.address;
        VIVudorov = &dm;
        dm.CONEXAO.params().database = banco.opcoes.address;
        dm.CONEXAO.Open();
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("BENCH");
        NomeTerminal = QStringLiteral("CAIXA01");
    }
    ~ProgramaDeMedicao()
    {
        if (VIVudorov == &dm)
            VIVudorov = nullptr;
    }
    ProgramaDeMedicao(const ProgramaDeMedicao &) = delete;
    ProgramaDeMedicao &operator=(const ProgramaDeMedicao &) = delete;

    Connection &conexao() { return dm.CONEXAO; }
};

namespace medicao
{

// The statements a run sent to the engine, per row of the run, as the
// benchmark's counters: those run and those prepared (ComandosDoPrograma
// before the run given as `antes`, read before anything else of the run).
template <class Estado>
void ContarComandos(Estado &state, const ContagemComandos &antes, long long linhas)
{
    const ContagemComandos depois = ComandosDoPrograma();
    const double n = linhas > 0 ? double(linhas) : 1.0;
    state.counters["comandos_por_linha"] = double(depois.executados - antes.executados) / n;
    state.counters["preparados"] = double(depois.preparados - antes.preparados);
}

// one statement with no parameters
inline void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

// a PSQL block: its :VARIABLES are its own, not parameters
inline void bloco(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setParamCheck(false);
    q.setSQL(sql);
    q.ExecSQL();
}

// the first column of the first row (null when there is none)
inline QVariant scalar(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}

} // namespace medicao
