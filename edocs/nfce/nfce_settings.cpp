#include "nfce_settings.h"

#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <exception>

ParametrosNFCe CarregarParametrosNFCe(Connection &c, int empresa)
{
    ParametrosNFCe p;
    p.emissao = CarregarParametrosEmissaoNFe(c, empresa);
    if (!p.emissao.encontrada)
        return p;
    p.emissao.ws = p.emissao.ws.toLower();
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NFCE_AMBIENTE, NFCE_ID, NFCE_CSC, NFCE_VERSAOQRCODE, NFCE_HTTP FROM EMPRESA "
                            "WHERE EMPRESA = :EMPRESA"));
    if (!AbrirConsultaSQL(q, {empresa}))
        return p;
    auto texto = [&q](const char *campo) {
        const QVariant v = q.value(QString::fromLatin1(campo));
        return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
    };
    p.emissao.ambiente = texto("NFCE_AMBIENTE").startsWith(QLatin1Char('1')) ? 1 : 2;
    p.idToken = texto("NFCE_ID");
    p.versaoQRCode = texto("NFCE_VERSAOQRCODE");
    p.enderecoQR = texto("NFCE_HTTP");
    if (const QString selado = texto("NFCE_CSC"); !selado.isEmpty()) {
        try {
            p.csc = Deployment::current().unseal(selado).trimmed();
        } catch (const std::exception &) {
            p.csc.clear();
        }
        p.cscIlegivel = p.csc.isEmpty();
    }
    return p;
}
