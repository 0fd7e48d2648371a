#include "fiscal_numbering.h"

#include "core/data/connection.h"
#include "core/data/conflict_retry.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <stdexcept>

long long ReservarSequenciaNF(Connection &c, int empresa, int quantos)
{
    if (quantos < 1)
        throw std::invalid_argument("ReservarSequenciaNF: quantidade menor que 1");
    // read and advance in one statement: a second workstation waits on the
    // row's lock until this transaction ends and then, run again, advances
    // from the committed value (a relative update relies on nothing read
    // before it)
    Query q(&c);
    q.setSQL(QStringLiteral("update NF set NUMERO = NUMERO + :QUANTOS where EMPRESA = :EMPRESA "
                            "returning old.NUMERO as ULTIMO"));
    q.setParam(QStringLiteral("QUANTOS"), quantos);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    // Under a busy second workstation the update has been seen to come back
    // without its row while the row is there (two stations taking numbers
    // at once, the machine loaded): that is no number taken, never number 0.
    // It is run again; 0 answers only a company without its numbering row.
    for (int tentativa = 1;; ++tentativa) {
        AbrirAguardando(q);
        if (!q.IsEmpty())
            return dbvalue::toInt(q.value(QStringLiteral("ULTIMO")));
        q.Close();
        Query existe(&c);
        existe.setSQL(QStringLiteral("select count(*) as N from NF where EMPRESA = :EMPRESA"));
        existe.setParam(QStringLiteral("EMPRESA"), empresa);
        existe.Open();
        if (dbvalue::toInt(existe.value(QStringLiteral("N"))) == 0)
            return 0;
        if (tentativa >= 20)
            throw DbError(QStringLiteral("Não foi possível tomar o número da nota fiscal: tente novamente."),
                          DbError::Kind::LockConflict);
    }
}

long long GerarSequenciaNF(Connection &c, int empresa)
{
    return ReservarSequenciaNF(c, empresa, 1);
}

long long GerarSequenciaNF()
{
    return GerarSequenciaNF(VIVudorov->CONEXAO, EmpresaAtual);
}

long long LancamentoNFSaida(Connection &c)
{
    return ProximoValorGerador(c, QStringLiteral("GEN_NUMERO_SAIDA"));
}

long long LancamentoNFSaida()
{
    return LancamentoNFSaida(VIVudorov->CONEXAO);
}
