#include "fiscal_numbering.h"

#include "core/data/connection.h"
#include "core/data/conflict_retry.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include <stdexcept>

namespace {

// the numbering rows of the two fiscal sequences (one row per company)
enum class Numeracao { NF, NFCe };

QString tabelaDa(Numeracao n)
{
    return n == Numeracao::NF ? QStringLiteral("NF") : QStringLiteral("NFCE");
}

long long reservar(Connection &c, Numeracao n, int empresa, int quantos)
{
    if (quantos < 1)
        throw std::invalid_argument("ReservarSequenciaNF: quantidade menor que 1");
    const QString tabela = tabelaDa(n);
    // read and advance in one statement: a second workstation waits on the
    // row's lock until this transaction ends and then, run again, advances
    // from the committed value (a relative update relies on nothing read
    // before it)
    Query q(&c);
    q.setSQL(QStringLiteral("update %1 set NUMERO = NUMERO + :QUANTOS where EMPRESA = :EMPRESA "
                            "returning old.NUMERO as ULTIMO").arg(tabela));
    q.setParam(QStringLiteral("QUANTOS"), quantos);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    // 0: the company has no numbering row
    AbrirAguardando(q);
    if (q.IsEmpty())
        return 0;
    return dbvalue::toInt(q.value(QStringLiteral("ULTIMO")));
}

} // namespace

long long ReservarSequenciaNF(Connection &c, int empresa, int quantos)
{
    return reservar(c, Numeracao::NF, empresa, quantos);
}

std::optional<SerieNF> LerSerieNFTravada(Connection &c, int empresa)
{
    // a locking read goes to the row's latest version and waits for the
    // station writing it, as the update of its number does
    Query q(&c);
    q.setSQL(QStringLiteral("select MODELO, SERIE from NF where EMPRESA = :EMPRESA with lock"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    AbrirAguardando(q);
    if (q.IsEmpty())
        return std::nullopt;
    return SerieNF{int(dbvalue::toInt(q.value(QStringLiteral("MODELO")))),
                   dbvalue::toString(q.value(QStringLiteral("SERIE"))).trimmed()};
}

long long GerarSequenciaNF(Connection &c, int empresa)
{
    return ReservarSequenciaNF(c, empresa, 1);
}

long long GerarSequenciaNF()
{
    return GerarSequenciaNF(VIVudorov->CONEXAO, EmpresaAtual);
}

long long GerarSequenciaNFCe(Connection &c, int empresa)
{
    return reservar(c, Numeracao::NFCe, empresa, 1);
}

long long GerarSequenciaNFCe()
{
    return GerarSequenciaNFCe(VIVudorov->CONEXAO, EmpresaAtual);
}

long long LancamentoNFSaida(Connection &c)
{
    return ProximoValorGerador(c, QStringLiteral("GEN_NUMERO_SAIDA"));
}

long long LancamentoNFSaida()
{
    return LancamentoNFSaida(VIVudorov->CONEXAO);
}
