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
    if (ChaveNFeFixada(nfeStatus))
        return chaveGravada.trimmed();
    if (d.modelo != kModeloNFe || d.nf <= 0)
        return QString(); // no key for another model, nor before the fiscal number is given
    bool ok = false;
    const QString serieTexto = d.serie.trimmed();
    const int serie = serieTexto.toInt(&ok);
    if (!ok)
        throw ErroChaveNFe(QStringLiteral("A série \"%1\" não é um número inteiro: a chave de acesso da NF-e "
                                          "não pode ser gerada.")
                               .arg(serieTexto));
    return ChaveAcessoDocumento(chaveGravada, nfeStatus, d.ufEmitente, d.cnpjEmitente, kModeloDocumentoNFe, d.emissao,
                                serie, d.nf, sortear);
}

QString ChaveAcessoDocumento(const QString &chaveGravada, std::optional<int> status, const QString &ufEmitente,
                             const QString &cnpjEmitente, int modeloDocumento, const QDate &emissao, int serie,
                             long long numero, const std::function<int(qint64)> &sortear)
{
    const QString gravada = chaveGravada.trimmed();
    if (ChaveNFeFixada(status))
        return gravada;
    const int uf = CodigoUF(ufEmitente.trimmed().toUpper()).toInt();
    // the code of the stored key goes on when it may stand with the number
    int codigo = -1;
    if (gravada.size() == kTamanhoChave && soDigitos(gravada)) {
        const int antigo = gravada.mid(kInicioCodigo, kTamanhoCodigo).toInt();
        if (CodigoNumericoNFeValido(antigo, numero))
            codigo = antigo;
    }
    auto montar = [&](int cnf) {
        if (numero > 999999999 || numero < 0)
            throw ErroChaveNFe(QStringLiteral("Não foi possível gerar a chave de acesso: o número (%1) não cabe em "
                                              "9 dígito(s).")
                                   .arg(numero));
        return GerarChaveNFe(uf, cnpjEmitente, modeloDocumento, emissao, serie, int(numero), 1, cnf).mid(3);
    };
    // the same fields give the stored key back
    if (codigo >= 0)
        return montar(codigo);
    const int novo = sortear ? sortear(numero) : GerarCodigoNumericoNFe(numero);
    return montar(novo);
}
