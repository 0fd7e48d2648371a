#include "inbound_returns.h"

#include "invoicing/access_key.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "sales/order_sql.h"

#include <QDate>
#include <QTime>

using namespace pedido_sql;

namespace
{

// the issuer of the company's own NF-e
struct Emitente {
    QString uf, cnpj;
};

Emitente emitente(Connection &c, int empresa)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT COALESCE(C.UF, E.UF) AS UF, E.CNPJ FROM EMPRESA E "
                                  "LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    if (q->IsEmpty())
        return {};
    return {texto(*q, "UF").toUpper(), texto(*q, "CNPJ")};
}

} // namespace

QString ChaveEmissaoPropria(Connection &c, int empresa, long long nf, const QDate &emissao, const QString &serie)
{
    const Emitente e = emitente(c, empresa);
    return ChaveAcessoDaNota(QString(), std::nullopt, {e.uf, e.cnpj, kModeloNFe, emissao, serie, nf});
}

int IncluirNFEntradaDevolucao(Connection &c, int empresa, const DevolucaoEntrada &d)
{
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    // the key is made before anything is written: a company that cannot
    // issue one refuses the return whole
    const QString chave = ChaveEmissaoPropria(c, empresa, d.nf, hoje, QStringLiteral("1"));
    const int numero = RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        const int n = int(ProximoValorGerador(c, QStringLiteral("GEN_NUMERO_ENTRADA")));
        executar(
            c,
            QStringLiteral(
                "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, CHAVE, FINALIDADE_EMISSAO, NFEREF, PROPRIA, COMPRA, "
                "TRANSACAO, FORNECEDOR, MODELO, SERIE, SITUACAO_DOCUMENTO, EMISSAO, ENTRADA, FORMAPGTO, ESPECIE, "
                "TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTOS, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, "
                "BASE_CALCULO_COFINS, BASE_CALCULO_IPI, BASE_CALCULO_SUBSTITUICAO, ICMS, PIS, COFINS, IPI, "
                "ICMS_SUBSTITUICAO, TOTAL, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, MENSAGEMADICIONAL) "
                "VALUES (:EMPRESA, :NUMERO, :NF, :CHAVE, :FINALIDADE, :NFEREF, 'S', 0, :TRANSACAO, :FORNECEDOR, "
                ":MODELO, '1', 0, :HOJE, :HOJE, :FORMAPGTO, :ESPECIE, :TRANSPORTADOR, '9', :PRODUTOS, :BASEICMS, "
                ":BASEPIS, :BASECOFINS, :BASEIPI, :BASEST, :ICMS, :PIS, :COFINS, :IPI, :ST, :TOTAL, :USUARIO, "
                ":TERMINAL, :HOJE, :AGORA, :MENSAGEM)"),
            {{"EMPRESA", empresa},
             {"NUMERO", n},
             {"NF", d.nf},
             {"CHAVE", chave},
             {"FINALIDADE", QStringLiteral("4= Devolução/Retorno")},
             {"NFEREF", d.nfeRef.trimmed().left(44)},
             {"TRANSACAO", d.transacao},
             {"FORNECEDOR", d.fornecedor},
             {"MODELO", kModeloNFe},
             {"HOJE", hoje},
             {"FORMAPGTO", d.formaPgto},
             {"ESPECIE", d.especie.left(10)},
             {"TRANSPORTADOR", d.transportador},
             {"PRODUTOS", dec(d.totalProdutos)},
             {"BASEICMS", dec(d.baseICMS)},
             {"BASEPIS", dec(d.basePIS)},
             {"BASECOFINS", dec(d.baseCOFINS)},
             {"BASEIPI", dec(d.baseIPI)},
             {"BASEST", dec(d.baseST)},
             {"ICMS", dec(d.icms)},
             {"PIS", dec(d.pis)},
             {"COFINS", dec(d.cofins)},
             {"IPI", dec(d.ipi)},
             {"ST", dec(d.st)},
             {"TOTAL", dec(d.total)},
             {"USUARIO", UsuarioAtual.left(30)},
             {"TERMINAL", NomeTerminal.left(30)},
             {"AGORA", QTime(agora.hour(), agora.minute(), agora.second())},
             {"MENSAGEM", QStringLiteral("Devolucao referente NFe - ") + d.nfeRef.trimmed() +
                              QStringLiteral("\rEmissao Propria")}});
        ts.commit();
        return n;
    });
    NumeroNFEntrada = numero;
    return numero;
}
