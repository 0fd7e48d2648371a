/*
 * Downloads script and signature pairs from the update server into a local folder. An outer loop
 * retries only the connection and the listing; once a listing arrives, its names are filtered by
 * range and date, sorted, and fetched one pair at a time with no second try. A finished pass
 * therefore ends as Concluido even if some pairs failed, and the caller learns which ones arrived
 * from `baixados` or the `baixado` callback.
 */
#include "script_download.h"

#include "updaters/common/update_signature.h"

#include "core/net/ftp_client.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Dravenor {

// For 20240315, dividing by 100 gives 202403, whose last two digits are month 3, and the remainder
// is day 15. Month lengths are not checked, so 20240231 passes, while 20241301 does not.
bool DataPlausivel(int numero)
{
    const int mes = (numero / 100) % 100;
    const int dia = numero % 100;
    return numero >= 10000000 && numero <= 99999999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

Download BaixarScripts(FtpClient &ftp, const Atualizador::ContaFtp &conta, const QString &pasta, int releaseDb,
                       int releaseSys, const AvisosDownload &avisos)
{
    static const QRegularExpression nomeScript(QStringLiteral("^([0-9]{8})\\.sql$"));
    Download d;
    const QString remota = QString::fromLatin1(PastaRemota);
    while (d.tentativas < TentativasDeDownload) {
        ++d.tentativas;
        if (avisos.tentativa)
            avisos.tentativa(d.tentativas);
        // Each attempt starts from a closed session, whatever state the caller or the previous
        // attempt left.
        ftp.desconectar();
        ftp.setServidor(conta.host, conta.porta);
        ftp.setCredenciais(conta.usuario, conta.senha);
        ftp.setPassivo(true);
        FtpClient::Resultado r = ftp.conectar();
        QStringList nomes;
        if (r.ok) {
            if (avisos.conectado)
                avisos.conectado();
            r = ftp.listar(remota, &nomes);
        }
        if (!r.ok) {
            d.ultimoErro = r.erro;
            ftp.desconectar();
            if (r.falha == FtpClient::Falha::Arquivo && (r.resposta == 450 || r.resposta == 550)) {
                d.fim = Download::Fim::NenhumaAtualizacao;
                return d;
            }
            continue;
        }

        QList<int> faixa;
        for (const QString &n : std::as_const(nomes)) {
            const auto m = nomeScript.match(n);
            if (!m.hasMatch())
                continue;
            // Eight digits give at most 99999999, which fits an int, so the conversion cannot
            // overflow.
            const int numero = m.captured(1).toInt();
            if (numero >= releaseDb && numero <= releaseSys && DataPlausivel(numero) && !faixa.contains(numero))
                faixa << numero;
        }
        std::sort(faixa.begin(), faixa.end());
        if (avisos.faixa)
            avisos.faixa(int(faixa.size()));
        const QDir dir(pasta);
        for (const int numero : std::as_const(faixa)) {
            const QString nome = Atualizador::TextoRelease(numero) + QStringLiteral(".sql");
            const QString assinatura = AssinaturaAtualizacao::NomeAssinatura(nome);
            if (avisos.baixando)
                avisos.baixando(numero);
            // The size limit is a setting of the client, so it is changed before each transfer and
            // put back to 0 after the pair.
            ftp.setTamanhoMaximo(TamanhoMaximoScript);
            bool ok = ftp.baixar(remota + nome, dir.filePath(nome)).ok;
            ftp.setTamanhoMaximo(TamanhoMaximoAssinatura);
            // The signature is not requested when the script itself failed.
            ok = ok && ftp.baixar(remota + assinatura, dir.filePath(assinatura)).ok;
            ftp.setTamanhoMaximo(0);
            if (ok) {
                d.baixados << numero;
            } else {
                // no half pair stays: an older copy would not match the new signature
                QFile::remove(dir.filePath(nome));
                QFile::remove(dir.filePath(assinatura));
            }
            if (avisos.baixado)
                avisos.baixado(numero, ok);
        }
        ftp.desconectar();
        d.fim = Download::Fim::Concluido;
        // Drops the error of an earlier failed attempt, since this one succeeded.
        d.ultimoErro.clear();
        return d;
    }
    d.fim = Download::Fim::Ocupado;
    return d;
}

} // namespace Dravenor
