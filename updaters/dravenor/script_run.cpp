/*
 * Applies the folder's signed scripts to the database one at a time, in ascending number order.
 * For each number AplicarScripts finds the file, reads it and its signature, verifies them, asks
 * the user and hands the text to the schema runner, whose completion hook advances RELEASE_DB. An
 * early return leaves the reason in the result along with the scripts applied before it, so a
 * caller can report a partial run.
 */
#include "script_run.h"

#include "updaters/common/update_setup.h"
#include "updaters/common/update_signature.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/data/schema_update.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Dravenor {

namespace {

// never moves back: a later script applied by another updater stays
void avancarRelease(Connection &c, int numero)
{
    // Does not commit: the caller must have a transaction open and finish it. With RELEASE_DB at
    // 20240301, a call for 20240201 matches no row and changes nothing.
    Query q(&c);
    q.setSQL(QStringLiteral("update CONFIG set RELEASE_DB = :DATA where CODIGO = :CODIGO "
                            "and (RELEASE_DB is null or RELEASE_DB < :DATA)"));
    q.setParam(QStringLiteral("DATA"), Atualizador::TextoRelease(numero));
    q.setParam(QStringLiteral("CODIGO"), Atualizador::CodigoConfig);
    q.ExecSQL();
}

// An empty file and a failed open both give an empty array; only `ok` tells them apart.
QByteArray lerArquivo(const QString &caminho, bool *ok)
{
    QFile f(caminho);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

} // namespace

QList<int> ScriptsNaFaixa(const QString &pasta, int releaseDb, int releaseSys)
{
    static const QRegularExpression nome(QStringLiteral("^([0-9]{8})\\.sql$"), QRegularExpression::CaseInsensitiveOption);
    QList<int> out;
    for (const QString &arquivo : QDir(pasta).entryList(QDir::Files)) {
        const auto m = nome.match(arquivo);
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        // From 20240110 to 20240131, the script 20240110 is left out and 20240131 is included. The
        // duplicate test matters where file names are case-sensitive: 20240115.sql and
        // 20240115.SQL count once.
        if (n > releaseDb && n <= releaseSys && !out.contains(n))
            out << n;
    }
    std::sort(out.begin(), out.end());
    return out;
}

Execucao AplicarScripts(Connection &c, const QString &pasta, int releaseDb, int releaseSys, const Chamadas &chamadas)
{
    Execucao e;
    const QDir dir(pasta);
    for (const int n : ScriptsNaFaixa(pasta, releaseDb, releaseSys)) {
        // the name as it lies in the folder (a server may give "20261230.SQL")
        const QString padrao = Atualizador::TextoRelease(n) + QStringLiteral(".sql");
        // If the file vanished after the folder was scanned, the standard name stays and the read
        // below ends the run as Invalida.
        QString nome = padrao;
        for (const QString &a : dir.entryList(QDir::Files))
            if (a.compare(padrao, Qt::CaseInsensitive) == 0) {
                nome = a;
                break;
            }
        const QString caminho = dir.filePath(nome);
        // Set before the checks so that each early return names its script; it goes back to 0 once
        // the loop completes.
        e.parouEm = n;

        // the bytes checked are the bytes run
        bool ok = false;
        const QByteArray conteudo = lerArquivo(caminho, &ok);
        bool okAssinatura = false;
        const QByteArray assinatura = lerArquivo(dir.filePath(AssinaturaAtualizacao::NomeAssinatura(nome)), &okAssinatura);
        if (!ok) {
            e.fim = Execucao::Fim::Invalida;
            e.mensagem = QStringLiteral("Não foi possível ler o script %1.").arg(nome);
            return e;
        }
        // The signature file is looked up by the name as found on disk. Trimming lets it end in a
        // line break.
        if (!okAssinatura || !AssinaturaAtualizacao::Verificar(AssinaturaAtualizacao::ChavePublicadora(), nome,
                                                                conteudo, assinatura.trimmed())) {
            e.fim = Execucao::Fim::Invalida;
            e.mensagem = okAssinatura
                             ? QStringLiteral("O script %1 não confere com a assinatura do publicador: foi alterado ou "
                                              "não é uma atualização oficial. Ele não será executado.")
                                   .arg(nome)
                             : QStringLiteral("O script %1 não tem a assinatura do publicador (%2). Ele não será "
                                              "executado.")
                                   .arg(nome, AssinaturaAtualizacao::NomeAssinatura(nome));
            return e;
        }
        // Decoded from the bytes already verified, so a file changed on disk while the question is
        // open does not alter what runs.
        const QString texto = QString::fromUtf8(conteudo);
        // Without a `confirmar` callback the script runs unasked.
        if (chamadas.confirmar && !chamadas.confirmar(n, texto, caminho)) {
            e.fim = Execucao::Fim::Recusada;
            e.mensagem = QStringLiteral("O script %1 não foi executado: a atualização parou nele.").arg(nome);
            return e;
        }

        schema::OpcoesAtualizacao opcoes;
        opcoes.aoConcluir = [n](Connection &conn, const schema::Script &) { avancarRelease(conn, n); };
        // Capturing `chamadas` by reference works because the options live only for this
        // iteration.
        if (chamadas.comando)
            opcoes.aoExecutar = [n, &chamadas](const schema::Script &, int i, const QString &sql) {
                chamadas.comando(n, i, sql);
            };
        try {
            // The runner gets the standard name rather than the one on disk, so letter case does
            // not make the same script look like another.
            const schema::Atualizacao feito = schema::atualizarEsquema(c, {schema::Script{padrao, texto}}, {}, opcoes);
            if (feito.aplicados.isEmpty()) {
                // already applied (by another updater meanwhile): its number stands
                TransactionScope tx(c);
                // The completion hook is not relied on here, so the release is advanced and
                // committed in a transaction of its own.
                avancarRelease(c, n);
                tx.commit();
            }
        } catch (const DbError &erro) {
            // Only database errors become a result; other exceptions go on to the caller.
            e.fim = Execucao::Fim::Falhou;
            e.mensagem = erro.message();
            e.duplicado = erro.kind() == DbError::Kind::UniqueKey;
            return e;
        }
        // Scripts found already applied are counted here too.
        e.aplicados << n;
        if (chamadas.aplicado)
            chamadas.aplicado(n);
    }
    e.parouEm = 0;
    return e;
}

} // namespace Dravenor
