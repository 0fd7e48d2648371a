#include "cte_bookkeeping.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "invoicing/fiscal_numbering.h"

#include <stdexcept>

const char *const kMensagemSimplesCTe = "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL e NAO GERA "
                                        "DIREITO A CREDITO FISCAL DE ICMS, DE ISS E DE IPI";

namespace {

// the CT-e row locked, with the columns the books read
Row lerSobTrava(Connection &c, int empresa, int numero, const char *coluna)
{
    Query trava(&c);
    trava.setSQL(QStringLiteral("UPDATE CTE SET %1 = %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO").arg(QLatin1String(coluna)));
    trava.setParam(QStringLiteral("EMPRESA"), empresa);
    trava.setParam(QStringLiteral("NUMERO"), numero);
    if (trava.ExecSQL() != 1)
        throw std::runtime_error("CT-e não encontrado");
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT T.%1, T.TRANSACAO, T.CTE, T.CHAVE, T.TOMADOR, T.FORMAPGTO, T.TOTAL, E.ENQUADRAMENTO, "
        "TR.CONTA_DEBITO, TR.CONTA_CREDITO FROM CTE T JOIN EMPRESA E ON E.EMPRESA = T.EMPRESA "
        "LEFT JOIN TRANSACAO TR ON TR.EMPRESA = T.EMPRESA AND TR.TRANSACAO = T.TRANSACAO "
        "WHERE T.EMPRESA = :EMPRESA AND T.NUMERO = :NUMERO")
                 .arg(QLatin1String(coluna)));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.Open();
    return q.rows().front();
}

int inteiro(const QVariant &v) { return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v)); }

void ligar(Connection &c, int empresa, int numero, const char *coluna, int valor)
{
    Query q(&c);
    q.setSQL(QStringLiteral("UPDATE CTE SET %1 = :VALOR WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO").arg(QLatin1String(coluna)));
    q.setParam(QStringLiteral("VALOR"), valor);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.ExecSQL();
}

} // namespace

EscrituracaoCTe EscriturarCTe(Connection &c, int empresa, int numero, const AutorEscrituracao &autor)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const Row r = lerSobTrava(c, empresa, numero, "ESCRITURACAO_FISCAL");
        if (const int feita = inteiro(r[0]))
            return EscrituracaoCTe{feita, true};
        const int saida = int(LancamentoNFSaida(c));
        const bool simples = dbvalue::toString(r[7]).trimmed().startsWith(QLatin1String("01"));
        Query q(&c);
        q.setSQL(QStringLiteral(
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, SITUACAO_DOCUMENTO, NF, CHAVE, ROMANEIO, MODELO, SERIE, "
            "EMISSAO, PEDIDO, CLIENTE, FORMAPGTO, MENSAGEM, MENSAGEMADICIONAL, MENSAGEMFISCAL, TRANSPORTADOR, ESPECIE, "
            "MARCA, FRETE, CANCELADA, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
            "VALUES (:EMPRESA, :SAIDA, :TRANSACAO, 0, :NF, :CHAVE, 0, 46, '1', :HOJE, 0, :CLIENTE, :FORMAPGTO, 0, "
            ":MENSAGEM, '', 1, '', '', 0, 'N', '1', :USUARIO, :TERMINAL, :HOJE, :AGORA)"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("SAIDA"), saida);
        q.setParam(QStringLiteral("TRANSACAO"), r[1]);
        q.setParam(QStringLiteral("NF"), r[2]);
        q.setParam(QStringLiteral("CHAVE"), r[3]);
        q.setParam(QStringLiteral("HOJE"), autor.hoje);
        q.setParam(QStringLiteral("CLIENTE"), r[4]);
        q.setParam(QStringLiteral("FORMAPGTO"), r[5]);
        q.setParam(QStringLiteral("MENSAGEM"), simples ? QString::fromUtf8(kMensagemSimplesCTe) : QString());
        q.setParam(QStringLiteral("USUARIO"), autor.usuario.left(30));
        q.setParam(QStringLiteral("TERMINAL"), autor.terminal.left(30));
        q.setParam(QStringLiteral("AGORA"), QTime(autor.agora.hour(), autor.agora.minute(), autor.agora.second()));
        q.ExecSQL();
        ligar(c, empresa, numero, "ESCRITURACAO_FISCAL", saida);
        tx.commit();
        return EscrituracaoCTe{saida, false};
    });
}

EscrituracaoCTe ContabilizarCTe(Connection &c, int empresa, int numero, const QDate &hoje)
{
    return RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        const Row r = lerSobTrava(c, empresa, numero, "ESCRITURACAO_CONTABIL");
        if (const int feita = inteiro(r[0]))
            return EscrituracaoCTe{feita, true};
        const QString cte = QString::number(inteiro(r[2]));
        const Decimal total = dbvalue::isNull(r[6]) ? Decimal() : dbvalue::toDecimal(r[6]);
        const int lancamento = InserirContabil(c, empresa, QStringLiteral("S"), hoje, cte, inteiro(r[8]), inteiro(r[9]),
                                               QStringLiteral("PRESTAÇÃO SERVICO REF CTe ") + cte, total);
        ligar(c, empresa, numero, "ESCRITURACAO_CONTABIL", lancamento);
        tx.commit();
        return EscrituracaoCTe{lancamento, false};
    });
}
