#include "access_key.h"

#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"

namespace {

constexpr int kTamanhoChave = 44;
// positions (from 0) of the numeric code in a key, and the composed part before it
constexpr int kInicioCodigo = 35;
constexpr int kTamanhoCodigo = 8;

bool soDigitos(const QString &s)
{
    for (const QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

} // namespace

bool ChaveNFeFixada(std::optional<int> nfeStatus)
{
    if (!nfeStatus)
        return false;
    switch (*nfeStatus) {
    case 100: // authorised
    case 101: // cancelled
    case 102: // number voided
    case 103: // batch received
    case 105: // still in processing
    case 301: // denied use
    case 302:
        return true;
    default:
        return false;
    }
}

QString ChaveAcessoDaNota(const QString &chaveGravada, std::optional<int> nfeStatus, const DadosChaveNota &d,
                          const std::function<int(qint64)> &sortear)
{
    const QString gravada = chaveGravada.trimmed();
    if (ChaveNFeFixada(nfeStatus))
        return gravada;
    if (d.modelo != kModeloNFe || d.nf <= 0)
        return QString(); // no key for another model, nor before the fiscal number is given
    bool ok = false;
    const QString serieTexto = d.serie.trimmed();
    const int serie = serieTexto.toInt(&ok);
    if (!ok)
        throw ErroChaveNFe(QStringLiteral("A série \"%1\" não é um número inteiro: a chave de acesso da NF-e "
                                          "não pode ser gerada.")
                               .arg(serieTexto));
    const int uf = CodigoUF(d.ufEmitente.trimmed().toUpper()).toInt();
    // the code of the stored key goes on when it may stand with the number
    int codigo = -1;
    if (gravada.size() == kTamanhoChave && soDigitos(gravada)) {
        const int antigo = gravada.mid(kInicioCodigo, kTamanhoCodigo).toInt();
        if (CodigoNumericoNFeValido(antigo, d.nf))
            codigo = antigo;
    }
    auto montar = [&](int cnf) {
        if (d.nf > 999999999 || d.nf < 0)
            throw ErroChaveNFe(QStringLiteral("Não foi possível gerar a chave de acesso: o número (%1) não cabe em "
                                              "9 dígito(s).")
                                   .arg(d.nf));
        return GerarChaveNFe(uf, d.cnpjEmitente, kModeloDocumentoNFe, d.emissao, serie, int(d.nf), 1, cnf).mid(3);
    };
    // the same fields give the stored key back
    if (codigo >= 0)
        return montar(codigo);
    const int novo = sortear ? sortear(d.nf) : GerarCodigoNumericoNFe(d.nf);
    return montar(novo);
}
