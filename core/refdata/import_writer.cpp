/*
 * Carries a code-table import from the file's bytes to a result the user can read. ImportarCodigos
 * runs inside EmUmaTransacao: LerRegistros loads and checks the file, then InserirAusentes writes
 * the rows whose key is absent, reporting each to Andamento. Failures travel as exceptions, and so
 * does a cancel; they unwind through the transaction before EmUmaTransacao words them into a
 * Resultado.
 */
#include "import_writer.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace ImportacaoReferencia {

QByteArray LerArquivo(const QString &caminho, const QString &nomeMostrado, bool ausenteVazio)
{
    const QFileInfo info(caminho);
    if (!info.exists()) {
        if (!ausenteVazio)
            throw ArquivoInvalido(QStringLiteral("Arquivo %1 não encontrado !!!").arg(nomeMostrado));
        return {};
    }
    if (info.size() > TamanhoMaximoArquivo)
        throw ArquivoInvalido(QStringLiteral("O arquivo %1 é grande demais para ser importado (%2 bytes).")
                                  .arg(nomeMostrado)
                                  .arg(info.size()));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível ler o arquivo %1.").arg(nomeMostrado));
    const QByteArray conteudo = f.readAll();
    // A short read, or a file whose size changed after it was measured, is refused, so a truncated
    // list is not imported as if it were whole.
    if (conteudo.size() != info.size())
        throw ArquivoInvalido(QStringLiteral("Não foi possível ler o arquivo %1 por inteiro.").arg(nomeMostrado));
    return conteudo;
}

// The row is counted before the caller is told, so the first report is 1 and the last equals the
// total. Without a callback the import cannot be cancelled here.
void Andamento::passo(const QString &status)
{
    ++feitas_;
    if (progresso_ && !progresso_(feitas_, total_, status))
        throw ImportacaoCancelada();
}

namespace {
// keys compare without the blanks a CHAR column pads them with
QString chaveComparada(const QString &k)
{
    // Blanks at the end alone are dropped: "0101  " matches "0101", but " 0101" stays a different
    // key.
    qsizetype n = k.size();
    while (n > 0 && k.at(n - 1).isSpace())
        --n;
    return k.left(n);
}
} // namespace

int InserirAusentes(Connection &c, const TabelaCodigo &t, const std::vector<Registro> &registros, Andamento &andamento)
{
    QSet<QString> presentes;
    {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT %1 FROM %2").arg(t.colunaChave, t.tabela));
        q.Open();
        for (const Row &r : q.rows())
            presentes.insert(chaveComparada(dbvalue::toString(r.at(0))));
    }
    // The highest code is read once and counted up in memory: from 57, the next rows inserted get
    // 58 and 59. Rows skipped below use up no number.
    long long codigo = 0;
    if (!t.colunaCodigo.isEmpty()) {
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT MAX(%1) AS MAIOR FROM %2").arg(t.colunaCodigo, t.tabela));
        q.Open();
        codigo = dbvalue::toInt(q.value(QStringLiteral("MAIOR")));
    }

    Query insercao(&c);
    int inseridas = 0;
    for (const Registro &r : registros) {
        const QString chave = chaveComparada(r.chave);
        if (presentes.contains(chave)) {
            // Keys inserted earlier in this run count too, so a code repeated within the file is
            // also an error here. The line's message is built on the spot because LerLinhas, which
            // normally does it, has already returned.
            if (!t.chaveExistente.isEmpty())
                throw ArquivoInvalido(
                    MensagemLinhaInvalida(t.arquivo, LinhaInvalida(r.linha, t.chaveExistente.arg(r.chave))));
            // Rows left as they are still advance the progress, or it would stop short of the
            // total.
            andamento.passo(r.status);
            continue;
        }
        QList<QPair<QString, QVariant>> colunas = r.colunas;
        if (!t.colunaCodigo.isEmpty())
            colunas.prepend({t.colunaCodigo, ++codigo});
        QStringList nomes, marcas;
        for (const auto &col : colunas) {
            nomes << col.first;
            marcas << QLatin1Char(':') + col.first;
        }
        // The statement is rebuilt for each row because each Registro brings its own column list;
        // names go into the text, values go in as parameters.
        insercao.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(t.tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        for (const auto &col : colunas)
            insercao.setParam(col.first, col.second);
        insercao.ExecSQL();
        presentes.insert(chave);
        ++inseridas;
        andamento.passo(r.status);
    }
    return inseridas;
}

std::vector<Registro> LerRegistros(const ArquivoCodigos &arquivo, const LeitorRegistros &ler, int &lidas)
{
    const QByteArray conteudo = LerArquivo(arquivo.caminho, arquivo.nome, arquivo.ausenteVazio);
    return LerLinhas<std::vector<Registro>>(conteudo, arquivo.nome, [&](const QStringList &linhas) {
        lidas = int(linhas.size());
        return ler(linhas);
    });
}

Resultado ImportarCodigos(Connection &c, const ArquivoCodigos &arquivo, const TabelaCodigo &t,
                          const LeitorRegistros &ler, const Progresso &progresso)
{
    // The file is read inside the transaction's function so that its errors reach the same
    // handlers as those of the database.
    return EmUmaTransacao(c, [&](Resultado &r) {
        const std::vector<Registro> registros = LerRegistros(arquivo, ler, r.lidas);
        Andamento andamento(progresso, int(registros.size()));
        r.inseridas = InserirAusentes(c, t, registros, andamento);
    });
}

// Five digits is a minimum width; a larger count is shown in full.
QString Resultado::linhaResultado() const
{
    return QStringLiteral("%1 registros. %2 inserido(s).")
        .arg(lidas, 5, 10, QLatin1Char('0'))
        .arg(inseridas, 5, 10, QLatin1Char('0'));
}

Resultado EmUmaTransacao(Connection &c, const std::function<void(Resultado &)> &gravar)
{
    // Declared outside the try so the handlers can fill it in. The transaction lives inside, so it
    // has already ended when a handler runs. Exceptions of other types pass on to the caller.
    Resultado r;
    try {
        TransactionScope transacao(c);
        gravar(r);
        transacao.commit();
        return r;
    } catch (const ImportacaoCancelada &) {
        r.cancelada = true;
        r.erro = AvisoCancelada;
    } catch (const ArquivoInvalido &e) {
        r.erro = e.mensagem() + QLatin1Char('\r') + AvisoNadaGravado;
    } catch (const DbError &e) {
        r.erro = QStringLiteral("O banco de dados recusou a importação:\r%1").arg(e.message()) + QLatin1Char('\r') +
                 AvisoNadaGravado;
    } catch (const ConvertError &e) {
        r.erro = QStringLiteral("Valor inválido na importação: %1").arg(e.message()) + QLatin1Char('\r') +
                 AvisoNadaGravado;
    }
    // `gravar` may have counted rows before it failed; none of them stayed, so the counts go back
    // to zero.
    r.lidas = r.inseridas = r.atualizadas = 0;
    return r;
}

} // namespace ImportacaoReferencia
