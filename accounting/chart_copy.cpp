#include "chart_copy.h"

#include "chart_data.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QSet>

namespace PlanoContas {

int ContasDaEmpresa(Connection &c, int empresa)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    return int(dbvalue::toInt(q.value(QStringLiteral("TOTAL"))));
}

ResultadoCopia CopiarPlano(Connection &c, int origem, int destino, ModoCopia modo)
{
    ResultadoCopia r;
    TransactionScope tx(c);
    ::Query ler(&c);
    ler.setSQL(QStringLiteral("SELECT CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO FROM PLANO_CONTAS "
                              "WHERE EMPRESA = :EMPRESA ORDER BY CODIGO"));
    ler.setParam(QStringLiteral("EMPRESA"), origem);
    ler.Open();
    QSet<QString> existentes;
    for (const Conta &d : LerPlano(c, destino))
        existentes.insert(d.conta);
    if (modo == ModoCopia::NovosCodigos)
        AjustarGeradorPlano(c);
    ::Query gravar(&c);
    gravar.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                                 "VALUES (:EMPRESA, :CODIGO, :CONTA, :ABERTURA, :ATIVA, :TIPO, :LANCTO, :DESCRICAO)"));
    for (int i = 0; i < ler.RecordCount(); ++i) {
        const QString conta = dbvalue::toString(ler.value(QStringLiteral("CONTA"), i)).trimmed();
        if (existentes.contains(conta)) {
            ++r.existentes;
            continue;
        }
        existentes.insert(conta);
        gravar.setParam(QStringLiteral("EMPRESA"), destino);
        gravar.setParam(QStringLiteral("CODIGO"), modo == ModoCopia::NovosCodigos ? QVariant(ProximoCodigo(c))
                                                                                   : ler.value(QStringLiteral("CODIGO"), i));
        gravar.setParam(QStringLiteral("CONTA"), conta);
        for (const char *coluna : {"ABERTURA", "ATIVA", "TIPO", "LANCTO", "DESCRICAO"})
            gravar.setParam(QString::fromLatin1(coluna), ler.value(QString::fromLatin1(coluna), i));
        gravar.ExecSQL();
        ++r.copiadas;
    }
    r.recusada = r.copiadas == 0 && r.existentes > 0;
    tx.commit();
    return r;
}

} // namespace PlanoContas
